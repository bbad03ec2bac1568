#include "DropDownPeer.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "RestingLineEdit.h"

namespace vclqt {

DropDownPeer::DropDownPeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) : ControlPeer(box, site) {
    combo_ = new QComboBox(&parent);
    combo_->setEditable(true);
    combo_->setLineEdit(new RestingLineEdit(combo_));
    // The control decides what its text becomes: no completion, and Return
    // adds nothing to the list.
    combo_->setCompleter(nullptr);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    SetWidget(combo_);
    WatchEditLine(*combo_->lineEdit());
    connect(combo_, &QComboBox::activated, this, [this](int index) { Picked(index); });
}

void DropDownPeer::ShowItemIndex(int index) {
    if (combo_->currentIndex() == index) return;
    QSignalBlocker blocked(combo_);
    const QString text = combo_->lineEdit()->text();
    combo_->setCurrentIndex(index);
    // Choosing no item leaves the text as it was.
    if (index < 0) combo_->lineEdit()->setText(text);
}

void DropDownPeer::ShowTextInWidget(const QString& text, int start, int length) {
    WriteText(*combo_->lineEdit(), text, start, length);
}

}  // namespace vclqt
