// The current build's number sanitisers: the longest leading part of the
// localised text that the runtime's conversions accept.

#include "control/QueltDataEntry.h"

#include "control/current/IntegerPrefixScan.h"
#include "control/current/RealCeiling.h"
#include "control/current/RealPrefixScan.h"

namespace quelt {

String TQueltDataEntry::ChangeTextToInteger() {
    String Result = ReadText();
    LocalizeString(Result);
    // Runs Change, nested, when localising changed the text.
    WriteText(Result);
    return LongestAcceptedIntegerPrefix(Result);
}

String TQueltDataEntry::ChangeTextToReal() {
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    return LongestAcceptedRealPrefix(Result, RealCeiling);  // widened exactly
}

}  // namespace quelt
