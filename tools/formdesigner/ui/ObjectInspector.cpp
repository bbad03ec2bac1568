#include "ObjectInspector.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "DataForms.h"
#include "InspectedProperties.h"
#include "PropertyEditing.h"

namespace formdesigner {
namespace {
QTableWidget* MakeTable(QWidget* parent, const QString& nameHeader) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeaderLabels({nameHeader, QObject::tr("Value")});
    // The names are never cut off: their column fits the longest.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab goes from value to value, not from cell to cell of the table,
    // which would take the focus out of the values onto the table itself.
    table->setTabKeyNavigation(false);
    return table;
}

const char* const kFrameName = "valueFrame";

// The frame a focused value shows in the highlight colour, more than a
// blinking caret: one for each table, laid over the value that has the
// focus, taking no clicks.
class ValueFrame final : public QWidget {
public:
    // On the table, not in its view, which scrolls its children by itself.
    explicit ValueFrame(QTableWidget& table) : QWidget(&table) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(kFrameName);
        hide();
    }
    void Cover(const QWidget& editor) {
        covered_ = &editor;
        setGeometry(QRect(editor.mapTo(parentWidget(), QPoint(0, 0)), editor.size()));
        show();
        raise();
    }
    void Uncover() {
        covered_ = nullptr;
        hide();
    }
    bool Covers(const QWidget& editor) const { return covered_ == &editor; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }

private:
    static constexpr int kWidth = 2;
    const QWidget* covered_ = nullptr;
};

// Escape in a value takes the keys back to its row, where typing the start
// of a property's name finds the next one; what was typed finishes as it
// does when the value is left.
bool BackToTheRow(QWidget& editor) {
    auto* table = editor.parentWidget() ? qobject_cast<QTableWidget*>(editor.parentWidget()->parentWidget()) : nullptr;
    if (!table) return false;
    const int row = table->indexAt(editor.geometry().center()).row();
    if (row < 0) return false;
    table->setCurrentCell(row, 0);
    table->setFocus(Qt::OtherFocusReason);
    return true;
}

// Shows the frame over a focused value, and takes a value reached by keys
// whole, so that what the user types replaces it.
class ValueFocusWatch final : public QObject {
public:
    ValueFocusWatch(QWidget& editor, ValueFrame& frame) : QObject(&editor), editor_(editor), frame_(frame) {
        editor.installEventFilter(this);
        for (QLineEdit* line : editor.findChildren<QLineEdit*>()) line->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusOut: frame_.Uncover(); return false;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                // The table scrolled or sized its columns: the frame follows.
                if (watched == &editor_ && frame_.Covers(editor_)) frame_.Cover(editor_);
                return false;
            case QEvent::KeyPress:
                return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && BackToTheRow(editor_);
            case QEvent::FocusIn: break;
            default: return false;
        }
        frame_.Cover(editor_);
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (auto* combo = qobject_cast<QComboBox*>(watched)) line = combo->lineEdit();
        if (line) line->selectAll();
        return false;
    }

private:
    QWidget& editor_;
    ValueFrame& frame_;
};

// A screen reader names the value, its cell and the line in it by the
// property, as a sighted user reads the row.
void NameValue(QTableWidget& table, int row, QWidget& editor, const QString& property) {
    auto* cell = new QTableWidgetItem;
    cell->setData(Qt::AccessibleTextRole, property);
    table.setItem(row, 1, cell);
    editor.setAccessibleName(property);
    for (QWidget* part : editor.findChildren<QLineEdit*>()) part->setAccessibleName(property);
}

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

ObjectInspector::ObjectInspector(DesignDocument& document, UserPrompts& prompts, QWidget* parent)
    : QTabWidget(parent), document_(document), prompts_(prompts) {
    properties_ = MakeTable(this, tr("Property"));
    events_ = MakeTable(this, tr("Event"));
    addTab(properties_, tr("Properties"));
    auto* eventsTab = new QWidget(this);
    auto* eventsLayout = new QVBoxLayout(eventsTab);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    eventsLayout->addWidget(events_, 1);
    handlersLine_ = new QLabel(eventsTab);
    handlersLine_->setWordWrap(true);
    handlersLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    eventsLayout->addWidget(handlersLine_);
    addTab(eventsTab, tr("Events"));
    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleName(tr("Filter properties"));
    setCornerWidget(filter_, Qt::TopRightCorner);
    connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    for (QTableWidget* table : {properties_, events_}) {
        connect(table, &QWidget::customContextMenuRequested, this,
                [this, table](const QPoint& at) { ShowRowMenu(*table, at); });
        // The row found by typing its name's start (the table's own search
        // on the name column); Enter goes on into its value.
        connect(table, &QAbstractItemView::activated, this, [table](const QModelIndex& index) {
            if (QWidget* value = table->cellWidget(index.row(), 1)) value->setFocus(Qt::TabFocusReason);
        });
        // The table makes a focused value's cell current; the search runs
        // on the names, so the name's cell is made current instead.
        connect(table, &QTableWidget::currentCellChanged, this, [table](int row, int column) {
            if (row >= 0 && column != 0) table->setCurrentCell(row, 0);
        });
    }
    Rebuild();
    handlerNeeds_.TakeSaved(document_.Form());
    ShowHandlerNeeds();
    document_.AddObserver(*this);
}

void ObjectInspector::ShowHandlerNeeds() {
    handlersLine_->setText(ToQt(HandlerNeeds::Line(handlerNeeds_.Of(document_.Form()))));
}

ObjectInspector::~ObjectInspector() { document_.RemoveObserver(*this); }

void ObjectInspector::Rebuild() { Inspect(document_.Selected()); }

bool ObjectInspector::TouchesInspected(const DesignChange& change) const {
    for (const vcl::TComponent* member : inspected_.Members())
        if (change.Touches(*member)) return true;
    return false;
}

void ObjectInspector::DesignChanged(const DesignChange& change) {
    // The form as opened or saved: its handlers are the program's already.
    if (change.Has(DesignAspect::FileState) && !document_.Modified()) handlerNeeds_.TakeSaved(document_.Form());
    if (change.Has(DesignAspect::Form) || change.Has(DesignAspect::Components) || change.Has(DesignAspect::Names) ||
        change.Has(DesignAspect::FileState))
        ShowHandlerNeeds();
    if (change.Has(DesignAspect::Form) || !(document_.Selected() == inspected_)) {
        Rebuild();
        return;
    }
    // Controls that only moved show anew only where they are.
    if (TouchesInspected(change)) Refresh(!change.Has(DesignAspect::Properties));
    // Another control's name, a control placed or deleted, a handler named
    // anew: the lists of controls and methods follow.
    // A form saved elsewhere finds a relative database file in its new folder.
    const bool moved = change.Has(DesignAspect::FileState) && document_.Path() != shownPath_;
    if (moved) shownPath_ = document_.Path();
    if (change.Has(DesignAspect::Components) || change.Has(DesignAspect::Names)) {
        OfferChoices();
    } else if (moved) {
        for (Row& row : rows_)
            if (row.namesField) OfferFields(row);
    } else if (change.Has(DesignAspect::Properties) && !TouchesInspected(change)) {
        // A data source, data set or connection changed: the columns may be others.
        const std::vector<vcl::TComponent*> icons = IconComponents(document_.Form());
        const bool iconTouched = std::any_of(icons.begin(), icons.end(),
                                             [&](const vcl::TComponent* icon) { return change.Touches(*icon); });
        if (iconTouched)
            for (Row& row : rows_)
                if (row.namesField) OfferFields(row);
    }
}

std::vector<std::string> ObjectInspector::ChoicesOf(const vcl::PropertyInfo& property) const {
    switch (property.Kind()) {
        case vcl::PropertyKind::Event: {
            std::vector<std::string> methods{""};
            for (const std::string& method : document_.HandlersFitting(property.Name())) methods.push_back(method);
            return methods;
        }
        case vcl::PropertyKind::Component: return ReferenceChoices(document_.Form(), inspected_, property);
        default: return ValueChoices(property);
    }
}

namespace {
ValueFrame& FrameOf(QTableWidget& table) {
    if (auto* frame = table.findChild<QWidget*>(kFrameName, Qt::FindDirectChildrenOnly))
        return static_cast<ValueFrame&>(*frame);
    return *new ValueFrame(table);
}
}  // namespace

void ObjectInspector::AddRow(QTableWidget& table, const vcl::PropertyInfo& property) {
    const int index = table.rowCount();
    table.insertRow(index);
    table.setItem(index, 0, new QTableWidgetItem(ToQt(property.Name())));
    auto commit = [this, &property](const std::string& text) { Commit(property, text); };
    const bool namesField = NamesAField(*inspected_.Primary(), property);
    auto editor = namesField ? MakeNameEditor({}, commit) : MakePropertyEditor(property, ChoicesOf(property), commit);
    table.setCellWidget(index, 1, editor->Widget());
    new ValueFocusWatch(*editor->Widget(), FrameOf(table));
    NameValue(table, index, *editor->Widget(), ToQt(property.Name()));
    rows_.push_back(Row{&property, &table, index, std::move(editor), namesField});
}

void ObjectInspector::OfferFields(Row& row) {
    const LiveFields live = FieldChoices(*inspected_.Primary(), document_.Path());
    std::vector<std::string> names{""};
    for (const vcl::TFieldDef& field : live.fields) names.push_back(field.name);
    row.editor->Offer(names);
    const QString problem = live.problem.empty() ? QString() : tr("No fields to choose: %1").arg(ToQt(live.problem));
    row.editor->Widget()->setToolTip(problem);
    if (auto* combo = qobject_cast<QComboBox*>(row.editor->Widget()); combo && combo->lineEdit())
        combo->lineEdit()->setPlaceholderText(problem);
}

void ObjectInspector::Inspect(const Selection& selection) {
    // The editors go first, while the tables still hold their widgets; setting the row count to
    // zero then deletes the cells.
    rows_.clear();
    properties_->setRowCount(0);
    events_->setRowCount(0);
    inspected_ = selection;
    if (inspected_.Empty()) return;
    // The flag picks the kind: false for the properties, true for the events.
    for (const vcl::PropertyInfo* property : SharedProperties(inspected_, false)) AddRow(*properties_, *property);
    for (const vcl::PropertyInfo* event : SharedProperties(inspected_, true)) AddRow(*events_, *event);
    Refresh();
    ApplyFilter();
}

void ObjectInspector::Refresh(bool boundsOnly) {
    if (inspected_.Empty()) return;
    ++updates_;
    for (Row& row : rows_) {
        if (boundsOnly && std::find(std::begin(kBoundsProperties), std::end(kBoundsProperties), row.property->Name()) ==
                              std::end(kBoundsProperties))
            continue;
        ++rowsRead_;
        // The data source, or its data set's table, may have changed with the value.
        if (row.namesField) OfferFields(row);
        row.editor->ShowText(SharedText(inspected_, row.property->Name()).value_or(""));
        const bool bold = DiffersFromDefault(inspected_, row.property->Name());
        QTableWidgetItem* name = row.table->item(row.index, 0);
        QFont font = name->font();
        if (font.bold() == bold) continue;
        font.setBold(bold);
        name->setFont(font);
        row.editor->Widget()->setFont(font);
    }
}

void ObjectInspector::OfferChoices() {
    for (Row& row : rows_)
        if (row.namesField)
            OfferFields(row);
        else if (row.property->Kind() == vcl::PropertyKind::Event || row.property->Kind() == vcl::PropertyKind::Component)
            row.editor->Offer(ChoicesOf(*row.property));
}

void ObjectInspector::ApplyFilter() {
    // Matching ignores case and outer spaces: "col" keeps "Color" and hides "Caption". A blank
    // filter is contained in every name and shows all rows.
    const QString wanted = filter_->text().trimmed();
    for (const Row& row : rows_)
        row.table->setRowHidden(row.index,
                                !row.table->item(row.index, 0)->text().contains(wanted, Qt::CaseInsensitive));
}

void ObjectInspector::FocusProperties() {
    setCurrentWidget(properties_);
    if (properties_->currentRow() < 0 && properties_->rowCount() > 0) properties_->setCurrentCell(0, 0);
    properties_->setFocus(Qt::OtherFocusReason);
}

QWidget* ObjectInspector::EditorOf(std::string_view propertyName) const {
    for (const Row& row : rows_)
        if (row.property->Name() == propertyName) return row.editor->Widget();
    return nullptr;
}

void ObjectInspector::ShowRowMenu(QTableWidget& table, const QPoint& at) {
    // Below the last row this is -1, which matches no row, so no menu opens.
    const int index = table.rowAt(at.y());
    const Row* found = nullptr;
    for (const Row& row : rows_)
        if (row.table == &table && row.index == index) found = &row;
    if (!found) return;
    const vcl::PropertyInfo& property = *found->property;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Captures the property and not the Row found above, as the rows may be rebuilt while the menu
    // is open.
    QAction* reset = menu->addAction(tr("&Reset to Default"), this, [this, &property] { Reset(property); });
    reset->setEnabled(!property.ReadOnly() && DiffersFromDefault(inspected_, property.Name()));
    rowMenu_ = menu;
    // A closed menu is deleted later, when a newer one may already be open. The comparison keeps
    // the old one from clearing the newer pointer; menu is only compared here, not used.
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (rowMenu_ == menu) rowMenu_ = nullptr;
    });
    // The position arrives in the viewport's coordinates, which leave out the header, so it is
    // mapped from there.
    menu->popup(table.viewport()->mapToGlobal(at));
}

void ObjectInspector::Reset(const vcl::PropertyInfo& property) {
    const std::uint64_t revision = document_.Revision();
    Report(revision, document_.ResetToDefault(inspected_.Members(), property.Name()));
}

void ObjectInspector::Commit(const vcl::PropertyInfo& property, const std::string& text) {
    // After FormReleasing the editors still exist but nothing is inspected, and Apply needs a
    // primary component.
    if (inspected_.Empty()) return;
    const std::uint64_t revision = document_.Revision();
    Report(revision, Apply(property, text));
}

void ObjectInspector::Report(std::uint64_t revisionBefore, const std::optional<std::string>& refused) {
    // A change of the form shows through the document.
    if (document_.Revision() == revisionBefore) Refresh();
    if (refused) prompts_.Tell(*this, QString::fromStdString(*refused));
}

std::optional<std::string> ObjectInspector::Apply(const vcl::PropertyInfo& property, const std::string& text) {
    const std::vector<vcl::TComponent*>& members = inspected_.Members();
    if (property.Kind() == vcl::PropertyKind::Event) return document_.SetSharedEvent(members, property.Name(), text);
    try {
        const vcl::PropertyValue value = property.Kind() == vcl::PropertyKind::Component
                                             ? ReferenceValue(document_.Form(), property, text)
                                             : ValueFromEditorText(property, text);
        return document_.SetShared(members, property.Name(), value);
    } catch (const PropertyInputError& error) {
        return error.what();
    }
}

}  // namespace formdesigner
