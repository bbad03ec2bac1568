#include "vcl/data/DataSource.h"

#include <algorithm>

#include "vcl/classes/ClassRegistry.h"

namespace vcl {

TDataSource::~TDataSource() {
    // Its links hear that it goes; its own handlers, whose objects may be
    // gone before it, hear nothing.
    FOnDataChange = {};
    FOnStateChange = {};
    SetDataSet(nullptr);
    for (TDataLink* link : std::vector<TDataLink*>(FLinks)) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet) return;
    if (FDataSet) std::erase(FDataSet->FSources, this);
    FDataSet = dataSet;
    if (FDataSet) FDataSet->FSources.push_back(this);
    DataEvent(TDataEvent::ActiveChanged, nullptr);
}

void TDataSource::DataSetGoing() {
    FDataSet = nullptr;
    DataEvent(TDataEvent::ActiveChanged, nullptr);
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    // By index: a link may leave while it is told.
    for (std::size_t i = 0; i < FLinks.size(); ++i) FLinks[i]->Tell(event, field);
    if (event == TDataEvent::StateChanged || event == TDataEvent::ActiveChanged) {
        if (FOnStateChange) FOnStateChange(this);
    } else if (event == TDataEvent::RecordChanged || event == TDataEvent::FieldChanged) {
        if (FOnDataChange) FOnDataChange(this);
    }
}

TDataLink::~TDataLink() {
    if (dataSource_) std::erase(dataSource_->FLinks, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) std::erase(dataSource_->FLinks, this);
    dataSource_ = source;
    if (dataSource_) dataSource_->FLinks.push_back(this);
    Tell(TDataEvent::ActiveChanged, nullptr);
}

bool TDataLink::Active() const {
    const TDataSet* dataSet = DataSet();
    return dataSet && dataSet->State() != dsInactive;
}

bool TDataLink::Editing() const {
    const TDataSet* dataSet = DataSet();
    return dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

bool TDataLink::Edit() {
    if (!Active()) return false;
    DataSet()->Edit();
    return Editing();
}

void TDataLink::Tell(TDataEvent event, TField* field) {
    switch (event) {
        case TDataEvent::ActiveChanged:
            ActiveChanged();
            if (Active()) RecordChanged(nullptr);
            break;
        case TDataEvent::RecordChanged: RecordChanged(nullptr); break;
        case TDataEvent::FieldChanged: RecordChanged(field); break;
        case TDataEvent::UpdateData: UpdateData(); break;
        case TDataEvent::PostRefused: PostRefused(field); break;
        case TDataEvent::StateChanged: break;
    }
    if (Editing() != editing_) {
        editing_ = Editing();
        EditingChanged();
    }
}

void TFieldDataLink::SetFieldName(std::string_view name) {
    if (name == fieldName_) return;
    fieldName_ = String(name);
    FindField();
    if (field_) RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() { FindField(); }

void TFieldDataLink::FindField() {
    TField* found = nullptr;
    if (Active() && !fieldName_.empty()) found = DataSet()->FindField(fieldName_);
    if (found == field_) return;
    field_ = found;
    FieldChanged();
}

void RegisterDataClasses() { RegisterClass<TDataSource>(); }

}  // namespace vcl
