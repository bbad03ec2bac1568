#include "vclqt/FormWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>

#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
constexpr int kLogHeight = 140;
// How long a window manager may take to activate a window it was asked to.
constexpr int kActivationWaitMs = 5000;

// Runs the event loop until the window is the active one, or the wait is over.
bool WaitUntilActive(const QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < kActivationWaitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!window.isActiveWindow()) QThread::msleep(5);
    }
    return window.isActiveWindow();
}
}  // namespace

FormWindow::FormWindow() {
    auto* layout = new QVBoxLayout(this);
    surface_ = new QWidget(this);
    surface_->setAutoFillBackground(true);
    log_ = new EventLog(this);
    log_->setMinimumHeight(kLogHeight);
    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(surface_, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(log_);
    layout->addWidget(status_);
    view_ = std::make_unique<FormView>(*surface_);
}

FormWindow::~FormWindow() { view_.reset(); }

void FormWindow::ShowStatus(const QString& message) { status_->setText(message); }

bool FormWindow::ShowActive() {
    bool active = false;
    {
        // Qt gives a window that it activates the focus of its first
        // widget; the form has none until the user or the program moves it.
        FocusBridge::Suspended quiet(view_->Bridge());
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        active = WaitUntilActive(*this);
        QApplication::processEvents();
    }
    view_->FollowHostFocus();
    return active;
}

}  // namespace vclqt
