#pragma once
// What assistive technology hears of a control, in the words a person reads:
// its name (its own caption, else that of the label that leads to it, the
// label whose FocusControl it is, else its Name) and a
// description of what it takes (its data type and bounds in words), all read
// from its published properties, so the window needs no control's class.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vcl {
class TControl;
class TLabel;
}  // namespace vcl

namespace vclqt {

/// The control's caption, else that of the label that leads to it, as shown
/// (without accelerator marks); else the control's Name. `leading` may be
/// nullptr.
std::string AccessibleNameOf(const vcl::TControl& control, const vcl::TLabel* leading);
/// What the control takes, in words ("whole number from 1 to 99"); empty for
/// a control that takes no typed value.
std::string AccessibleDescriptionOf(const vcl::TControl& control);

/// What the control made of the user's edit, in words: "refused: x; 12"
/// when it dropped what the hand typed (the text it keeps after the
/// semicolon; "empty" for none), else "corrected: 99".
std::string CorrectionWords(std::string_view edited, std::string_view kept);
/// What the control made of its text as the focus left it, having beeped:
/// "out of range: 150; 99" (the text left, then the text kept; "empty"
/// for none).
std::string BoundWords(std::string_view left, std::string_view kept);

/// Which label leads to each control of a form: the first in the form's
/// order whose FocusControl it is. Built once from the form's controls and
/// kept as labels turn to other controls or go, so that no control's name
/// asks the whole form.
class LeadingLabels {
public:
    /// Anew from the form's controls, in the form's order.
    void Rebuild(const std::vector<vcl::TControl*>& controls);
    /// The label that leads to the control; nullptr for none.
    const vcl::TLabel* Of(const vcl::TControl& control) const;
    /// Whether the control is a label that leads to a control; and to which.
    const vcl::TControl* TargetOf(const vcl::TControl& label) const;
    /// The label may lead to another control now (or has just been made):
    /// the controls whose leading label changed.
    std::vector<const vcl::TControl*> Relink(const vcl::TLabel& label);
    /// The control goes: the control it led to, which now has no label.
    const vcl::TControl* Forget(const vcl::TControl& control);

private:
    std::unordered_map<const vcl::TControl*, const vcl::TLabel*> byTarget_;
    std::unordered_map<const vcl::TControl*, const vcl::TControl*> byLabel_;
};

}  // namespace vclqt
