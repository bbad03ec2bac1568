#pragma once
// TWinControl: a control that can hold the input focus.

#include "vcl/controls/Control.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TForm;

/// A control that can hold the input focus. It gets an enter notification (OnEnter) when the focus comes to it and
/// an exit notification (DoExit, OnExit) when it leaves, and may ask for the focus with SetFocus.
class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
    friend class TForm;

public:
    /// Asks for the input focus. Raises EInvalidOperation for a disabled
    /// control.
    void SetFocus();
    /// Whether the control has the input focus of its form.
    bool Focused() const;
    /// Whether the control can take the focus: whether it is enabled.
    bool CanFocus() const { return GetEnabled(); }
    /// Repaints the control at once.
    void Update();

    /// The form that owns the control, directly or through other owners.
    TForm* ParentForm() const;

protected:
    /// Notifications of the focus arriving and leaving; they fire OnEnter and
    /// OnExit.
    ///@{
    virtual void DoEnter();
    virtual void DoExit();
    ///@}

    /// The handlers OnEnter and OnExit call; descendants publish them.
    ///@{
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    ///@}
};

}  // namespace vcl
