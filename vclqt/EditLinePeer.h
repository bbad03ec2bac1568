#pragma once
// csSimple with no items: the edit line alone. A box that gets items is
// shown by a SimplePeer in its place, so a form of plain entry boxes costs
// one widget a box.

#include <QLineEdit>

#include "vclqt/ControlPeer.h"

namespace vclqt {

class EditLinePeer final : public ControlPeer {
public:
    EditLinePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

    QLineEdit* EditLine() const override { return edit_; }

protected:
    // No list to show an item in: a box with items has another peer.
    void ShowItemIndex(int) override {}
    void ShowItemsInWidget(const QStringList&) override {}
    void ShowTextInWidget(const QString& text, int start, int length) override;

private:
    QLineEdit* edit_;
};

}  // namespace vclqt
