#pragma once
// Real input events, sent to a widget the way the window system's events
// reach it: a key pressed and released, a character typed, a mouse click,
// an item activated in a combo box's popup or clicked in a list.

#include <QString>
#include <Qt>

#include "vcl/rtl/Export.h"

class QComboBox;
class QListWidget;
class QPoint;
class QWidget;

namespace vclqt::playback {

QUELT_API void ClickKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One character (a UTF-16 unit, or a surrogate pair) as the key that types it.
QUELT_API void TypeCharacter(QWidget& target, const QString& character);
QUELT_API void ClickAt(QWidget& target, const QPoint& position);
/// Where a click on a button lands on it: a check box takes one on its mark
/// or its caption only, a push button anywhere.
QUELT_API QPoint ClickPointOf(const QWidget& button);
// The popup opens, the item becomes current and Return activates it, as a
// user does with the keyboard.
QUELT_API void ActivateInPopup(QComboBox& combo, int index);
QUELT_API void ClickListItem(QListWidget& list, int index);

}  // namespace vclqt::playback
