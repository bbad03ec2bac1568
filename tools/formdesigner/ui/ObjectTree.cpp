#include "ObjectTree.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

#include "vcl/controls/Control.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
constexpr int kComponentRole = Qt::UserRole;

vcl::TComponent* ComponentOf(const QTreeWidgetItem* item) {
    // The void pointer must be cast back to the very type it was made from; MakeItem therefore
    // stores a TComponent pointer, also for controls.
    return static_cast<vcl::TComponent*>(item->data(0, kComponentRole).value<void*>());
}

QTreeWidgetItem* MakeItem(vcl::TComponent& component) {
    auto* item = new QTreeWidgetItem({vclqt::ToQt(component.Name()), QString::fromUtf8(component.ClassName())});
    item->setData(0, kComponentRole, QVariant::fromValue(static_cast<void*>(&component)));
    return item;
}
}  // namespace

ObjectTree::ObjectTree(DesignDocument& document, QWidget* parent) : QTreeWidget(parent), document_(document) {
    setColumnCount(2);
    setHeaderLabels({tr("Name"), tr("Class")});
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAccessibleName(tr("Object tree"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionMade(); });
    Build();
    document_.AddObserver(*this);
}

ObjectTree::~ObjectTree() { document_.RemoveObserver(*this); }

void ObjectTree::FormReleasing() {
    const QSignalBlocker blocker(this);
    items_.clear();
    clear();
}

void ObjectTree::DesignChanged(const DesignChange& change) {
    // A new name, or a control moved into another container, moves items;
    // other values show nowhere in the tree.
    if (change.Has(DesignAspect::Form) || change.Has(DesignAspect::Components) || change.Has(DesignAspect::Names))
        Build();
    else if (change.Has(DesignAspect::Selection))
        ShowSelection();
}

void ObjectTree::Build() {
    ++builds_;
    const QSignalBlocker blocker(this);
    items_.clear();
    clear();
    vcl::TForm& form = document_.Form();
    QTreeWidgetItem* root = MakeItem(form);
    addTopLevelItem(root);
    items_[&form] = {root, 0};
    // A parent is made before what sits in it, so it is met first in the
    // owner's list; whatever is met before its parent waits for a later pass.
    std::vector<vcl::TComponent*> waiting(form.Components().begin(), form.Components().end());
    while (!waiting.empty()) {
        std::vector<vcl::TComponent*> later;
        for (vcl::TComponent* component : waiting) {
            auto* control = dynamic_cast<vcl::TControl*>(component);
            const vcl::TComponent* parent = control && control->GetParent() ? control->GetParent() : &form;
            auto holder = items_.find(parent);
            if (holder == items_.end()) {
                later.push_back(component);
                continue;
            }
            QTreeWidgetItem* item = MakeItem(*component);
            holder->second.item->addChild(item);
            items_[component] = {item, holder->second.item->childCount() - 1};
        }
        if (later.size() == waiting.size()) break;  // a parent outside the form: not shown
        waiting = std::move(later);
    }
    expandAll();
    ShowSelection();
}

QTreeWidgetItem* ObjectTree::ItemOf(const vcl::TComponent& component) const {
    auto found = items_.find(&component);
    return found == items_.end() ? nullptr : found->second.item;
}

QItemSelection ObjectTree::RowsOf(const std::vector<vcl::TComponent*>& components) const {
    std::map<QTreeWidgetItem*, std::vector<int>> rowsUnder;
    for (const vcl::TComponent* component : components)
        if (auto found = items_.find(component); found != items_.end())
            rowsUnder[found->second.item->parent()].push_back(found->second.row);
    QItemSelection rows;
    for (auto& [holder, under] : rowsUnder) {
        std::sort(under.begin(), under.end());
        QTreeWidgetItem* parent = holder;
        auto at = [&](int row) { return parent ? parent->child(row) : topLevelItem(row); };
        for (std::size_t first = 0; first < under.size();) {
            std::size_t last = first;
            while (last + 1 < under.size() && under[last + 1] <= under[last] + 1) ++last;
            rows.select(indexFromItem(at(under[first]), 0), indexFromItem(at(under[last]), columnCount() - 1));
            first = last + 1;
        }
    }
    return rows;
}

void ObjectTree::ShowSelection() {
    const QSignalBlocker blocker(this);
    // At once, as runs of rows: selecting items one by one costs Qt a merge
    // with every item selected before.
    selectionModel()->select(RowsOf(document_.Selected().Members()), QItemSelectionModel::ClearAndSelect);
    // A new current item is told to assistive technology as the focus
    // (Qt's tree does so with the focus elsewhere): while the keys are in
    // another pane the tree's current item waits until they come here.
    if (hasFocus()) FollowPrimary();
}

void ObjectTree::FollowPrimary() {
    const QSignalBlocker blocker(this);
    QTreeWidgetItem* primary = ItemOf(document_.Primary());
    if (primary && primary != currentItem()) setCurrentItem(primary, 0, QItemSelectionModel::NoUpdate);
}

void ObjectTree::focusInEvent(QFocusEvent* event) {
    FollowPrimary();
    QTreeWidget::focusInEvent(event);
}

void ObjectTree::SelectionMade() {
    std::vector<vcl::TComponent*> chosen;
    // The current item first: it becomes the primary one.
    if (QTreeWidgetItem* current = currentItem(); current && current->isSelected()) chosen.push_back(ComponentOf(current));
    for (QTreeWidgetItem* item : selectedItems())
        if (item != currentItem()) chosen.push_back(ComponentOf(item));
    document_.Select(chosen);
}

}  // namespace formdesigner
