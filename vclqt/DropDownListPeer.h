#pragma once
// csDropDownList: a drop-down list that takes no typed text. A keystroke
// selects as the input model says (the first item beginning with it); the
// arrow keys, the wheel and the popup pick.

#include <QComboBox>

#include "BoxPeer.h"

namespace vclqt {

class DropDownListPeer final : public BoxPeer {
public:
    DropDownListPeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

    QComboBox* DropDown() const override { return combo_; }

protected:
    void ShowItemIndex(int index) override;
    void ShowTextInWidget(const QString& text, int start, int length) override;
    void ShowItemsInWidget(const QStringList& items) override { ShowItemsIn(*combo_, items); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keys whose meaning the input model gives; true when the key was one.
    bool TakeKey(const QKeyEvent& key);

    QComboBox* combo_;
};

}  // namespace vclqt
