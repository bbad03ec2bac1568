#include "ObjectTree.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "vcl/controls/Control.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
constexpr int kComponentRole = Qt::UserRole;

vcl::TComponent* ComponentOf(const QTreeWidgetItem* item) {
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
    std::unordered_map<const vcl::TComponent*, QTreeWidgetItem*>& items = items_;
    QTreeWidgetItem* root = MakeItem(form);
    addTopLevelItem(root);
    items[&form] = root;
    // A parent is made before what sits in it, so it is met first in the
    // owner's list; whatever is met before its parent waits for a later pass.
    std::vector<vcl::TComponent*> waiting(form.Components().begin(), form.Components().end());
    while (!waiting.empty()) {
        std::vector<vcl::TComponent*> later;
        for (vcl::TComponent* component : waiting) {
            auto* control = dynamic_cast<vcl::TControl*>(component);
            const vcl::TComponent* parent = control && control->GetParent() ? control->GetParent() : &form;
            auto holder = items.find(parent);
            if (holder == items.end()) {
                later.push_back(component);
                continue;
            }
            QTreeWidgetItem* item = MakeItem(*component);
            holder->second->addChild(item);
            items[component] = item;
        }
        if (later.size() == waiting.size()) break;  // a parent outside the form: not shown
        waiting = std::move(later);
    }
    expandAll();
    ShowSelection();
}

QTreeWidgetItem* ObjectTree::ItemOf(const vcl::TComponent& component) const {
    auto found = items_.find(&component);
    return found == items_.end() ? nullptr : found->second;
}

void ObjectTree::ShowSelection() {
    const QSignalBlocker blocker(this);
    clearSelection();
    for (vcl::TComponent* member : document_.Selected().Members())
        if (QTreeWidgetItem* item = ItemOf(*member)) item->setSelected(true);
    if (QTreeWidgetItem* primary = ItemOf(document_.Primary())) setCurrentItem(primary, 0, QItemSelectionModel::NoUpdate);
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
