#include "FieldList.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <algorithm>

#include "vcl/rtl/Exception.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
const char* const kColumnMimeType = "application/x-quelt-data-column";
constexpr int kFieldNameRole = Qt::UserRole;

using vclqt::ToQt;

// A list whose drag carries the column, not the item's text.
class ColumnView final : public QListWidget {
public:
    ColumnView(QWidget* parent, const vcl::TDataSet* const& shown) : QListWidget(parent), shown_(shown) {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        if (items.isEmpty() || !shown_) return nullptr;
        return FieldDragData({shown_->Name(), items.front()->data(kFieldNameRole).toString().toStdString()});
    }

private:
    const vcl::TDataSet* const& shown_;
};
}  // namespace

QMimeData* FieldDragData(const DraggedColumn& column) {
    auto* data = new QMimeData;
    // The two names, a line each: neither holds a line end.
    data->setData(kColumnMimeType, QByteArray::fromStdString(column.dataSet + "\n" + column.field));
    data->setText(QString::fromStdString(column.field));
    return data;
}

std::optional<DraggedColumn> DraggedField(const QMimeData& data) {
    if (!data.hasFormat(kColumnMimeType)) return std::nullopt;
    const std::string held = data.data(kColumnMimeType).toStdString();
    const std::size_t end = held.find('\n');
    if (end == std::string::npos) return std::nullopt;
    return DraggedColumn{held.substr(0, end), held.substr(end + 1)};
}

FieldList::FieldList(DesignDocument& document, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), document_(document), prompts_(prompts) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    columns_ = new ColumnView(this, shown_);
    columns_->setAccessibleName(tr("Fields"));
    columns_->installEventFilter(this);
    layout->addWidget(columns_, 1);
    connect(columns_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { PlaceRow(columns_->row(item)); });
    Show(DataSetOf(document_.Primary()));
    document_.AddObserver(*this);
}

FieldList::~FieldList() { document_.RemoveObserver(*this); }

void FieldList::FormReleasing() {
    shown_ = nullptr;
    live_ = {};
    columns_->clear();
}

void FieldList::DesignChanged(const DesignChange& change) {
    vcl::TDataSet* wanted = DataSetOf(document_.Primary());
    // A form saved elsewhere finds a relative database file in its new folder.
    const bool moved = change.Has(DesignAspect::FileState) && document_.Path() != shownPath_;
    if (moved) shownPath_ = document_.Path();
    bool reread = wanted != shown_ || change.Has(DesignAspect::Form) || moved;
    // The data set's table, its connection's file, a name: the columns may be others.
    if (!reread && shown_ && change.Has(DesignAspect::Properties)) {
        // Touched may name components deleted since: only their addresses are compared.
        const std::vector<vcl::TComponent*> icons = IconComponents(document_.Form());
        for (const vcl::TComponent* touched : change.Touched())
            if (touched == &document_.Primary() || std::find(icons.begin(), icons.end(), touched) != icons.end())
                reread = true;
    }
    if (reread) Show(wanted);
}

void FieldList::Show(vcl::TDataSet* dataSet) {
    shown_ = dataSet;
    columns_->clear();
    live_ = {};
    if (!dataSet) {
        status_->setText(tr("Select a data set, a data source or a data-aware control to see its fields"));
        return;
    }
    ++reads_;
    live_ = ReadLiveFields(*dataSet, document_.Path());
    if (!live_.problem.empty()) {
        status_->setText(tr("No fields of %1: %2").arg(ToQt(dataSet->Name()), ToQt(live_.problem)));
        return;
    }
    status_->setText(tr("Fields of %1: drag one onto the form").arg(ToQt(dataSet->Name())));
    for (const vcl::TFieldDef& field : live_.fields) {
        auto* item = new QListWidgetItem(ToQt(FieldSummary(field)), columns_);
        item->setData(kFieldNameRole, ToQt(field.name));
    }
}

void FieldList::PlaceRow(int row) {
    if (!shown_ || row < 0 || row >= static_cast<int>(live_.fields.size())) return;
    try {
        PlaceBoundFieldAtFreeSpot(document_, *shown_, live_.fields[static_cast<std::size_t>(row)]);
    } catch (const vcl::Exception& error) {
        prompts_.Tell(*this, ToQt(error.Message()));
    }
}

bool FieldList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == columns_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PlaceRow(columns_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace formdesigner
