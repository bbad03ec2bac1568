// The legacy build has no text accessors of its own: it reads and writes the
// text through the platform's, and a write runs no Change.

#include "quelt/QueltDataEntry.h"

namespace quelt {

String TQueltDataEntry::ReadText() const { return vcl::TControl::GetText(); }

void TQueltDataEntry::WriteText(const String& text) { vcl::TControl::SetText(text); }

// No text that the validator refuses stays on screen; which partial numbers
// survive is the validator's decision.
bool TQueltDataEntry::KeepsRefusedText(std::string_view) const { return false; }

void TQueltDataEntry::TextChanged(TObject*) { FilterText(); }

void TQueltDataEntry::CheckRange(TObject*) { CheckRangePass(); }

void TQueltDataEntry::RunTextChanged() { TextChanged(this); }

void TQueltDataEntry::RunCheckRange() { CheckRange(this); }

}  // namespace quelt
