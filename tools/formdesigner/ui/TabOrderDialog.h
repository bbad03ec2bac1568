#pragma once
// The tab order of the windowed controls that share a parent: listed in
// their order, reordered by moving one up or down, by giving it a number, or
// by clicking them in the wanted order. Applying sets their TabOrder through
// the document as one step to undo; cancelling changes nothing.

#include <QDialog>
#include <QListWidget>
#include <vector>

#include "DesignDocument.h"

class QCheckBox;
class QSpinBox;

namespace formdesigner {

class TabOrderDialog final : public QDialog {
public:
    // The controls in `parent`, the form or a container.
    TabOrderDialog(DesignDocument& document, vcl::TWinControl& parent, QWidget* owner = nullptr);

    // The controls in the order shown.
    std::vector<vcl::TWinControl*> Order() const { return order_; }
    QListWidget& List() const { return *list_; }
    QCheckBox& ClickInOrder() const { return *clickInOrder_; }
    QSpinBox& Number() const { return *number_; }
    // Moves the control at `from` to `to`, the others closing up.
    void Move(int from, int to);
    // Sets the order in the document: one step.
    void Apply();

private:
    void Show(int current);
    void Clicked(int row);

    DesignDocument& document_;
    std::vector<vcl::TWinControl*> order_;
    QListWidget* list_;
    QCheckBox* clickInOrder_;
    QSpinBox* number_;
    // In click-in-order mode, the place the next clicked control takes.
    int nextClicked_ = 0;
};

// The windowed controls that sit in the parent, in their tab order.
std::vector<vcl::TWinControl*> ControlsInTabOrder(const vcl::TForm& form, const vcl::TWinControl& parent);

}  // namespace formdesigner
