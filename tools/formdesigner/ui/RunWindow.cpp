#include "RunWindow.h"

#include <QEvent>
#include <algorithm>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "quelt/hostshared/FormFiles.h"
#include "vcl/controls/DialogInput.h"
#include "vcl/rtl/Exception.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
constexpr const char* kRunLabel = "<run>";

// Tells when the window closes, once the close event is done with.
class CloseWatch final : public QObject {
public:
    explicit CloseWatch(std::function<void()> closed) : closed_(std::move(closed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The handler may destroy the run window, and this filter with it, so it waits until the
        // close event has been handled. With this as its context, the timer call is dropped if the
        // filter goes first.
        if (event->type() == QEvent::Close) QTimer::singleShot(0, this, [this] { closed_(); });
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closed_;
};

// Centred over the other window, and moved and cut so that all of it is on
// the screen that shows the other window.
void PlaceOver(QWidget& window, const QWidget& over) {
    const QRect screen = over.screen()->availableGeometry();
    // Its layout may not make it larger later either.
    window.setMaximumSize(screen.size());
    QSize size = window.sizeHint().expandedTo(window.minimumSizeHint()).boundedTo(screen.size());
    window.resize(size);
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(over.frameGeometry().center());
    // The size is bounded by the screen, so the upper limit is not below the lower. On a screen
    // 1920 wide starting at 0, a window 400 wide gets a left edge from 0 to 1520.
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - frame.height()));
    window.move(frame.topLeft());
}

}  // namespace

RunWindow::RunWindow(const std::string& formText, const std::string& fileFolder, std::function<void()> closed,
                     const QWidget* over)
    : tracer_(trace_), window_(std::make_unique<vclqt::FormWindow>()) {
    tracer_.SetLineListener([this](const std::string& line) { window_->Log().Append(line); });
    const auto traceEvent = [this](vcl::TComponent& sender, const std::string& event) { tracer_.Event(sender, event); };
    const hostshared::FormReading reading{
        .offerMethods = [&traceEvent](vcl::TForm& form) { hostshared::OfferTracingMethods(form, traceEvent); },
        .fileFolder = fileFolder};
    form_ = hostshared::FormFromText(formText, kRunLabel, reading);
    vclqt::FormView& view = window_->View();
    view.SetErrorHandler(
        [this](std::exception_ptr error) { window_->ShowStatus(vclqt::ToQt(tracer_.ReportUserError(error))); });
    view.Bind(form_.get());
    // A modal result closes the window, as it ends show; after the
    // operation that set it, which still runs on the form.
    view.SetClosedHandler([this](vcl::TModalResult) {
        QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
    });
    window_->setWindowTitle(vclqt::WindowTitleOf(*form_));
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    closeWatch_ = std::make_unique<CloseWatch>(std::move(closed));
    window_->installEventFilter(closeWatch_.get());
    if (!vcl::DialogInput::CancelButton(*form_)) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
        QObject::connect(escape, &QShortcut::activated, window_.get(), [this] { window_->close(); });
    }
    if (over) PlaceOver(*window_, *over);
    window_->ShowActive();
    // A shown form gives the focus to its ActiveControl, or else to its
    // first control in tab order, as the host's show does.
    form_->FocusOnShow();
}

RunWindow::~RunWindow() {
    // First the filter goes, so that taking the window down reports no closing; then the view lets
    // go of the form before the form is destroyed.
    window_->removeEventFilter(closeWatch_.get());
    window_->View().Bind(nullptr);
    form_.reset();
    window_.reset();
}

}  // namespace formdesigner
