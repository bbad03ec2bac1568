// The legacy build's number sanitisers: character-level validation of the
// localised text, trimmed from its end until the validator accepts it.

#include "quelt/QueltDataEntry.h"

#include "legacy/NumberValidators.h"

namespace quelt {

String TQueltDataEntry::ChangeTextToInteger() {
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    return legacy::LongestAcceptedInteger(std::move(Result));
}

String TQueltDataEntry::ChangeTextToReal() {
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    return legacy::LongestAcceptedReal(std::move(Result), GetDecChar());
}

}  // namespace quelt
