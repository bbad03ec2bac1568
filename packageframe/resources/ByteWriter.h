#pragma once
// Appends the little-endian integers and UTF-16 texts that the resource
// formats are made of.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quelt::rescomp {

using Bytes = std::vector<std::uint8_t>;

inline void AppendUint8(Bytes& out, std::uint8_t value) { out.push_back(value); }

inline void AppendUint16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(value >> 8U));
}

inline void AppendUint32(Bytes& out, std::uint32_t value) {
    AppendUint16(out, static_cast<std::uint16_t>(value & 0xFFFFU));
    AppendUint16(out, static_cast<std::uint16_t>(value >> 16U));
}

inline void AppendInt32(Bytes& out, std::int32_t value) { AppendUint32(out, static_cast<std::uint32_t>(value)); }

// The resource texts are ASCII, so each byte is one UTF-16 code unit.
inline void AppendUtf16z(Bytes& out, std::string_view text) {
    for (const char c : text) {
        AppendUint16(out, static_cast<std::uint8_t>(c));
    }
    AppendUint16(out, 0);
}

inline void PadTo32Bits(Bytes& out) {
    constexpr std::size_t kAlignment = 4;
    while (out.size() % kAlignment != 0) {
        out.push_back(0);
    }
}

}  // namespace quelt::rescomp
