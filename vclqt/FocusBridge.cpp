#include "vclqt/FocusBridge.h"

#include <QApplication>
#include <QWidget>

#include "vcl/controls/UserInput.h"
#include "vclqt/FormView.h"

namespace vclqt {

FocusBridge::FocusBridge(FormView& view) : view_(view) {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged,
                                   [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

FocusBridge::~FocusBridge() { QObject::disconnect(connection_); }

void FocusBridge::FocusMoved(QWidget* now) {
    // A move made while the form decides is the window's own; a popup (the
    // drop-down's list) takes the keyboard only while it is open.
    if (suspended_ || moving_ || !now || QApplication::activePopupWidget()) return;
    vcl::TForm* form = view_.Form();
    if (!form) return;
    auto target = view_.ControlAt(now);
    if (!target || *target == form->ActiveControl()) return;
    moving_ = true;
    view_.RunUserOperation([&] { vcl::UserInput::Focus(*form, *target); });
    moving_ = false;
    view_.FollowHostFocusLater();
}

}  // namespace vclqt
