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
}  // namespace

std::optional<EditingKey> EditingKeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name) return key;
    return std::nullopt;
}

bool UserInput::TakesInput(const TCustomComboBox& box) { return box.GetEnabled() && !box.ReleasePending(); }

bool UserInput::TakesTypedText(const TCustomComboBox& box) {
    return TakesInput(box) && box.GetStyle() != csDropDownList;
}

void UserInput::ReplaceSelection(TCustomComboBox& box, std::string_view text) {
    String& buffer = box.TextBuffer();
    auto start = static_cast<std::size_t>(std::clamp(box.FSelStart, 0, box.GetTextLen()));
    auto length = std::min(static_cast<std::size_t>(std::max(box.FSelLength, 0)), buffer.size() - start);
    buffer.replace(start, length, text);
    box.FSelStart = static_cast<int>(start + text.size());
    box.FSelLength = 0;
    box.FItemIndex = -1;
}

void UserInput::TypeInList(TCustomComboBox& box, char typed) {
    const TStrings& items = *box.GetItems();
    for (int i = 0; i < items.Count(); ++i) {
        const String& item = items[i];
        if (!item.empty() && LowerCase(item.substr(0, 1)) == LowerCase(String(1, typed))) {
            box.SelectItem(i);
            box.Change();
            return;
        }
    }
}

void UserInput::Type(TCustomComboBox& box, std::string_view text) {
    OperationGuard typing(box);
    for (char c : UpToZero(text)) {
        if (!TakesInput(box)) return;
        if (box.GetStyle() == csDropDownList) {
            TypeInList(box, c);
            continue;
        }
        ReplaceSelection(box, std::string_view(&c, 1));
        box.Change();
    }
}

void UserInput::Paste(TCustomComboBox& box, std::string_view text) {
    if (!TakesTypedText(box)) return;
    OperationGuard pasting(box);
    ReplaceSelection(box, UpToZero(text));
    box.Change();
}

void UserInput::Edit(TCustomComboBox& box, std::string_view text) {
    if (!TakesTypedText(box)) return;
    box.FSelStart = 0;
    box.FSelLength = box.GetTextLen();
    Paste(box, text);
}

void UserInput::Key(TCustomComboBox& box, EditingKey key) {
    if (!TakesInput(box)) return;
    const int length = box.GetTextLen();
    int& caret = box.FSelStart;
    int& selected = box.FSelLength;
    caret = std::clamp(caret, 0, length);
    selected = std::clamp(selected, 0, length - caret);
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
            caret = selected ? caret : std::max(caret - 1, 0);
            selected = 0;
            return;
        case EditingKey::Right:
            caret = selected ? caret + selected : std::min(caret + 1, length);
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
            --caret;
        } else if (caret == length) {
            return;
        }
        selected = 1;
    }
    ReplaceSelection(box, {});
    OperationGuard editing(box);
    box.Change();
}

void UserInput::Pick(TCustomComboBox& box, int index) {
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
    box.FSelStart = std::clamp(caret, 0, box.GetTextLen());
    box.FSelLength = 0;
    box.FItemIndex = -1;
    box.Change();
}

void UserInput::Select(TCustomComboBox& box, int start, int length) {
    if (!box.GetEnabled()) return;
    box.FSelStart = std::clamp(start, 0, box.GetTextLen());
    box.FSelLength = std::clamp(length, 0, box.GetTextLen() - box.FSelStart);
}

void UserInput::Focus(TForm& form, TWinControl* control) {
    if (control && (!control->CanFocus() || control->ReleasePending())) return;
    form.FocusControl(control);
}

}  // namespace vcl
