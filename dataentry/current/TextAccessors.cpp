// The current build reads and writes its text through accessors of its own:
// a write that changes the text runs Change at once, nested.

#include "quelt/QueltDataEntry.h"

namespace quelt {

String TQueltDataEntry::GetText() const { return String(TextView()); }

// Compared in place, and moved into the buffer: a long text handed over is
// never copied.
void TQueltDataEntry::SetText(String Value) {
    if (TextView() == Value) return;
    SetTextBuf(std::move(Value));
    Change();
}

String TQueltDataEntry::ReadText() const { return GetText(); }

void TQueltDataEntry::WriteText(const String& text) { SetText(text); }

// A user may begin a negative number with its sign.
bool TQueltDataEntry::KeepsRefusedText(std::string_view text) const { return text == "-"; }

void TQueltDataEntry::TextChanged() { FilterText(); }

void TQueltDataEntry::CheckRange() { CheckRangePass(); }

void TQueltDataEntry::RunTextChanged() { TextChanged(); }

void TQueltDataEntry::RunCheckRange() { CheckRange(); }

}  // namespace quelt
