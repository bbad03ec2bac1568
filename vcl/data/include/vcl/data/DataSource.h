#pragma once
// TDataSource links a data set to the controls that show its current record;
// TDataLink is a control's end of that link: it follows the record, and it
// starts an edit when the user begins to type.

#include <string_view>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/classes/Event.h"
#include "vcl/data/DataSet.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TDataLink;

/// A data set's link to the controls bound to it. It refers to the data set without owning it; when the data set
/// goes, the source has none and its links hear that they are inactive.
class QUELT_API TDataSource : public TComponent {
    VCL_CLASS(TDataSource, TComponent)

public:
    /// Leaves its data set and its links.
    ~TDataSource() override;

    TDataSet* GetDataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    /// The data set's state; dsInactive without an open data set.
    TDataSetState State() const { return FDataSet ? FDataSet->State() : dsInactive; }

    /// The data set linked; OnDataChange after the current record or a field of it changed, OnStateChange after
    /// the data set's state did.
    ///@{
    VCL_PUBLISHED(TDataSet*, DataSet, Reads(&Self::GetDataSet), Writes(&Self::SetDataSet), Default(nullptr));
    VCL_PUBLISHED(TNotifyEvent, OnDataChange, Reads(&Self::FOnDataChange), Writes(&Self::FOnDataChange));
    VCL_PUBLISHED(TNotifyEvent, OnStateChange, Reads(&Self::FOnStateChange), Writes(&Self::FOnStateChange));
    ///@}

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField* field);
    void DataSetGoing();

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FLinks;
    TNotifyEvent FOnDataChange, FOnStateChange;
};

/// A control's end of the link to a data source: the control derives from it (or holds one) and hears what
/// happens to the data set. It refers to its source without owning it.
class QUELT_API TDataLink {
public:
    TDataLink() = default;
    /// Leaves its source.
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return dataSource_ ? dataSource_->GetDataSet() : nullptr; }
    /// A data set is linked and open; it is editing or inserting.
    ///@{
    bool Active() const;
    bool Editing() const;
    ///@}
    /// Puts the data set into its edit state (or leaves it inserting); false when it has no open data set.
    /// Raises what the data set's Edit raises.
    bool Edit();

protected:
    /// The data set opened, closed or went; another record is current or was read again (`field` null) or one
    /// field of it was written; the state changed between browsing and editing; a post is about to write the
    /// record, and the control writes what it holds.
    ///@{
    virtual void ActiveChanged() {}
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    ///@}
    /// A post was refused on `field` (nullptr: on no one field); the data set's PostError() says why while this
    /// runs.
    virtual void PostRefused(TField* /*field*/) {}

private:
    friend class TDataSource;
    void Tell(TDataEvent event, TField* field);

    TDataSource* dataSource_ = nullptr;
    bool editing_ = false;
};

/// A link to one field of the current record, found by name each time the data set opens.
class QUELT_API TFieldDataLink : public TDataLink {
public:
    const String& FieldName() const { return fieldName_; }
    void SetFieldName(std::string_view name);
    /// The field of that name in the open data set; nullptr when there is none.
    TField* Field() const { return field_; }

protected:
    void ActiveChanged() override;
    /// The field became another (or none).
    virtual void FieldChanged() {}

private:
    void FindField();

    String fieldName_;
    TField* field_ = nullptr;
};

/// Registers the data layer's components (TDataSource) with the class registry, so that form files can name them.
/// The data layer's unit (HostUnits::Data) does it on its first start-up; a host that reads forms of data components
/// without that unit calls it itself. Calling it again changes nothing.
QUELT_API void RegisterDataClasses();

}  // namespace vcl
