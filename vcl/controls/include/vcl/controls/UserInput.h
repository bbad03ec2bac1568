#pragma once
// The user's hand on the controls: what a host program drives when it plays
// a user's keystrokes, pastes, editing keys, item picks and focus moves.
//
// Each edit changes the edit portion at the caret, as a user's typing does
// (a selection is replaced), and then the host calls the control's Change;
// an edit that removes nothing and inserts nothing calls nothing. A keystroke is one
// character, however many bytes of UTF-8 it takes. A drop-down list takes
// no typed text: a keystroke selects the first item that begins with the
// typed character, ignoring case. A disabled control
// takes no input at all, nor does one that has been released while its
// operation runs (the rest of a typed text goes nowhere).

#include <string_view>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

enum class EditingKey { BackSpace, Delete, Home, End, Left, Right, SelectAll };

/// The key of a name ("BackSpace"), or nothing.
QUELT_API std::optional<EditingKey> EditingKeyFromName(std::string_view name);

/// The user's hand on the controls: keystrokes, pastes, editing keys, item picks and focus moves, each as the user
/// would make it, so that the control sees the same calls as under a real user.
class QUELT_API UserInput {
public:
    /// One keystroke per character (not per byte).
    static void Type(TCustomComboBox& box, std::string_view text);
    /// One edit: the text replaces the selection or goes in at the caret.
    static void Paste(TCustomComboBox& box, std::string_view text);
    /// Select all, then paste: one edit.
    static void Edit(TCustomComboBox& box, std::string_view text);
    /// An editing key: BackSpace and Delete remove the selection or one
    /// character, Home, End and the arrows move the caret by characters,
    /// SelectAll selects the whole text.
    static void Key(TCustomComboBox& box, EditingKey key);
    /// Picks list item `index`; raises EListError outside the list.
    static void Pick(TCustomComboBox& box, int index);

    /// An edit as a text widget reports it: the whole text after the edit and
    /// the caret after it. One edit, as a paste is.
    static void EditTo(TCustomComboBox& box, std::string_view text, int caret);
    /// The user moved the caret or the selection; no edit.
    static void Select(TCustomComboBox& box, int start, int length);

    /// Moves the focus to the control, or (nullptr) to the form itself.
    static void Focus(TForm& form, TWinControl* control);

private:
    // False when it removes nothing and inserts nothing.
    static bool ReplaceSelection(TCustomComboBox& box, std::string_view text);
    static void TypeInList(TCustomComboBox& box, std::string_view typed);
    static bool TakesInput(const TCustomComboBox& box);
    static bool TakesTypedText(const TCustomComboBox& box);
};

}  // namespace vcl
