// The box's rules where a field adds to them: an empty bound box is NULL and
// is not corrected, a text holds at most MaxLength characters, a required
// field's box is not left empty, and what was refused about the field stays
// with the box.

#include <utility>

#include "FieldLink.h"
#include "vcl/rtl/Beep.h"

namespace quelt {
namespace {
// The characters of a UTF-8 text; the byte where character `count` begins.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}
std::size_t ByteOfCharacter(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return i;
    return text.size();
}
}  // namespace

bool TQueltDBDataEntry::KeepsEmptyText() const { return Field() && TextView().empty(); }

#if VCL_GENERATION >= 4
void TQueltDBDataEntry::TextChanged() {
#else
void TQueltDBDataEntry::TextChanged(TObject* Sender) {
#endif
    // Taken at once: a handler's write during this change is filtered anew.
    const bool keptWhole = std::exchange(FShowsKeptText, false);
    if (!FShowing) UserTyped();
    if (KeepsEmptyText()) {
        // NULL: nothing to correct, and no value to keep.
        FOutput.clear();
        Update();
        return;
    }
    CutToMaxLength();
    // The field's own value, which the filter would keep as it is.
    if (keptWhole) {
        KeepAdmittedText();
        return;
    }
#if VCL_GENERATION >= 4
    Inherited::TextChanged();
#else
    Inherited::TextChanged(Sender);
#endif
}

// The user (or the program) changed the text: the record goes into its edit
// state, and what was refused before is the past.
void TQueltDBDataEntry::UserTyped() {
    if (FLink->Active() && !FLink->Editing()) {
        FTalkingToField = true;
        try {
            FLink->Edit();
        } catch (const vcl::EDatabaseError& error) {
            // A record that cannot be edited keeps its value on screen; the
            // user's input never raises.
            FTalkingToField = false;
            vcl::Beep();
            SetFieldError(error.Message());
            ShowFieldValue(*Field());
            return;
        }
        FTalkingToField = false;
    }
    FTyped = true;
    SetFieldError({});
    SetNullState(KeepsEmptyText());
}

void TQueltDBDataEntry::CutToMaxLength() {
    if (FMaxLength <= 0 || (FDataType != dtString && FDataType != dtCustom)) return;
    // A character takes at least a byte: a text no longer in bytes is
    // counted without reading it.
    const std::string_view shown = TextView();
    if (shown.size() <= static_cast<std::size_t>(FMaxLength) ||
        CharacterCount(shown) <= static_cast<std::size_t>(FMaxLength))
        return;
    const String text = GetText();
    FShowing = true;
    Text = text.substr(0, ByteOfCharacter(text, static_cast<std::size_t>(FMaxLength)));
    FShowing = false;
    vcl::Beep();
    SetSelStart(static_cast<int>(GetText().size()));
}

#if VCL_GENERATION >= 4
void TQueltDBDataEntry::CheckRange() {
    // The field's own value is shown as it is; NULL has no bounds to break.
    if (FShowing || KeepsEmptyText()) return;
    Inherited::CheckRange();
}
#else
void TQueltDBDataEntry::CheckRange(TObject* Sender) {
    if (FShowing || KeepsEmptyText()) return;
    Inherited::CheckRange(Sender);
}
#endif

bool TQueltDBDataEntry::RequiredMissing() { return FRequired && KeepsEmptyText() && FLink->Editing(); }

void TQueltDBDataEntry::DoExit() {
    if (RequiredMissing()) {
        SetFieldError(vcl::RequiredValueError(GetDataField()).Message());
        vcl::Beep();
        AskFocusBack();
    }
    Inherited::DoExit();
    // What the user typed is the field's as soon as the box is left, so that
    // the record holds it before any post.
    if (FTyped && FFieldError.empty()) {
        try {
            WriteToField();
        } catch (const vcl::EDatabaseError&) {
            // WriteToField has given the box the message and the focus.
        }
    }
}

void TQueltDBDataEntry::PostRefused(const String& message) {
    SetFieldError(message);
    AskFocusBack();
}

void TQueltDBDataEntry::AskFocusBack() {
    if (CanFocus()) SetFocus();
}

}  // namespace quelt
