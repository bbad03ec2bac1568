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

    TWinControl* ActiveControl() const { return FActiveControl; }

    // Moves the focus to a control of the form, or to the form itself for
    // nullptr. The control that has it gets its exit notification first; if
    // it asks for the focus again from there, it keeps it and no enter
    // notification follows. If the exit notification raises, the focus stays.
    void FocusControl(TWinControl* control);

    // Methods that stored forms may name as event handlers.
    void RegisterMethod(const std::string& name, TNotifyEvent method);
    // The method of that name, named, or nothing.
    std::optional<TNotifyEvent> FindMethod(const std::string& name) const;

private:
    friend class TWinControl;
    void ForgetControl(TWinControl* control);

    TWinControl* FActiveControl = nullptr;
    bool FMovingFocus = false;
    TWinControl* FRequestedDuringMove = nullptr;
    std::map<std::string, TNotifyEvent> FMethods;
};

}  // namespace vcl
