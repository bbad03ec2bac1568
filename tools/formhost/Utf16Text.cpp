/*
 * Reads little-endian 16-bit units, joins surrogate pairs into single code points and writes each
 * as one to four UTF-8 bytes. AppendUtf8 does not look for surrogates itself, so Utf16LeToUtf8
 * must replace lone ones before calling it.
 */
#include "Utf16Text.h"

namespace formhost {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr unsigned kSurrogateBits = 10;
constexpr unsigned kByteBits = 8;

bool IsHigh(char32_t unit) { return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst; }
bool IsLow(char32_t unit) { return unit >= kLowSurrogateFirst && unit < kSurrogateEnd; }

// The ranges must be tested from the smallest up, which gives the shortest form. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    auto byte = [&](char32_t value) { out += static_cast<char>(static_cast<unsigned char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string Utf16LeToUtf8(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounding down keeps the second byte that unitAt reads inside the data.
    const std::size_t units = data.size() / 2;
    auto unitAt = [&](std::size_t i) -> char32_t {
        return static_cast<char32_t>(data[2 * i] | (data[2 * i + 1] << kByteBits));
    };
    for (std::size_t i = 0; i < units; ++i) {
        char32_t unit = unitAt(i);
        if (unit == 0) break;
        // The bound is tested before the next unit is read. The pair D83D DE00 gives 10000 + F400
        // + 200 = 1F600 (hex), and ++i keeps its second half from being decoded again.
        if (IsHigh(unit) && i + 1 < units && IsLow(unitAt(i + 1))) {
            char32_t low = unitAt(++i);
            AppendUtf8(out, kSupplementaryFirst + ((unit - kHighSurrogateFirst) << kSurrogateBits) +
                                (low - kLowSurrogateFirst));
        } else {
            AppendUtf8(out, IsHigh(unit) || IsLow(unit) ? kReplacement : unit);
        }
    }
    return out;
}

}  // namespace formhost
