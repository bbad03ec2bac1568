#pragma once
// TButton and TCheckBox: the controls a user clicks.

#include "vcl/controls/ModalResult.h"
#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// What buttons and check boxes share: a caption with an accelerator, and Click, the user's click that fires
/// OnClick. The user's click reaches it only after the focus move it causes (DialogInput).
class QUELT_API TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)

public:
    /// Acts as the user's click does, without a focus move; raises what OnClick raises.
    virtual void Click();

protected:
    /// The handler of OnClick.
    TNotifyEvent FOnClick;

public:
    /// The caption: the control's text, "&" before its accelerator.
    VCL_PUBLISHED(String, Caption, Reads(&Self::GetText), Writes(&Self::SetText), Default(""));
    /// Whether the user can use it.
    VCL_PUBLISHED(bool, Enabled, Reads(&Self::GetEnabled), Writes(&Self::SetEnabled), Default(true));
    /// Whether it is shown.
    VCL_PUBLISHED(bool, Visible, Reads(&Self::GetVisible), Writes(&Self::SetVisible), Default(true));
    /// Fired by a click, the user's or Click's.
    VCL_PUBLISHED(TNotifyEvent, OnClick, Reads(&Self::FOnClick), Writes(&Self::FOnClick));
    /// Fired when the control gets and loses the focus.
    ///@{
    VCL_PUBLISHED(TNotifyEvent, OnEnter, Reads(&Self::FOnEnter), Writes(&Self::FOnEnter));
    VCL_PUBLISHED(TNotifyEvent, OnExit, Reads(&Self::FOnExit), Writes(&Self::FOnExit));
    ///@}
};

/// A push button. The Default button acts on Enter, the Cancel button on Escape; a ModalResult other than mrNone
/// closes the form with it after OnClick.
class QUELT_API TButton : public TButtonControl {
    VCL_CLASS(TButton, TButtonControl)

public:
    /// A push button of the standard button size.
    void Create(TComponent* AOwner) override;
    /// Fires OnClick, then closes the form with ModalResult when that is not
    /// mrNone.
    void Click() override;

    /// The reader and writer of Default.
    ///@{
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool value);
    ///@}
    /// The reader and writer of Cancel.
    ///@{
    bool GetCancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    ///@}
    /// The reader and writer of ModalResult.
    ///@{
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    ///@}

    // The property Default hides the declaration part of that name here.
    /// Whether Enter acts on it when the focused control is no button.
    VCL_PUBLISHED(bool, Default, Reads(&Self::GetDefault), Writes(&Self::SetDefault), vcl::Default(false));
    /// Whether Escape acts on it; a Cancel button acts without taking the focus.
    VCL_PUBLISHED(bool, Cancel, Reads(&Self::GetCancel), Writes(&Self::SetCancel), vcl::Default(false));
    /// The result it closes the form with after OnClick; mrNone closes nothing.
    VCL_PUBLISHED(TModalResult, ModalResult, Reads(&Self::GetModalResult), Writes(&Self::SetModalResult),
                  vcl::Default(mrNone));

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

/// A check box: the user's click turns Checked over, then OnClick fires. A program's write of Checked fires
/// nothing, as a program's text write does not.
class QUELT_API TCheckBox : public TButtonControl {
    VCL_CLASS(TCheckBox, TButtonControl)

public:
    /// A check box of the standard check box size, not ticked.
    void Create(TComponent* AOwner) override;
    /// Turns Checked over, then fires OnClick.
    void Click() override;

    /// The reader and writer of Checked.
    ///@{
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool value);
    ///@}

    /// Whether the box is ticked; a program's write fires nothing.
    VCL_PUBLISHED(bool, Checked, Reads(&Self::GetChecked), Writes(&Self::SetChecked), Default(false));

private:
    bool FChecked = false;
};

}  // namespace vcl
