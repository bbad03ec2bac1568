#pragma once
// TForm: the window that owns a set of controls, holds the input focus among
// them, and offers its methods by name to the events of stored forms.

#include <map>
#include <optional>
#include <string>

#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The window that owns a set of controls, holds the input focus among them, and offers its methods by name to the
/// events of stored forms.
class TForm : public TWinControl {
    VCL_CLASS(TForm, TWinControl)

public:
    ~TForm() override;

    /// The control that has the input focus, or null for the form itself.
    TWinControl* ActiveControl() const { return FActiveControl; }

    /// Moves the focus to a control of the form, or to the form itself for
    /// nullptr. The control that has it gets its exit notification first; if
    /// it asks for the focus again from there, it keeps it and no enter
    /// notification follows. If the exit notification raises, the focus stays.
    /// A control released during the move takes no part in the rest of it: a
    /// target released by the exit notification leaves the focus with the
    /// form.
    void FocusControl(TWinControl* control);

    /// Methods that stored forms may name as event handlers.
    void RegisterMethod(const std::string& name, TNotifyEvent method);
    /// The method of that name, named, or nothing.
    std::optional<TNotifyEvent> FindMethod(const std::string& name) const;

protected:
    /// A control that leaves the form is neither focused nor asked for.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:

    TWinControl* FActiveControl = nullptr;
    bool FMovingFocus = false;
    TWinControl* FRequestedDuringMove = nullptr;
    std::map<std::string, TNotifyEvent> FMethods;
};

}  // namespace vcl
