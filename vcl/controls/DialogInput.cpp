#include "vcl/controls/DialogInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "vcl/controls/Accelerator.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Label.h"

namespace vcl {
namespace {
constexpr std::array<std::pair<std::string_view, DialogKey>, 4> kKeyNames{{
    {"Enter", DialogKey::Enter},
    {"Escape", DialogKey::Escape},
    {"Tab", DialogKey::Tab},
    {"ShiftTab", DialogKey::ShiftTab},
}};

bool Acts(const TControl& control) {
    return control.Showing() && control.EnabledWithParents() && !control.ReleasePending();
}

// Returns the first match in the form's component order. A match that cannot act is skipped, so a
// disabled default button lets a later default button answer Enter.
template <class Chosen>
TControl* FindButton(const TForm& form, Chosen chosen) {
    for (TComponent* owned : form.Components()) {
        auto* button = dynamic_cast<TButton*>(owned);
        if (button && chosen(*button) && Acts(*button)) return button;
    }
    return nullptr;
}

void AddTabStops(const TWinControl& parent, std::vector<TWinControl*>& sequence) {
    for (TWinControl* child : parent.TabList()) {
        if (!child->Showing() || !child->EnabledWithParents()) continue;
        // A control that is no tab stop is still searched for stops inside it, while a hidden or
        // disabled one was skipped with its whole subtree. A container that is a stop comes before
        // its children.
        if (child->GetTabStop()) sequence.push_back(child);
        AddTabStops(*child, sequence);
    }
}

void MoveInTabOrder(TForm& form, bool backward) {
    std::vector<TWinControl*> sequence = DialogInput::TabSequence(form);
    if (sequence.empty()) return;
    auto at = std::find(sequence.begin(), sequence.end(), form.GetActiveControl());
    auto count = static_cast<std::ptrdiff_t>(sequence.size());
    std::ptrdiff_t index = at - sequence.begin();
    if (at == sequence.end()) index = backward ? 0 : -1;  // from outside the sequence: its first or last
    // The added count keeps the remainder from being negative: of three stops, going back from 0
    // gives (-1 % 3 + 3) % 3 = 2, and going forward from 2 gives 0.
    std::ptrdiff_t next = ((backward ? index - 1 : index + 1) % count + count) % count;
    form.FocusControl(sequence[static_cast<std::size_t>(next)]);
}
}  // namespace

std::optional<DialogKey> DialogKeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name) return key;
    return std::nullopt;
}

void DialogInput::Click(TControl& control) {
    if (!Acts(control)) return;
    OperationGuard clicked(control);
    auto* button = dynamic_cast<TButton*>(&control);
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    TForm* form = OwningForm(control);
    // A cancel button is clicked without taking the focus, so the exit check of the focused
    // control cannot hold up a cancel.
    bool movesFocus = windowed && windowed->TakesFocusOnClick() && !(button && button->GetCancel());
    if (form && movesFocus) {
        form->FocusControl(windowed);
        // The focus stayed where it was (an exit check kept it), or the
        // control went meanwhile: the click does not happen.
        if (form->GetActiveControl() != windowed || control.ReleasePending()) return;
    }
    if (auto* clickable = dynamic_cast<TButtonControl*>(&control)) clickable->Click();
}

void DialogInput::Key(TForm& form, DialogKey key) {
    OperationGuard pressed(form);
    switch (key) {
        case DialogKey::Enter: {
            TWinControl* focused = form.GetActiveControl();
            TControl* target = dynamic_cast<TButton*>(focused) ? focused : DefaultButton(form);
            if (target) Click(*target);
            return;
        }
        case DialogKey::Escape:
            // Escape dismisses what the user began, with the dialog or without.
            if (TControl* cancel = CancelButton(form))
                Click(*cancel);
            else
                ApplyDialogDataRule(form, mrCancel);
            return;
        case DialogKey::Tab: MoveInTabOrder(form, false); return;
        case DialogKey::ShiftTab: MoveInTabOrder(form, true); return;
    }
}

bool DialogInput::Accelerator(TForm& form, char letter) {
    OperationGuard pressed(form);
    for (TComponent* owned : form.Components()) {
        auto* control = dynamic_cast<TControl*>(owned);
        if (!control || !Acts(*control) || !IsAcceleratorOf(letter, control->TextView())) continue;
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            TWinControl* target = label->GetFocusControl();
            // The letter counts as handled even when the label has no target or the target cannot
            // take the focus, so the search does not go on to a later control with the same
            // letter.
            if (target && target->CanFocus()) form.FocusControl(target);
            return true;
        }
        if (dynamic_cast<TButtonControl*>(control)) {
            Click(*control);
            return true;
        }
    }
    return false;
}

TControl* DialogInput::DefaultButton(const TForm& form) {
    return FindButton(form, [](const TButton& button) { return button.GetDefault(); });
}

TControl* DialogInput::CancelButton(const TForm& form) {
    return FindButton(form, [](const TButton& button) { return button.GetCancel(); });
}

std::vector<TWinControl*> DialogInput::TabSequence(const TForm& form) {
    std::vector<TWinControl*> sequence;
    AddTabStops(form, sequence);
    return sequence;
}

}  // namespace vcl
