#pragma once
// The application object of a program with forms, in the class library's
// style: initialise, create the forms (the first is the main form), run,
// terminate. It stands on Qt's application: the class library is free of
// any window system, so the application lives in the window layer, and the
// class library reaches it only through the modal show it installs
// (vcl::TModalShow), which TForm::ShowModal calls.

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "vcl/controls/Form.h"
#include "vcl/rtl/Export.h"
#include "vclqt/FormWindow.h"

class QApplication;

namespace vclqt {

/// A program's application: it makes Qt's application (unless the program
/// has one), owns the forms it creates, shows the main form and runs until
/// that form's window closes, and shows forms modally for TForm::ShowModal.
/// There is one at a time; it belongs to the GUI thread. Each form is shown
/// in a window of its own without an event log, titled by its caption and
/// sized to it.
class QUELT_API TApplication final : private vcl::TModalShow {
public:
    /// Keeps the program's arguments for Qt; nothing starts yet.
    TApplication(int& argc, char** argv);
    /// The forms go (the last created first), then Qt's application, if it
    /// is this object's.
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /// Starts Qt's application (when the program has none) and takes over
    /// TForm::ShowModal. Raises vcl::EInvalidOperation, with the line that
    /// says what to do, when there is no display to show windows on; the
    /// line names `offscreenOption`, the program's own option for running
    /// without one (its --demo, say), when it has one.
    void Initialize(std::string_view offscreenOption = {});

    /// A form of class F (a TForm or a class derived from it), owned by the
    /// application; the first one created is the main form.
    template <class F>
    F* CreateForm() {
        F* form = vcl::New<F>(nullptr);
        Adopt(form);
        return form;
    }
    /// The form the program runs with; nullptr before the first CreateForm.
    vcl::TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    /// Shows the main form and runs until its window closes (by the user, by
    /// a modal result of its own, or by Terminate); returns the exit status
    /// Qt's loop ends with (0).
    int Run();
    /// Ends Run, and every modal show running, as soon as the current
    /// handler returns.
    void Terminate();
    /// Whether Terminate was called.
    bool Terminated() const { return terminated_; }

    /// The window that shows the form now (main or modal), nullptr for none.
    FormWindow* WindowOf(const vcl::TForm& form) const;
    /// Told with each form and its window once the window is shown and the
    /// form has the focus, before the user's input is waited for (a program
    /// that demonstrates itself plays input from here).
    void SetShownHandler(std::function<void(vcl::TForm&, FormWindow&)> handler) { shownHandler_ = std::move(handler); }
    /// What happens to an error of a user operation on a shown form: without
    /// a handler it is shown in a message box over the form's window.
    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) { onException_ = std::move(handler); }

    /// The application object in force, nullptr for none.
    static TApplication* Instance();

private:
    struct Shown;
    void Adopt(vcl::TForm* form);
    /// TModalShow: the form in a window that blocks the others, until it
    /// closes with a result.
    void RunModal(vcl::TForm& form) override;
    /// A window for the form, shown and active, the form's focus given.
    std::unique_ptr<Shown> Show(vcl::TForm& form, Qt::WindowModality modality);
    void ReportError(FormWindow& window, std::exception_ptr error);

    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<vcl::TForm>> forms_;
    std::vector<Shown*> showing_;
    std::function<void(vcl::TForm&, FormWindow&)> shownHandler_;
    std::function<void(std::exception_ptr)> onException_;
    bool terminated_ = false;
};

}  // namespace vclqt
