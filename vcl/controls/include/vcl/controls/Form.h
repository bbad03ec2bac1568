#pragma once
// TForm: the window that owns a set of controls, holds the input focus among
// them, and offers its methods by name to the events of stored forms.

#include <map>
#include <optional>
#include <string>

#include "vcl/controls/ModalResult.h"
#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TForm;

/// What the data a dialog shows does when the user accepts the dialog (mrOk) or dismisses it (mrCancel). A layer
/// above the controls supplies it: the data layer posts, or cancels, the edits of the form's data sets. It is asked
/// before a form takes a modal result other than mrNone, and when Escape finds no Cancel button (with mrCancel; the
/// form stays open); returning false keeps the form open, as after a refused post.
using TDialogDataRule = bool (*)(TForm& form, TModalResult result);
/// Sets the rule (nullptr: none, the start); returns the one before.
QUELT_API TDialogDataRule SetDialogDataRule(TDialogDataRule rule);
/// Asks the rule, when there is one; true without one.
QUELT_API bool ApplyDialogDataRule(TForm& form, TModalResult result);

/// The window that owns a set of controls, holds the input focus among them, and offers its methods by name to the
/// events of stored forms. A dialog closes with a modal result. A form is usually ownerless: the program (or the
/// window that shows it) deletes it, and with it every component it owns.
class QUELT_API TForm : public TWinControl {
    VCL_CLASS(TForm, TWinControl)

public:
    ~TForm() override;

    /// The control that has the focus, nullptr when the form itself has it.
    TWinControl* GetActiveControl() const { return FActiveControl; }
    /// Moves the focus there with the ordinary focus move; read from a form
    /// file (the form or the control still loading), it only names the
    /// control that has the focus when the form is shown. Raises
    /// EInvalidOperation for a control of another form.
    void SetActiveControl(TWinControl* control);

    /// The window's caption.
    VCL_PUBLISHED(String, Caption, Reads(&Self::GetText), Writes(&Self::SetText), Default(""));
    /// The control with the focus (see SetActiveControl).
    VCL_PUBLISHED(TWinControl*, ActiveControl, Reads(&Self::GetActiveControl), Writes(&Self::SetActiveControl),
                  Default(nullptr));

    /// Moves the focus to a control of the form, or to the form itself for
    /// nullptr. The control that has it gets its exit notification first; if
    /// it asks for the focus again from there, it keeps it and no enter
    /// notification follows. If the exit notification raises, the focus stays.
    /// A control released during the move takes no part in the rest of it: a
    /// target released by the exit notification leaves the focus with the
    /// form.
    void FocusControl(TWinControl* control);

    /// The form is shown: the focus goes to its active control, or else to
    /// the first enabled control in tab order, by the ordinary focus move
    /// (the control's enter notification runs). An active control named by
    /// a form file has not had the focus yet, so it enters now; one that
    /// cannot take the focus gives way to the tab order.
    void FocusOnShow();

    /// A result other than mrNone closes the form with it, unless the dialog
    /// data rule keeps it open (the result stays); the platform observer is
    /// told each time it closes.
    ///@{
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value);
    VCL_PROPERTY(TModalResult, ModalResult, Reads(&Self::GetModalResult), Writes(&Self::SetModalResult));
    ///@}

    /// The controls of the form let go of references to the control.
    void ClearReferencesTo(TControl& control);

    /// Methods that stored forms may name as event handlers.
    void RegisterMethod(const std::string& name, TNotifyEvent method);
    /// The method of that name, named, or nothing.
    std::optional<TNotifyEvent> FindMethod(const std::string& name) const;

    /// The folder of the form file it was read from, empty for a form that was not: a relative file name that a
    /// component of the form holds (a database's) names a file in that folder, wherever the program runs.
    ///@{
    const String& FileFolder() const { return FFileFolder; }
    void SetFileFolder(const String& folder) { FFileFolder = folder; }
    ///@}

protected:
    /// A component that leaves the form is neither focused nor asked for, and
    /// no control of the form refers to it any more.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    /// The form is no stop of its own tab order.
    bool TabStopByDefault() const override { return false; }

private:
    TWinControl* FActiveControl = nullptr;
    bool FMovingFocus = false;
    TWinControl* FRequestedDuringMove = nullptr;
    TModalResult FModalResult = mrNone;
    std::map<std::string, TNotifyEvent> FMethods;
    String FFileFolder;
};

/// The form that owns the component, directly or through other owners.
QUELT_API TForm* OwningForm(const TComponent& component);

}  // namespace vcl
