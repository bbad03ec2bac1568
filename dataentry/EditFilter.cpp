// What happens when the text changes: the data type's filter.

#include "quelt/QueltDataEntry.h"

#include "vcl/rtl/Beep.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const String kFalseValue = "0";

// Whether LowerCase(text) == lower, read in place: LowerCase maps A to Z
// and nothing else.
bool LowersTo(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}
}  // namespace

// Can run nested: a number sanitiser called by FilterText runs it again after writing localised
// text back.
void TQueltDataEntry::Change() {
    RunTextChanged();
    Inherited::Change();
}

void TQueltDataEntry::FilterText() {
    switch (FDataType) {
        case dtCustom:
        case dtString: FOutput = ReadText(); break;
        case dtInteger:
        case dtReal: {
            FOutput = FDataType == dtInteger ? ChangeTextToInteger() : ChangeTextToReal();
            const std::string_view shown = TextView();
            if (shown != FOutput && !KeepsRefusedText(shown)) {
                WriteText(FOutput);
                vcl::Beep();
                PlaceCaretAtEnd();
            }
            break;
        }
        case dtBoolean: {
            FOutput = ChangeTextToBoolean();
            const std::string_view shown = TextView();
            const bool accepted = shown == FOutput || LowersTo(shown, "true") || LowersTo(shown, "false");
            SelectBooleanItem();
            if (!accepted) {
                vcl::Beep();
                PlaceCaretAtEnd();
            }
            break;
        }
    }
    Update();
}

// The numbers' filter keeps a text it admits whole and writes nothing back,
// so what it leaves is the text as the value; the Boolean filter and the
// text types' only read the text, so they run as they are.
void TQueltDataEntry::KeepAdmittedText() {
    if (!IsNumeric()) {
        FilterText();
        return;
    }
    FOutput = TextView();
    Update();
}

// Told to the platform even when the item is selected already: the host's
// trace of platform calls shows every selection the filter makes.
void TQueltDataEntry::SelectBooleanItem() { SetItemIndex(FOutput == kFalseValue ? 0 : 1); }

void TQueltDataEntry::PlaceCaretAtEnd() { SetSelStart(static_cast<int>(TextView().size())); }

String TQueltDataEntry::ChangeTextToBoolean() {
    const std::string_view shown = TextView();
    if (shown.empty() || shown == "0" || LowersTo(shown, "false")) return "0";
    return "1";
}

}  // namespace quelt
