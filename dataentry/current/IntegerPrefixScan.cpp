#include "current/IntegerPrefixScan.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const vcl::String kNothingLeft = "0";
}  // namespace

vcl::String LongestAcceptedIntegerPrefixStepByStep(std::string_view text) {
    vcl::String Result(text);
    for (;;) {
        std::int32_t value = 0;
        int code = 0;
        vcl::Val(Result, value, code);
        if (code != 0 && !Result.empty()) Result.pop_back();
        if (Result.empty()) Result = kNothingLeft;
        if (code == 0) return Result;
    }
}

vcl::String LongestAcceptedIntegerPrefix(std::string_view text) {
    std::string_view Result = text;
    std::int32_t value = 0;
    int code = 0;
    vcl::Val(Result, value, code);
    // The whole text converts: it is its own longest accepted part.
    if (code == 0 && !text.empty()) return vcl::String(text);
    // Val names the first character that spoils the number: a character that
    // is no digit where one is needed, or the digit that leaves the range.
    // It spoils every longer leading part just the same, so the steps start
    // just before it and end within three. The largest position an int can
    // name stands for all positions from there on, so it says nothing exact.
    if (code != 0 && code != INT_MAX && static_cast<std::size_t>(code) <= Result.size())
        Result = Result.substr(0, static_cast<std::size_t>(code) - 1);
    return LongestAcceptedIntegerPrefixStepByStep(Result);
}

}  // namespace quelt
