#pragma once
// The window of a shown form: the form's controls on top, the event log
// under them (for the host and the designer; a program's window goes
// without), and a status line for errors the user should see.

#include <QLabel>
#include <QWidget>
#include <memory>

#include "vcl/rtl/Export.h"
#include "vclqt/EventLog.h"
#include "vclqt/FormView.h"

namespace vclqt {

/// What the window of a form is called: its caption, else its Name.
/// Assistive technology hears the window as a dialog of that name.
QUELT_API QString WindowTitleOf(const vcl::TForm& form);

/// The window of a shown form: the form's controls on top, the event log under them, and a
/// status line for errors the user should see. It owns its view and log; it lives on the GUI thread.
class QUELT_API FormWindow final : public QWidget {
public:
    /// Whether the window has an event log under the form.
    enum class Parts { WithEventLog, FormOnly };

    /// A window with the parts given, its form view bound to no form yet.
    explicit FormWindow(Parts parts = Parts::WithEventLog);
    ~FormWindow() override;

    /// The view of the form; Bind a form to show it.
    FormView& View() { return *view_; }
    /// Whether the window was made with its event log.
    bool HasLog() const { return log_ != nullptr; }
    /// The event log, of a window made with it (see HasLog).
    EventLog& Log() { return *log_; }
    /// A message in the status line; it never blocks.
    void ShowStatus(const QString& message);
    /// Shows the window and makes it the active one, so that focus moves
    /// reach its widgets, without moving the form's focus. False when the
    /// platform did not activate it.
    bool ShowActive();

private:
    /// The keyboard into the log, or back to the form's focused control.
    void ToggleLogFocus();

    QWidget* surface_;
    EventLog* log_ = nullptr;
    QLabel* status_;
    std::unique_ptr<FormView> view_;
};

}  // namespace vclqt
