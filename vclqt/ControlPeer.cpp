#include "vclqt/ControlPeer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <limits>

#include "DropDownListPeer.h"
#include "DropDownPeer.h"
#include "SimplePeer.h"
#include "vcl/controls/UserInput.h"
#include "vclqt/ColorRoles.h"
#include "vclqt/TextPositions.h"

namespace vclqt {

ControlPeer::ControlPeer(vcl::TCustomComboBox& box, PeerSite& site) : box_(&box), site_(site) {}

ControlPeer::~ControlPeer() {
    if (!widget_) return;
    // A widget that goes with the focus still reports the caret; nobody
    // must hear it.
    Silence(*widget_);
    delete widget_.data();
}

void Silence(QWidget& widget) {
    widget.blockSignals(true);
    for (QObject* child : widget.findChildren<QObject*>()) child->blockSignals(true);
}

void ControlPeer::SetWidget(QWidget* widget) { widget_ = widget; }

void ControlPeer::ShowState() {
    const vcl::TCustomComboBox& box = Box();
    ShowItems(box.GetItems()->ToVector());
    ShowItemIndex(box.GetItemIndex());
    ShowText(box.GetText(), box.GetSelStart(), box.GetSelLength());
    ShowColor(box.GetColor());
    widget_->setEnabled(box.GetEnabled());
    const QRect bounds = BoundsFor(QRect(box.Left(), box.Top(), box.Width(), box.Height()));
    if (widget_->geometry() != bounds) widget_->setGeometry(bounds);
}

void ControlPeer::ShowText(const std::string& text, int selStart, int selLength) {
    const int start = Utf16Position(text, selStart);
    const int end = Utf16Position(text, selStart + std::max(selLength, 0));
    ShowTextInWidget(ToQt(text), start, end - start);
}

void ControlPeer::ShowColor(vcl::TColor color) {
    if (shownColor_ == color) return;
    shownColor_ = color;
    PaintBackground(*widget_, color);
}

void ControlPeer::ShowItems(const std::vector<std::string>& items) {
    if (items == shownItems_) return;
    shownItems_ = items;
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) shown.append(ToQt(item));
    ShowItemsInWidget(shown);
}

void ControlPeer::WatchEditLine(QLineEdit& edit) {
    LiftLengthLimit(edit);
    // textEdited comes only from the user's hand (typing, deleting, cut,
    // paste, undo, an input method, a drop), never from setText.
    connect(&edit, &QLineEdit::textEdited, this, [this, &edit](const QString& text) {
        const std::string edited = FromQt(text);
        const int caret = BytePosition(text, edit.cursorPosition());
        site_.RunUserOperation([&] { vcl::UserInput::EditTo(Box(), edited, caret); });
    });
    connect(&edit, &QLineEdit::cursorPositionChanged, this, [this, &edit] { UserSelected(edit); });
    connect(&edit, &QLineEdit::selectionChanged, this, [this, &edit] { UserSelected(edit); });
}

void ControlPeer::UserSelected(QLineEdit& edit) {
    const QString text = edit.text();
    int start = edit.cursorPosition();
    int length = 0;
    if (edit.hasSelectedText()) {
        start = edit.selectionStart();
        length = edit.selectionLength();
    }
    const int byteStart = BytePosition(text, start);
    vcl::UserInput::Select(Box(), byteStart, BytePosition(text, start + length) - byteStart);
}

void ControlPeer::Picked(int index) {
    site_.RunUserOperation([&] { vcl::UserInput::Pick(Box(), index); });
}

void LiftLengthLimit(QLineEdit& edit) { edit.setMaxLength(std::numeric_limits<int>::max()); }

void ShowItemsIn(QComboBox& combo, const QStringList& items) {
    QSignalBlocker blocked(combo);
    combo.clear();
    combo.addItems(items);
}

void ClickInPopup(QComboBox& combo, int index) {
    // The list opens, the item becomes current and Return activates it, as
    // a user does with the keyboard.
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    view->setCurrentIndex(combo.model()->index(index, combo.modelColumn(), combo.rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    if (view->isVisible()) combo.hidePopup();
}

std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) {
    std::unique_ptr<ControlPeer> peer;
    switch (box.GetStyle()) {
        case vcl::csSimple: peer = std::make_unique<SimplePeer>(box, site, parent); break;
        case vcl::csDropDownList: peer = std::make_unique<DropDownListPeer>(box, site, parent); break;
        case vcl::csDropDown:
        case vcl::csOwnerDrawFixed:
        case vcl::csOwnerDrawVariable:
            // The input model lets the owner-drawn styles take typed text as
            // a drop-down does; their items are drawn as plain text.
            peer = std::make_unique<DropDownPeer>(box, site, parent);
            break;
    }
    peer->ShowState();
    return peer;
}

}  // namespace vclqt
