// The user's decimal character, and number texts between the "." form and
// the locale form.

#include "quelt/QueltDataEntry.h"

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
constexpr char kDot = '.';
}  // namespace

char TQueltDataEntry::GetDecChar() const {
    vcl::LCID SelectedLCID = vcl::GetUserDefaultLCID();
    String AString = vcl::GetLocaleStr(SelectedLCID, vcl::LOCALE_SDECIMAL, ".");
    // A locale that reports an empty separator works as if it reported ".",
    // which is also what the runtime's conversions then read.
    return vcl::DecimalCharOf(AString);
}

std::size_t TQueltDataEntry::DotToLocalize(std::string_view ANumberString) const {
    if (GetDecChar() == kDot) return String::npos;
    return ANumberString.find(kDot);
}

void TQueltDataEntry::LocalizeString(String& ANumberString) const {
    auto DecimalPosition = DotToLocalize(ANumberString);
    if (DecimalPosition != String::npos) ANumberString[DecimalPosition] = GetDecChar();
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
