// The user's decimal character, and number texts between the "." form and
// the locale form.

#include "quelt/QueltDataEntry.h"

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
constexpr char kDot = '.';
}  // namespace

// The user's locale's separator reduced to the one decimal byte, as the
// runtime's conversions read it; a locale that reports an empty separator
// works as if it reported ".".
char TQueltDataEntry::GetDecChar() const { return vcl::DecimalSeparatorChar(); }

// A text without "." has nothing to localise whatever the locale says, so
// the locale is asked only for a text that has one.
std::size_t TQueltDataEntry::DotToLocalize(std::string_view ANumberString) const {
    const std::size_t DotPosition = ANumberString.find(kDot);
    if (DotPosition == String::npos || GetDecChar() == kDot) return String::npos;
    return DotPosition;
}

void TQueltDataEntry::LocalizeString(String& ANumberString) const {
    const std::size_t DotPosition = ANumberString.find(kDot);
    if (DotPosition == String::npos) return;
    const char DecimalChar = GetDecChar();
    if (DecimalChar != kDot) ANumberString[DotPosition] = DecimalChar;
}

Extended TQueltDataEntry::LocalStrToFloat(const String& S) const {
    String AString = S;
    LocalizeString(AString);
    return vcl::StrToFloat(AString);
}

String TQueltDataEntry::ReadOutput() const {
    String Result = ReadText();
    if (IsNumeric()) {
        char DecimalChar = GetDecChar();
        if (DecimalChar != kDot) {
            auto DecimalPosition = Result.find(DecimalChar);
            if (DecimalPosition != String::npos) Result[DecimalPosition] = kDot;
        }
    }
    return Result;
}

}  // namespace quelt
