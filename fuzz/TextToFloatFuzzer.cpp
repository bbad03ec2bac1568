// The runtime's real conversion against the C library's strtold in the "C"
// locale: where both read the same syntax they must give the same 80-bit
// value, and the runtime accepts exactly its own syntax with a finite value.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"
#include "vcl/rtl/CharClasses.h"

namespace {
using vcl::IsDecimalDigit;


// The runtime's syntax: sign, digits with at most one ".", at least one
// digit, then optionally E or e, a sign and at least one digit.
bool InRuntimeSyntax(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

bool SameExtended(long double a, long double b) {
    // The ten bytes of the x87 format; the rest of the storage is padding.
    return std::memcmp(&a, &b, 10) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    vcl::SetUserDecimalSeparator(".");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The conversion reads a zero-terminated string, as the control hands it.
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    vcl::Extended value = 0;
    const bool accepted = vcl::TextToFloat(text.c_str(), value, vcl::TFloatValue::fvExtended);

    const bool syntax = InRuntimeSyntax(text);
    if (!syntax) {
        if (accepted) std::abort();
        return 0;
    }
    char* end = nullptr;
    const long double expected = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) std::abort();  // strtold reads all of the runtime's syntax
    if (accepted != std::isfinite(expected)) std::abort();
    if (accepted && !SameExtended(value, expected)) std::abort();
    return 0;
}
