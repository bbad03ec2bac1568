// The legacy build's number sanitisers: character-level validation of the
// localised text, trimmed from its end until the validator accepts it.

#include "quelt/QueltDataEntry.h"

#include "legacy/NumberValidators.h"

namespace quelt {

// When localising changes nothing, neither would the write: the text is
// validated where it is shown.

String TQueltDataEntry::ChangeTextToInteger() {
    if (DotToLocalize(TextView()) == String::npos) return legacy::LongestAcceptedInteger(TextView());
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    return legacy::LongestAcceptedInteger(Result);
}

String TQueltDataEntry::ChangeTextToReal() {
    if (DotToLocalize(TextView()) == String::npos) return legacy::LongestAcceptedReal(TextView(), GetDecChar());
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    return legacy::LongestAcceptedReal(Result, GetDecChar());
}

}  // namespace quelt
