#include "ObjectInspector.h"

#include <QHeaderView>

#include "ComponentNames.h"
#include "PropertyEditing.h"

namespace formdesigner {
namespace {
// The component's name is written through the same setter as any property,
// but the designer checks it first as an identifier unique on the form.
constexpr std::string_view kNameProperty = "Name";

QTableWidget* MakeTable(QWidget* parent) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeaderLabels({QObject::tr("Property"), QObject::tr("Value")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}
}  // namespace

ObjectInspector::ObjectInspector(DesignDocument& document, UserPrompts& prompts, QWidget* parent)
    : QTabWidget(parent), document_(document), prompts_(prompts) {
    properties_ = MakeTable(this);
    events_ = MakeTable(this);
    addTab(properties_, tr("Properties"));
    addTab(events_, tr("Events"));
    Rebuild();
    document_.AddObserver(*this);
}

ObjectInspector::~ObjectInspector() { document_.RemoveObserver(*this); }

void ObjectInspector::Rebuild() { Inspect(&document_.Primary()); }

void ObjectInspector::DesignChanged(const DesignChange& change) {
    if (change.Has(DesignAspect::Form) || &document_.Primary() != component_)
        Rebuild();
    else if (change.Touches(*component_))
        Refresh();
}

void ObjectInspector::AddRow(QTableWidget& table, const vcl::PropertyInfo& property,
                             const std::vector<std::string>& choices) {
    const int row = table.rowCount();
    table.insertRow(row);
    auto* name = new QTableWidgetItem(QString::fromUtf8(property.Name().data(), property.Name().size()));
    table.setItem(row, 0, name);
    auto editor = MakePropertyEditor(property, choices,
                                     [this, &property](const std::string& text) { Commit(property, text); });
    table.setCellWidget(row, 1, editor->Widget());
    rows_.push_back(Row{&property, std::move(editor)});
}

void ObjectInspector::Inspect(vcl::TComponent* component) {
    rows_.clear();
    properties_->setRowCount(0);
    events_->setRowCount(0);
    component_ = component;
    if (!component) return;
    std::vector<std::string> methods{""};
    for (const std::string& method : document_.MethodNames()) methods.push_back(method);
    for (const vcl::PropertyInfo* property : component->PublishedProperties()) {
        if (property->Kind() == vcl::PropertyKind::Event)
            AddRow(*events_, *property, methods);
        else
            AddRow(*properties_, *property, ValueChoices(*property));
    }
    Refresh();
}

void ObjectInspector::Refresh() {
    if (!component_) return;
    ++updates_;
    for (Row& row : rows_) row.editor->ShowText(EditorText(*row.property, row.property->Get(*component_)));
}

QWidget* ObjectInspector::EditorOf(std::string_view propertyName) const {
    for (const Row& row : rows_)
        if (row.property->Name() == propertyName) return row.editor->Widget();
    return nullptr;
}

void ObjectInspector::Commit(const vcl::PropertyInfo& property, const std::string& text) {
    if (!component_) return;
    const std::uint64_t revision = document_.Revision();
    const std::optional<std::string> refused = Apply(property, text);
    // A change of the form shows through the document; otherwise the
    // editor still shows what was typed, not what the component kept.
    if (document_.Revision() == revision) Refresh();
    if (refused) prompts_.Tell(*this, QString::fromStdString(*refused));
}

std::optional<std::string> ObjectInspector::Apply(const vcl::PropertyInfo& property, const std::string& text) {
    if (property.Kind() == vcl::PropertyKind::Event) return document_.SetEvent(*component_, property, text);
    if (property.Name() == kNameProperty) {
        std::string refusal = NameRefusal(*component_, text);
        if (!refusal.empty()) return refusal;
    }
    try {
        return document_.SetProperty(*component_, property, ValueFromEditorText(property, text));
    } catch (const PropertyInputError& error) {
        return error.what();
    }
}

}  // namespace formdesigner
