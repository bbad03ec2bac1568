/*
 * Shows the box as one combo box: its inner edit line takes the keys and the text, while the combo
 * box holds the items and the current index.
 */
#pragma once
// csDropDown and the owner-drawn styles: an editable drop-down.

#include <QComboBox>
#include <QLineEdit>

#include "BoxPeer.h"

namespace vclqt {

class DropDownPeer final : public BoxPeer {
public:
    DropDownPeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

    QWidget& KeyTarget() const override { return *combo_->lineEdit(); }
    QLineEdit* EditLine() const override { return combo_->lineEdit(); }
    QComboBox* DropDown() const override { return combo_; }

protected:
    // Returns at once if the index is already current; otherwise the combo box's signals stay
    // blocked during the change.
    void ShowItemIndex(int index) override;
    void ShowTextInWidget(const QString& text, int start, int length) override;
    void ShowItemsInWidget(const QStringList& items) override { ShowItemsIn(*combo_, items); }

private:
    QComboBox* combo_;
};

}  // namespace vclqt
