#include "DropDownListPeer.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <optional>

#include "vcl/controls/UserInput.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
std::optional<vcl::EditingKey> EditingKeyOf(const QKeyEvent& key) {
    if (key.matches(QKeySequence::SelectAll)) return vcl::EditingKey::SelectAll;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    switch (key.key()) {
        case Qt::Key_Backspace: return vcl::EditingKey::BackSpace;
        case Qt::Key_Delete: return vcl::EditingKey::Delete;
        case Qt::Key_Home: return vcl::EditingKey::Home;
        case Qt::Key_End: return vcl::EditingKey::End;
        case Qt::Key_Left: return vcl::EditingKey::Left;
        case Qt::Key_Right: return vcl::EditingKey::Right;
        default: return std::nullopt;
    }
}

bool IsTypedText(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // A space too is a typed character: it selects by its first letter as
    // any other does, and never opens the list (Alt+Down and F4 do).
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}
}  // namespace

DropDownListPeer::DropDownListPeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent)
    : BoxPeer(box, site) {
    combo_ = new QComboBox(&parent);
    combo_->setEditable(false);
    SetWidget(combo_);
    combo_->installEventFilter(this);
    connect(combo_, &QComboBox::activated, this, [this](int index) { Picked(index); });
}

bool DropDownListPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combo_ && event->type() == QEvent::KeyPress && TakeKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return BoxPeer::eventFilter(watched, event);
}

bool DropDownListPeer::TakeKey(const QKeyEvent& key) {
    if (IsTypedText(key)) {
        const std::string typed = FromQt(key.text());
        Site().RunUserOperation(Box(), [&] { vcl::UserInput::Type(Box(), typed); });
        return true;
    }
    if (auto editing = EditingKeyOf(key)) {
        Site().RunUserOperation(Box(), [&] { vcl::UserInput::Key(Box(), *editing); });
        return true;
    }
    // A paste or a cut has nothing to work on in a list.
    return key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut);
}

void DropDownListPeer::ShowItemIndex(int index) {
    if (combo_->currentIndex() == index) return;
    QSignalBlocker blocked(combo_);
    combo_->setCurrentIndex(index);
}

void DropDownListPeer::ShowTextInWidget(const QString& text, int, int) {
    // The list shows an item; a text that is none of them (a program may
    // write one) shows in its place.
    const int index = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QSignalBlocker blocked(combo_);
    if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
    combo_->setPlaceholderText(index < 0 ? text : QString());
}

}  // namespace vclqt
