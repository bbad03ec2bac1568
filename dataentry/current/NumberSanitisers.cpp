// The current build's number sanitisers: the longest leading part of the
// localised text that the runtime's conversions accept.

#include "quelt/QueltDataEntry.h"

#include "current/IntegerPrefixScan.h"
#include "current/RealCeiling.h"
#include "current/RealPrefixScan.h"

namespace quelt {
namespace {
// Each write-back localises one "." and runs Change, whose sanitiser localises
// the next one a level deeper: a pasted text with a hundred thousand "." would
// nest as deep and overflow the stack. From this depth on, the write-back
// localises every "." left at once. The text and the value come out the same,
// since a number holds one decimal character and any later one ends it; only
// the nested OnChange calls past this depth do not happen.
constexpr int kMaxNestedWriteBacks = 256;
int nestedWriteBacks = 0;  // everything runs on the user-interface thread

class NestedWriteBack {
public:
    NestedWriteBack() { ++nestedWriteBacks; }
    ~NestedWriteBack() { --nestedWriteBacks; }
    NestedWriteBack(const NestedWriteBack&) = delete;
    NestedWriteBack& operator=(const NestedWriteBack&) = delete;
};
}  // namespace

void TQueltDataEntry::WriteLocalizedText(String& Result) {
    if (nestedWriteBacks >= kMaxNestedWriteBacks) {
        char DecimalChar = GetDecChar();
        for (char& c : Result)
            if (c == '.') c = DecimalChar;
    }
    NestedWriteBack nested;
    // Runs Change, nested, when localising changed the text.
    WriteText(Result);
}

String TQueltDataEntry::ChangeTextToInteger() {
    // The write-back runs Change, whose handlers may release the control.
    vcl::OperationGuard sanitising(this);
    String Result = ReadText();
    LocalizeString(Result);
    WriteLocalizedText(Result);
    return LongestAcceptedIntegerPrefix(Result);
}

String TQueltDataEntry::ChangeTextToReal() {
    // The write-back runs Change, whose handlers may release the control.
    vcl::OperationGuard sanitising(this);
    String Result = ReadText();
    LocalizeString(Result);
    WriteLocalizedText(Result);
    return LongestAcceptedRealPrefix(Result, RealCeiling);  // widened exactly
}

}  // namespace quelt
