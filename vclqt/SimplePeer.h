/*
 * Joins an edit line and a list in one frame as a single control: the edit line takes the keys,
 * and the list is hidden while it has no items.
 */
#pragma once
// csSimple: an edit line with the item list always shown beneath it.

#include <QLineEdit>
#include <QListWidget>

#include "BoxPeer.h"

namespace vclqt {

class SimplePeer final : public BoxPeer {
public:
    SimplePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

    QWidget& KeyTarget() const override { return *edit_; }
    QLineEdit* EditLine() const override { return edit_; }
    QListWidget* ShownList() const override { return list_; }
    bool PassesFocusOn(const QWidget& widget) const override;

protected:
    void ShowItemIndex(int index) override;
    void ShowTextInWidget(const QString& text, int start, int length) override;
    void ShowItemsInWidget(const QStringList& items) override;
    // Raises a low height to fit up to three rows: with a line of 20, rows of 15 and a frame of 1,
    // five items need 67.
    QRect BoundsFor(const QRect& asked) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QListWidget* list_;
};

}  // namespace vclqt
