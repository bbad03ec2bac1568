/*
 * Builds Qt key and mouse events and delivers them synchronously with sendEvent, so a widget's
 * handlers have run by the time a call returns. Key input goes through one press-and-release
 * helper and clicks through one mouse helper. The popup and list functions first bring the item
 * into place, then reuse those.
 */
#include "vclqt/playback/InputEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace vclqt::playback {
namespace {
void SendKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&target, &release);
}

// `held` is the button state after the event, as Qt reports it: the left button on a press, none
// on its release.
void SendMouse(QWidget& target, QEvent::Type type, const QPoint& position, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(position), QPointF(target.mapToGlobal(position)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}
}  // namespace

void ClickKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // A key with Control or Alt types nothing; an editing key types nothing.
    SendKey(target, key, modifiers, QString());
}

void TypeCharacter(QWidget& target, const QString& character) {
    // The string must not be empty. A surrogate pair has size 2, so it never counts as ASCII.
    const char16_t unit = character.at(0).unicode();
    // A printable ASCII character is the key of its (upper-case) code, as a
    // keyboard reports it; anything else comes as text without a key.
    const bool ascii = character.size() == 1 && unit >= 0x20 && unit < 0x7F;
    // For "a" the key is 0x41, Qt::Key_A, while the text sent stays "a".
    const auto key = ascii ? static_cast<Qt::Key>(QChar(unit).toUpper().unicode()) : Qt::Key_unknown;
    SendKey(target, key, Qt::NoModifier, character);
}

void ClickAt(QWidget& target, const QPoint& position) {
    SendMouse(target, QEvent::MouseButtonPress, position, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, position, Qt::NoButton);
}

QPoint ClickPointOf(const QWidget& button) {
    if (!qobject_cast<const QCheckBox*>(&button)) return button.rect().center();
    // Just past the middle of the mark: a width of 13 gives x = 7.
    const int mark = button.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button);
    return QPoint(mark / 2 + 1, button.height() / 2);
}

void ActivateInPopup(QComboBox& combo, int index) {
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    view->setCurrentIndex(combo.model()->index(index, combo.modelColumn(), combo.rootModelIndex()));
    ClickKey(*view, Qt::Key_Return);
    // Closes the popup only if Return has left it open.
    if (view->isVisible()) combo.hidePopup();
}

void ClickListItem(QListWidget& list, int index) {
    QListWidgetItem* item = list.item(index);
    // Scrolling comes first because the item's rectangle is in viewport coordinates and would
    // otherwise lie outside it for an item out of view.
    list.scrollToItem(item);
    ClickAt(*list.viewport(), list.visualItemRect(item).center());
}

}  // namespace vclqt::playback
