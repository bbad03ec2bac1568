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
    // A move made while the form decides is the window's own; a popup (the
    // drop-down's list) takes the keyboard only while it is open.
    if (suspended_ || moving_ || !now || QApplication::activePopupWidget()) return;
    const std::optional<vcl::TWinControl*> target = site_.ControlAt(now);
    if (!target) return;
    moving_ = true;
    site_.UserFocused(*target);
    moving_ = false;
}

}  // namespace vclqt
