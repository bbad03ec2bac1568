#include "TabOrderDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "vclqt/TextPositions.h"

namespace formdesigner {

std::vector<vcl::TWinControl*> ControlsInTabOrder(const vcl::TForm& form, const vcl::TWinControl& parent) {
    std::vector<vcl::TWinControl*> controls;
    // Only direct children count: a control inside a nested container has that container as its
    // parent and is passed over.
    for (vcl::TComponent* owned : form.Components())
        if (auto* control = dynamic_cast<vcl::TWinControl*>(owned); control && control->GetParent() == &parent)
            controls.push_back(control);
    // Stable, so controls with equal TabOrder values keep the order in which the form lists them.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const vcl::TWinControl* a, const vcl::TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
}

TabOrderDialog::TabOrderDialog(DesignDocument& document, vcl::TWinControl& parent, QWidget* owner)
    : QDialog(owner), document_(document), order_(ControlsInTabOrder(document.Form(), parent)) {
    setWindowTitle(tr("Tab order of %1").arg(vclqt::ToQt(parent.Name())));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(tr("Controls in tab order"));
    layout->addWidget(list_);

    auto* row = new QHBoxLayout;
    auto* up = new QPushButton(tr("Move &up"), this);
    auto* down = new QPushButton(tr("Move &down"), this);
    auto* numberLabel = new QLabel(tr("&Number:"), this);
    number_ = new QSpinBox(this);
    number_->setRange(0, std::max<int>(0, static_cast<int>(order_.size()) - 1));
    numberLabel->setBuddy(number_);
    row->addWidget(up);
    row->addWidget(down);
    row->addStretch(1);
    row->addWidget(numberLabel);
    row->addWidget(number_);
    layout->addLayout(row);
    clickInOrder_ = new QCheckBox(tr("&Click the controls in their order"), this);
    layout->addWidget(clickInOrder_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter in the list applies the order, as OK does.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);

    connect(up, &QPushButton::clicked, this, [this] { Move(list_->currentRow(), list_->currentRow() - 1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(list_->currentRow(), list_->currentRow() + 1); });
    connect(number_, &QSpinBox::valueChanged, this, [this](int place) { Move(list_->currentRow(), place); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int current) {
        const QSignalBlocker blocker(number_);
        number_->setValue(std::max(current, 0));
    });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Clicked(list_->row(item)); });
    connect(clickInOrder_, &QCheckBox::toggled, this, [this] { nextClicked_ = 0; });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Show(0);
}

void TabOrderDialog::Show(int current) {
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (std::size_t place = 0; place < order_.size(); ++place)
        list_->addItem(QString("%1  %2: %3")
                           .arg(place)
                           .arg(vclqt::ToQt(order_[place]->Name()), QString::fromUtf8(order_[place]->ClassName())));
    list_->setCurrentRow(current);
    const QSignalBlocker numberBlocker(number_);
    number_->setValue(std::max(current, 0));
}

void TabOrderDialog::Move(int from, int to) {
    const int count = static_cast<int>(order_.size());
    // Without a selection `from` is -1, and moving the first row up makes `to` -1; both end here,
    // before the vector is touched.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    vcl::TWinControl* moving = order_[from];
    order_.erase(order_.begin() + from);
    // `to` is the final place, counted after the removal: moving 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    order_.insert(order_.begin() + to, moving);
    Show(to);
}

void TabOrderDialog::Clicked(int row) {
    if (!clickInOrder_->isChecked() || nextClicked_ >= static_cast<int>(order_.size())) return;
    // A control clicked earlier in this round keeps its place.
    if (row < nextClicked_) return;
    // With A B C, clicking C and then B gives C A B and then C B A. A control already in its place
    // makes Move return early, so Show is called here as well to select it.
    Move(row, nextClicked_);
    Show(nextClicked_++);
}

void TabOrderDialog::Apply() { document_.SetTabOrder(order_); }

}  // namespace formdesigner
