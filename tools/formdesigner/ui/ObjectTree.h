#pragma once
// The form's components as a tree, by name and class: the form at the root,
// each control under the windowed control it sits in (its Parent), the
// components that sit in none under the form. Selecting items selects the
// components on the form, through the document's selection, and a selection
// made elsewhere shows here.

#include <QTreeWidget>
#include <unordered_map>

#include "DesignDocument.h"

namespace formdesigner {

class ObjectTree final : public QTreeWidget, private DesignObserver {
public:
    explicit ObjectTree(DesignDocument& document, QWidget* parent = nullptr);
    ~ObjectTree() override;

    // The item that shows the component; null when none does.
    QTreeWidgetItem* ItemOf(const vcl::TComponent& component) const;
    // How often the items were built, for whoever checks that one change
    // costs one.
    int Builds() const { return builds_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void FormReleasing() override;
    void DesignChanged(const DesignChange& change) override;
    void Build();
    void ShowSelection();
    // The primary component's item current, as the keys come to the tree.
    void FollowPrimary();
    // The components' items as runs of rows, each under its parent item.
    QItemSelection RowsOf(const std::vector<vcl::TComponent*>& components) const;
    void SelectionMade();

    DesignDocument& document_;
    // The item of each component shown, and its row under its parent item.
    struct Shown {
        QTreeWidgetItem* item;
        int row;
    };
    std::unordered_map<const vcl::TComponent*, Shown> items_;
    int builds_ = 0;
};

}  // namespace formdesigner
