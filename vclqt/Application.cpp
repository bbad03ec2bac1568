#include "vclqt/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <algorithm>

#include "vcl/rtl/Exception.h"
#include "vclqt/StartUp.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
TApplication* instance = nullptr;

// Hears a window's close: the user's (its close button, the window
// manager's), or the program's.
class CloseWatch final : public QObject {
public:
    CloseWatch(QWidget& window, std::function<void()> closing) : closing_(std::move(closing)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) closing_();
        return false;
    }

private:
    std::function<void()> closing_;
};

QString MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const vcl::Exception& raised) {
        return ToQt(raised.Message());
    } catch (const std::exception& raised) {
        return QString::fromLocal8Bit(raised.what());
    } catch (...) {
        return QStringLiteral("An unknown error");
    }
}
}  // namespace

// A form in a window of its own, and the loop that waits for it.
struct TApplication::Shown {
    vcl::TForm& form;
    std::unique_ptr<FormWindow> window;
    std::unique_ptr<CloseWatch> watch;
    QEventLoop loop;
    bool closed = false;

    explicit Shown(vcl::TForm& shownForm) : form(shownForm), window(std::make_unique<FormWindow>(FormWindow::Parts::FormOnly)) {}
    ~Shown() {
        window->View().Bind(nullptr);
        watch.reset();
    }
    // The form has closed: its window goes, and whoever waits stops waiting.
    void Close() {
        if (closed) return;
        closed = true;
        loop.quit();
        window->hide();
    }
};

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}

TApplication::~TApplication() {
    if (instance == this) instance = nullptr;
    if (vcl::ModalShow() == this) vcl::SetModalShow(nullptr);
    while (!forms_.empty()) forms_.pop_back();
    qt_.reset();
}

TApplication* TApplication::Instance() { return instance; }

void TApplication::Initialize(std::string_view offscreenOption) {
    if (!QApplication::instance()) {
        if (!DisplayAvailable())
            throw vcl::EInvalidOperation(NoDisplayLine(argc_ > 0 ? argv_[0] : "program", offscreenOption));
        QuietQtStartUp();
        qt_ = std::make_unique<QApplication>(argc_, argv_);
    }
    instance = this;
    vcl::SetModalShow(this);
}

void TApplication::Adopt(vcl::TForm* form) { forms_.emplace_back(form); }

FormWindow* TApplication::WindowOf(const vcl::TForm& form) const {
    for (Shown* shown : showing_)
        if (&shown->form == &form) return shown->window.get();
    return nullptr;
}

std::unique_ptr<TApplication::Shown> TApplication::Show(vcl::TForm& form, Qt::WindowModality modality) {
    auto shown = std::make_unique<Shown>(form);
    FormWindow& window = *shown->window;
    Shown& entry = *shown;
    window.setWindowTitle(ToQt(form.Caption()));
    window.setWindowModality(modality);
    window.View().SetClosedHandler([&entry](vcl::TModalResult) { entry.Close(); });
    window.View().SetErrorHandler([this, &window](std::exception_ptr error) { ReportError(window, error); });
    // The window's close is the form's Cancel, unless a result closed it.
    shown->watch = std::make_unique<CloseWatch>(window, [&entry] {
        if (!entry.closed && entry.form.ModalResult() == vcl::mrNone) entry.form.ModalResult = vcl::mrCancel;
        entry.Close();
    });
    window.View().Bind(&form);
    showing_.push_back(shown.get());
    window.ShowActive();
    form.FocusOnShow();
    if (shownHandler_) shownHandler_(form, window);
    return shown;
}

void TApplication::RunModal(vcl::TForm& form) {
    std::unique_ptr<Shown> shown = Show(form, Qt::ApplicationModal);
    // The form may have closed already, from its shown handler or its
    // first focus.
    if (!shown->closed && !terminated_) shown->loop.exec();
    std::erase(showing_, shown.get());
}

int TApplication::Run() {
    vcl::TForm* main = MainForm();
    if (!main || terminated_) return 0;
    std::unique_ptr<Shown> shown = Show(*main, Qt::NonModal);
    int status = 0;
    if (!shown->closed && !terminated_) status = shown->loop.exec();
    std::erase(showing_, shown.get());
    return status;
}

void TApplication::Terminate() {
    terminated_ = true;
    for (Shown* shown : showing_) shown->Close();
}

void TApplication::ReportError(FormWindow& window, std::exception_ptr error) {
    if (onException_) {
        onException_(error);
        return;
    }
    QMessageBox::warning(&window, window.windowTitle(), MessageOf(error));
}

}  // namespace vclqt
