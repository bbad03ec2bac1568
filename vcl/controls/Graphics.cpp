/*
 * Converts colours to and from text for the property system, with one table of names behind both
 * directions. Text is either a name from the table or "0x" with eight hexadecimal digits, and what
 * ColorToText writes, ColorFromText reads back. The identifier map serves property values held as
 * 64-bit integers, which are range-checked before they are narrowed to a colour.
 */
#include "vcl/controls/Graphics.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace vcl {
namespace {
// The count in the type must match the entries. If it were too large, the spare pairs would hold
// null names, which ColorFromName would then compare with.
constexpr std::array<std::pair<TColor, const char*>, 18> kColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clWindow, "clWindow"},
    {clBtnFace, "clBtnFace"},
}};
}  // namespace

std::optional<std::string> ColorName(TColor color) {
    for (const auto& [value, name] : kColorNames)
        if (value == color) return name;
    return std::nullopt;
}

std::optional<TColor> ColorFromName(const std::string& name) {
    for (const auto& [value, colorName] : kColorNames)
        if (name == colorName) return value;
    return std::nullopt;
}

std::string ColorToText(TColor color) {
    if (auto name = ColorName(color)) return *name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

std::optional<TColor> ColorFromText(std::string_view text) {
    constexpr std::string_view kHexPrefix = "0x";
    constexpr std::size_t kHexDigits = 8;
    constexpr int kHexBase = 16;
    if (auto named = ColorFromName(std::string(text))) return named;
    // The length must be exactly ten characters: "0x000000FF" gives 255, while "0xFF" is refused.
    if (!text.starts_with(kHexPrefix) || text.size() != kHexPrefix.size() + kHexDigits) return std::nullopt;
    text.remove_prefix(kHexPrefix.size());
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, kHexBase);
    // Parsing stops at the first character that is no digit, so "0x0000000G" leaves the end short
    // of the text and is refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return static_cast<TColor>(value);
}

namespace {
std::optional<std::string> ColorToIdent(std::int64_t value) {
    // The range is checked before the cast, since a larger value cut to 32 bits could pass for a
    // named colour.
    if (value < 0 || value > 0xFFFFFFFF) return std::nullopt;
    return ColorName(static_cast<TColor>(value));
}
std::optional<std::int64_t> IdentToColor(const std::string& ident) {
    if (auto color = ColorFromName(ident)) return static_cast<std::int64_t>(*color);
    return std::nullopt;
}
std::vector<std::string> AllColorIdents() {
    std::vector<std::string> names;
    for (const auto& entry : kColorNames) names.emplace_back(entry.second);
    return names;
}
}  // namespace

const IdentMap PropertyTraits<TColor>::identMap{ColorToIdent, IdentToColor, AllColorIdents};

TColor PropertyTraits<TColor>::FromValue(const PropertyValue& v) {
    const auto* value = std::get_if<std::int64_t>(&v);
    if (!value) throw EPropertyError("Invalid property value: expected a colour");
    // 4294967295 is the last value accepted; -1 and 4294967296 throw instead of wrapping round.
    if (*value < 0 || *value > 0xFFFFFFFF) throw EPropertyError("Colour out of range: " + std::to_string(*value));
    return static_cast<TColor>(*value);
}

}  // namespace vcl
