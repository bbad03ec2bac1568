// Strings and integer conversions. The real conversions live beside this
// file: TextToFloat.cpp, FloatToStr.cpp and Round.cpp.

#include "vcl/rtl/SysUtils.h"

#include <climits>
#include <cstddef>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/CharClasses.h"

namespace vcl {
namespace {

constexpr int kValSucceeded = 0;
constexpr std::int64_t kLargestPositive = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLargestNegativeMagnitude = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());

// The 1-based position of the character at `index`; a text longer than an
// int can count reports the last position an int can name.
int PositionOf(std::size_t index) {
    return index < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(index + 1) : INT_MAX;
}

}  // namespace

String LowerCase(const String& s) {
    constexpr char kCaseOffset = 'a' - 'A';
    String result = s;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + kCaseOffset);
    }
    return result;
}

String UpperCase(const String& s) {
    constexpr char kCaseOffset = 'a' - 'A';
    String result = s;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - kCaseOffset);
    }
    return result;
}

void Val(std::string_view s, std::int32_t& value, int& code) {
    std::size_t index = 0;
    bool negative = false;
    if (index < s.size() && (s[index] == '+' || s[index] == '-')) {
        negative = s[index] == '-';
        ++index;
    }
    // A text without digits ends too early: the spoiling position is past it.
    if (index == s.size()) {
        code = PositionOf(index);
        return;
    }
    const std::int64_t limit = negative ? kLargestNegativeMagnitude : kLargestPositive;
    std::int64_t magnitude = 0;
    for (; index < s.size(); ++index) {
        if (!IsDecimalDigit(s[index])) {
            code = PositionOf(index);
            return;
        }
        magnitude = magnitude * 10 + (s[index] - '0');
        // The first digit that leaves the range is the one that spoils it;
        // stopping here also keeps the accumulator far from overflowing.
        if (magnitude > limit) {
            code = PositionOf(index);
            return;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    code = kValSucceeded;
}

std::int32_t StrToInt(const String& s) {
    std::int32_t value = 0;
    int code = 0;
    Val(s, value, code);
    if (code != kValSucceeded) throw EConvertError("'" + s + "' is not a valid integer value");
    return value;
}

String IntToStr(std::int32_t value) { return std::to_string(value); }

String IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace vcl
