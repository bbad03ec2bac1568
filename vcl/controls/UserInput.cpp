/*
 * Carries out a user's typing, pasting, key presses and picks on a combo box. The state it works
 * on is the box's text, its selection start and length, counted in bytes, and its item index.
 * Typed, pasted and deleted text goes through ReplaceSelection, and Change is called once the
 * box's state is settled. Since a Change handler may disable or release the box, Type asks before
 * each character whether the box still takes input.
 */
#include "vcl/controls/UserInput.h"

#include <array>
#include <utility>

#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {
constexpr std::array<std::pair<std::string_view, EditingKey>, 7> kKeyNames{{
    {"BackSpace", EditingKey::BackSpace},
    {"Delete", EditingKey::Delete},
    {"Home", EditingKey::Home},
    {"End", EditingKey::End},
    {"Left", EditingKey::Left},
    {"Right", EditingKey::Right},
    {"SelectAll", EditingKey::SelectAll},
}};

// The edit portion holds a zero-terminated text: what a user pastes ends at
// its first zero byte, as a clipboard text does, and no key types a zero.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// A keystroke types one character, however many bytes of UTF-8 it takes:
// the lead byte and the continuation bytes after it. A byte that is no
// character's lead goes alone.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    // Plain char may be signed, and a lead byte such as 0xC3 would then compare as negative.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t wanted = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    // A character cut short ends at the last byte that belongs to it: 0xE2 0x82 followed by "A"
    // has length 2, though the lead byte asks for 3. The caller must pass a position inside the
    // text.
    while (length < wanted && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Where the character before `at` begins.
std::size_t PreviousCharacterStart(std::string_view text, std::size_t at) {
    std::size_t start = at;
    while (start > 0) {
        --start;
        // The walk stops at a byte that is no continuation byte, or after four bytes, the longest
        // UTF-8 character. At 0 it does not move.
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80 || at - start == 4) break;
    }
    return start;
}

String FirstCharacter(std::string_view text) {
    return text.empty() ? String() : String(text.substr(0, CharacterLength(text, 0)));
}
}  // namespace

std::optional<EditingKey> EditingKeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name) return key;
    return std::nullopt;
}

bool UserInput::TakesInput(const TCustomComboBox& box) { return box.GetEnabled() && !box.ReleasePending(); }

// A drop-down list has no editable text, so pasting and editing are refused there. Type asks only
// TakesInput, because a typed character selects an item in such a list.
bool UserInput::TakesTypedText(const TCustomComboBox& box) {
    return TakesInput(box) && box.GetStyle() != csDropDownList;
}

// Replaces the selected bytes and puts the caret behind the new text: with "abcdef", start 2,
// length 3 and "X", the text becomes "abXf" and the caret 3. The stored selection may lie beyond
// the text, so it is clamped first. The item index becomes -1, as the text is no longer a picked
// item. The caller calls Change only on true.
bool UserInput::ReplaceSelection(TCustomComboBox& box, std::string_view text) {
    String& buffer = box.TextBuffer();
    auto start = static_cast<std::size_t>(std::clamp(box.FSelStart, 0, box.GetTextLen()));
    auto length = std::min(static_cast<std::size_t>(std::max(box.FSelLength, 0)), buffer.size() - start);
    // An edit that removes nothing and inserts nothing (an empty paste with
    // nothing selected) is none, as a platform's edit line reports none.
    if (length == 0 && text.empty()) return false;
    buffer.replace(start, length, text);
    box.FSelStart = static_cast<int>(start + text.size());
    box.FSelLength = 0;
    box.FItemIndex = -1;
    return true;
}

// Selects the first item that begins with the typed character, ignoring case. The search starts at
// the top each time, so repeating a letter finds the same item again; without a match nothing
// changes.
void UserInput::TypeInList(TCustomComboBox& box, std::string_view typed) {
    const TStrings& items = *box.GetItems();
    const String wanted = LowerCase(FirstCharacter(typed));
    for (int i = 0; i < items.Count(); ++i) {
        const String& item = items[i];
        if (!item.empty() && LowerCase(FirstCharacter(item)) == wanted) {
            box.SelectItem(i);
            box.Change();
            return;
        }
    }
}

void UserInput::Type(TCustomComboBox& box, std::string_view text) {
    OperationGuard typing(box);
    const std::string_view typed = UpToZero(text);
    // Each character is an edit with its own Change, so typing "ab" reports twice, where Paste
    // reports once.
    for (std::size_t at = 0; at < typed.size();) {
        if (!TakesInput(box)) return;
        const std::string_view character = typed.substr(at, CharacterLength(typed, at));
        at += character.size();
        if (box.GetStyle() == csDropDownList) {
            TypeInList(box, character);
            continue;
        }
        if (ReplaceSelection(box, character)) box.Change();
    }
}

void UserInput::Paste(TCustomComboBox& box, std::string_view text) {
    if (!TakesTypedText(box)) return;
    OperationGuard pasting(box);
    if (ReplaceSelection(box, UpToZero(text))) box.Change();
}

void UserInput::Edit(TCustomComboBox& box, std::string_view text) {
    if (!TakesTypedText(box)) return;
    // Selecting the whole text first makes the paste replace it. Empty text on an empty box
    // changes nothing and reports nothing.
    box.FSelStart = 0;
    box.FSelLength = box.GetTextLen();
    Paste(box, text);
}

void UserInput::Key(TCustomComboBox& box, EditingKey key) {
    if (!TakesInput(box)) return;
    const std::string_view text = std::as_const(box).TextBuffer();
    const int length = box.GetTextLen();
    int& caret = box.FSelStart;
    int& selected = box.FSelLength;
    caret = std::clamp(caret, 0, length);
    selected = std::clamp(selected, 0, length - caret);
    // The arrows and the deleting keys go by characters, not bytes.
    const int before = static_cast<int>(PreviousCharacterStart(text, static_cast<std::size_t>(caret)));
    const int after = caret == length ? caret : caret + static_cast<int>(CharacterLength(text, static_cast<std::size_t>(caret)));
    switch (key) {
        case EditingKey::Home:
            caret = 0;
            selected = 0;
            return;
        case EditingKey::End:
            caret = length;
            selected = 0;
            return;
        case EditingKey::Left:
            // With a selection, an arrow only collapses it: for caret 2 and three bytes selected,
            // Left goes to 2 and Right to 5.
            caret = selected ? caret : before;
            selected = 0;
            return;
        case EditingKey::Right:
            caret = selected ? caret + selected : after;
            selected = 0;
            return;
        case EditingKey::SelectAll:
            caret = 0;
            selected = length;
            return;
        case EditingKey::BackSpace:
        case EditingKey::Delete: break;
    }
    if (box.GetStyle() == csDropDownList) return;
    if (selected == 0) {
        // Without a selection the key removes the character before or after
        // the caret, if there is one.
        if (key == EditingKey::BackSpace) {
            if (caret == 0) return;
            // The character is turned into a selection for ReplaceSelection to remove. In "aé",
            // which is three bytes, with the caret at 3, before is 1, so two bytes are selected
            // from 1.
            selected = caret - before;
            caret = before;
        } else {
            if (caret == length) return;
            selected = after - caret;
        }
    }
    // Something is selected by now, so the edit always removes text and Change can follow without
    // a test of the result.
    ReplaceSelection(box, {});
    OperationGuard editing(box);
    box.Change();
}

void UserInput::Pick(TCustomComboBox& box, int index) {
    // A bad index throws even if the box is disabled, since the range is checked first.
    if (index < 0 || index >= box.GetItems()->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!TakesInput(box)) return;
    OperationGuard picking(box);
    box.SelectItem(index);
    box.Change();
}

void UserInput::EditTo(TCustomComboBox& box, std::string_view text, int caret) {
    if (!TakesTypedText(box)) return;
    box.TextBuffer() = UpToZero(text);
    // Clamped after the new text is in place, because the limit is the new length.
    box.FSelStart = std::clamp(caret, 0, box.GetTextLen());
    box.FSelLength = 0;
    box.FItemIndex = -1;
    box.Change();
}

void UserInput::Select(TCustomComboBox& box, int start, int length) {
    if (!box.GetEnabled()) return;
    box.FSelStart = std::clamp(start, 0, box.GetTextLen());
    // The start is settled first, as it limits the length: in five bytes of text, start 3 and
    // length 9 select 2. Change is not called, since the text stays the same.
    box.FSelLength = std::clamp(length, 0, box.GetTextLen() - box.FSelStart);
}

void UserInput::Focus(TForm& form, TWinControl* control) {
    // A control that cannot take the focus is ignored without an exception. Null is let through
    // and leaves the form with no active control.
    if (control && (!control->CanFocus() || control->ReleasePending())) return;
    form.FocusControl(control);
}

}  // namespace vcl
