#include "vclqt/FormWindow.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "AccessibleWidgets.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
constexpr int kLogHeight = 140;
// How long a window manager may take to activate a window it was asked to.
constexpr int kActivationWaitMs = 5000;

// Room the window keeps on the screen beside the form: below it for the log
// and the status line, around it for the window's margins.
constexpr int kRoomBelowTheForm = 240;
constexpr int kRoomAroundTheForm = 40;

// The form's surface scrolls: the area asks for the whole form, as far as
// the screen has room, so a form of any size makes a window no larger than
// the screen.
class FormArea final : public QScrollArea {
public:
    explicit FormArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFrameShape(QFrame::NoFrame);
        // The surface's minimum size changes as controls come, go and move.
        viewport()->installEventFilter(this);
    }
    QSize minimumSizeHint() const override {
        const QWidget* form = widget();
        const QSize wanted = form ? form->minimumSize() : QSize();
        const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        return wanted.boundedTo(QSize(std::max(room.width() - kRoomAroundTheForm, 0),
                                      std::max(room.height() - kRoomBelowTheForm, 0)));
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The shown window within the screen's room for windows, its frame
// included (at any scale: the room is in the same units as the window).
void FitTheScreen(QWidget& window) {
    const QScreen* shown = window.screen();
    if (!shown) return;
    const QRect room = shown->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize fitted = window.size().boundedTo(room.size() - frame);
    if (window.size() != fitted) window.resize(fitted);
    if (!room.contains(window.frameGeometry())) window.move(room.topLeft());
}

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

QString WindowTitleOf(const vcl::TForm& form) {
    const std::string caption = form.GetText();
    return ToQt(caption.empty() ? form.Name() : caption);
}

FormWindow::FormWindow(Parts parts) {
    InstallAccessibleWidgets();
    auto* layout = new QVBoxLayout(this);
    auto* area = new FormArea(this);
    surface_ = new QWidget;
    surface_->setAutoFillBackground(true);
    area->setWidget(surface_);
    layout->addWidget(area, 1);
    if (parts == Parts::WithEventLog) {
        log_ = new EventLog(this);
        log_->setMinimumHeight(kLogHeight);
        layout->addWidget(log_);
        // F6 moves the keyboard between the form and its log, as between a
        // window's panes; the form's focus stays where it is.
        auto* toggle = new QShortcut(QKeySequence(Qt::Key_F6), this);
        connect(toggle, &QShortcut::activated, this, [this] { ToggleLogFocus(); });
    }
    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    // A window without its log is a program's dialog: the form alone, its
    // status line only while there is something to say.
    if (parts == Parts::FormOnly) {
        layout->setContentsMargins(0, 0, 0, 0);
        status_->hide();
    }
    view_ = std::make_unique<FormView>(*surface_);
}

FormWindow::~FormWindow() { view_.reset(); }

void FormWindow::ToggleLogFocus() {
    if (log_->hasFocus()) view_->FollowHostFocus();
    else log_->setFocus(Qt::ShortcutFocusReason);
}

void FormWindow::ShowStatus(const QString& message) {
    status_->setText(message);
    if (!log_) status_->setVisible(!message.isEmpty());
}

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
        FitTheScreen(*this);
        QApplication::processEvents();
    }
    view_->FollowHostFocus();
    return active;
}

}  // namespace vclqt
