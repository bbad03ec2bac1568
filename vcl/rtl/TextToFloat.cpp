// Text to real: our own syntax check with the user's decimal character, then
// the C library's conversion, which rounds correctly, on a "C"-locale copy.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>

#include "NearestRounding.h"
#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"
#include "vcl/rtl/CharClasses.h"

namespace vcl {
namespace {

constexpr char kPortableDecimal = '.';
constexpr std::size_t kNoDecimal = std::string_view::npos;


// Where a well-formed real text keeps its decimal character, if it has one.
struct RealSyntax {
    bool wellFormed = false;
    std::size_t decimalAt = kNoDecimal;
};

RealSyntax ScanReal(std::string_view text, char decimal) {
    RealSyntax result;
    std::size_t i = 0;
    auto skipDigits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDecimalDigit(text[i])) ++i;
        return i - start;
    };
    if (i < text.size() && IsSign(text[i])) ++i;
    std::size_t mantissaDigits = skipDigits();
    if (i < text.size() && text[i] == decimal) {
        result.decimalAt = i++;
        mantissaDigits += skipDigits();
    }
    if (mantissaDigits == 0) return result;
    if (i < text.size() && IsExponentMark(text[i])) {
        ++i;
        if (i < text.size() && IsSign(text[i])) ++i;
        if (skipDigits() == 0) return result;
    }
    result.wellFormed = i == text.size();
    return result;
}

locale_t PortableLocale() {
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return handle;
}

}  // namespace

bool TextToFloat(const char* text, Extended& value, TFloatValue kind) {
    if (kind != TFloatValue::fvExtended || text == nullptr) return false;
    const std::string_view source(text);
    const RealSyntax syntax = ScanReal(source, DecimalSeparatorChar());
    if (!syntax.wellFormed) return false;

    std::string portable(source);
    if (syntax.decimalAt != kNoDecimal) portable[syntax.decimalAt] = kPortableDecimal;

    // A correctly rounded value is the nearest one.
    const NearestRoundingScope nearest;
    char* end = nullptr;
    const Extended converted = strtold_l(portable.c_str(), &end, PortableLocale());
    // The syntax is a subset of what the C library reads, so it reads it all;
    // an infinite result is an overflow, a tiny one is simply rounded.
    if (end != portable.c_str() + portable.size() || std::isinf(converted)) return false;
    value = converted;
    return true;
}

Extended StrToFloat(const String& s) {
    Extended value = 0;
    if (!TextToFloat(s.c_str(), value, TFloatValue::fvExtended) || std::strlen(s.c_str()) != s.size())
        throw EConvertError("'" + s + "' is not a valid floating point value");
    return value;
}

}  // namespace vcl
