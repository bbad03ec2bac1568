#include "vclqt/FocusBridge.h"

#include <QApplication>
#include <QWidget>

namespace vclqt {

FocusBridge::FocusBridge(FocusSite& site) : site_(site) {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged,
                                   [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

FocusBridge::~FocusBridge() { QObject::disconnect(connection_); }

void FocusBridge::FocusMoved(QWidget* now) {
    // A popup (the drop-down's list) takes the keyboard only while it is
    // open; it is no place of the form's focus, even when a platform gives
    // a closed one the focus again (Qt's offscreen one does). A move from a
    // handler while the form moves the focus is the
    // user's as much as the first one: the form hears it and decides, as
    // it does without a window.
    if (suspended_ || !now || QApplication::activePopupWidget()) return;
    if ((now->window()->windowFlags() & Qt::Popup) == Qt::Popup) return;
    const std::optional<vcl::TWinControl*> target = site_.ControlAt(now);
    // The form's surface takes no focus from the user's hand: Qt moves its
    // keyboard focus there on its own (a list closed, the window active
    // again), and the user's click on the form is told to it directly.
    if (!target || !*target) return;
    site_.UserFocused(*target);
}

}  // namespace vclqt
