// What happens when the text changes: the data type's filter.

#include "quelt/QueltDataEntry.h"

#include "vcl/rtl/Beep.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const String kFalseValue = "0";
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
            // Taken only after the sanitiser, whose write-back can change the buffer, and not used
            // once WriteText has replaced the text it looks at.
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
            String shown = ReadText();
            String lower = vcl::LowerCase(shown);
            // Uses the copy made before the selection changes the text. "TRUE" and "1" pass
            // silently, while "abc" selects True with a beep.
            bool accepted = shown == FOutput || lower == "true" || lower == "false";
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

// Depends on the list holding False at index 0 and True at index 1, as SetDataType fills it.
void TQueltDataEntry::SelectBooleanItem() { SetItemIndex(FOutput == kFalseValue ? 0 : 1); }

void TQueltDataEntry::PlaceCaretAtEnd() { SetSelStart(static_cast<int>(TextView().size())); }

// Never refuses a text: whatever is not empty, "0" or "false" becomes "1", and FilterText decides
// whether to beep.
String TQueltDataEntry::ChangeTextToBoolean() {
    if (ReadText().empty()) return "0";
    if (ReadText() == "0") return "0";
    if (vcl::LowerCase(ReadText()) == "false") return "0";
    return "1";
}

}  // namespace quelt
