#pragma once
// The VERSION resource: a version-information block with a fixed part, one
// string table for US English in code page 1252 and the matching
// translation entry.

#include <array>
#include <cstdint>
#include <string>

#include "ByteWriter.h"

namespace quelt::rescomp {

struct FourPartVersion {
    std::array<std::uint16_t, 4> parts{};

    // "1.0.0.0"; throws std::invalid_argument for anything else.
    static FourPartVersion Parse(const std::string& text);
    std::string ToString() const;
};

// File and product version are both `version`; FileVersion and
// ProductVersion carry it as text, the other standard strings are empty.
Bytes EncodeVersionBlock(const FourPartVersion& version);

}  // namespace quelt::rescomp
