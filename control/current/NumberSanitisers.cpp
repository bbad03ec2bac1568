// The current build's number sanitisers: the longest leading part of the
// localised text that the runtime's conversions accept.

#include "control/QueltDataEntry.h"

#include "control/current/RealCeiling.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const String kNothingLeft = "0";
}  // namespace

String TQueltDataEntry::ChangeTextToInteger() {
    String Result = ReadText();
    LocalizeString(Result);
    // Runs Change, nested, when localising changed the text.
    WriteText(Result);
    for (;;) {
        std::int32_t value = 0;
        int code = 0;
        vcl::Val(Result, value, code);
        if (code != 0 && !Result.empty()) Result.pop_back();
        if (Result.empty()) Result = kNothingLeft;
        if (code == 0) return Result;
    }
}

String TQueltDataEntry::ChangeTextToReal() {
    String Result = ReadText();
    LocalizeString(Result);
    WriteText(Result);
    const Extended ceiling = RealCeiling;  // widened exactly
    for (;;) {
        Extended V = 0;
        bool accepted = vcl::TextToFloat(Result.c_str(), V, vcl::TFloatValue::fvExtended);
        if (!accepted && !Result.empty()) Result.pop_back();
        if (Result.empty()) Result = kNothingLeft;
        if (accepted && V > ceiling) {
            accepted = false;
            Result.pop_back();
        }
        if (accepted) return Result;
    }
}

}  // namespace quelt
