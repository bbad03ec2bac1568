#pragma once
// Colours. A TColor with the top bit set names one of the system's colours by
// its index in the low byte; any other value is an RGB colour.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/classes/Property.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clWindow = 0x80000005,   // system colour 5
    clBtnFace = 0x8000000F,  // system colour 15
};

/// The name of a colour that has one ("clWindow"), else nothing.
QUELT_API std::optional<std::string> ColorName(TColor color);
/// The colour of a name, else nothing.
QUELT_API std::optional<TColor> ColorFromName(const std::string& name);
/// "clWindow", or "0x" and eight hex digits for a colour without a name.
QUELT_API std::string ColorToText(TColor color);
/// The colour of a text that ColorToText writes (a name, or "0x" and eight hex
/// digits), else nothing.
QUELT_API std::optional<TColor> ColorFromText(std::string_view text);

/// Colour properties: a colour, or the name of one in form files.
template <>
struct QUELT_API PropertyTraits<TColor> {
    /// The kind, and the colour to and from a PropertyValue; FromValue raises EPropertyError
    /// for another kind.
    ///@{
    static constexpr PropertyKind kind = PropertyKind::Color;
    static PropertyValue ToValue(TColor v) { return static_cast<std::int64_t>(v); }
    static TColor FromValue(const PropertyValue& v);
    ///@}
    /// The colours' names, for form files and the designer.
    static const IdentMap identMap;
};

}  // namespace vcl
