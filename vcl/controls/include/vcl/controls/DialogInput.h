#pragma once
// The user's hand on a dialog: clicks, Enter, Escape, Tab and Alt with a
// letter, where the box meets the buttons.
//
// Every click and key that moves the focus moves it by the form's ordinary
// focus move, so the control that had the focus runs its exit checks first,
// and what the user did takes effect only if the focus arrived:
// - a click on a control moves the focus to it first and does not happen if
//   the focus stays where it was (no OnClick, no modal result);
// - Enter clicks the focused button, or else the form's Default button, the
//   same way: the focus moves to it first;
// - a Cancel button (clicked, or by Escape) acts without taking the focus:
//   no exit check runs; Escape without one dismisses the edits of the
//   form's data (the dialog data rule, see Form.h);
// - Alt and a label's accelerator move the focus to the label's focus
//   control; Alt and a button's accelerator click it;
// - Tab and Shift+Tab go through the tab order of each parent, containers
//   in their own place, past controls that are hidden, disabled or not tab
//   stops.

#include <optional>
#include <string_view>

#include "vcl/controls/Form.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The keys that a form itself handles: Enter and Escape for its Default and Cancel buttons, Tab and Shift+Tab to
/// move the focus.
enum class DialogKey { Enter, Escape, Tab, ShiftTab };

/// The key of a name ("Enter"), or nothing.
QUELT_API std::optional<DialogKey> DialogKeyFromName(std::string_view name);

/// The user's clicks and dialog keys on a form's controls, each with the focus move a user's would cause. It holds
/// nothing; each call acts on the form given, on the form's thread, and raises whatever the handlers it fires
/// raise (a click fires OnClick after the focus move; a move fires OnExit and OnEnter).
class QUELT_API DialogInput {
public:
    /// A click on the control; one that is hidden or disabled takes none.
    static void Click(TControl& control);
    /// A key pressed while the form is the active window.
    static void Key(TForm& form, DialogKey key);
    /// Alt and a letter; returns whether a control of the form took it.
    static bool Accelerator(TForm& form, char letter);

    /// The form's Default or Cancel button that can act, or nullptr.
    ///@{
    static TControl* DefaultButton(const TForm& form);
    static TControl* CancelButton(const TForm& form);
    ///@}
    /// The controls Tab goes through, in its order.
    static std::vector<TWinControl*> TabSequence(const TForm& form);
};

}  // namespace vcl
