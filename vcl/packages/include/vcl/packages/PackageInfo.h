#pragma once
// The two records by which a package describes itself to the host: the
// package information (resource PACKAGEINFO) and the package options
// (resource PACKAGEOPTIONS), with their byte codecs.
//
// Both decoders take bytes from a module the host has not vetted yet, so they
// check every count and length against the data before reading and refuse
// anything truncated or inconsistent with an EPackageInfoError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// Package information or options that cannot be read or written.
VCL_DECLARE_EXCEPTION(EPackageInfoError, Exception);

// Bits of PackageInfo::flags.
namespace PackageFlags {
inline constexpr std::uint32_t ModuleTypeMask = 0xC0000000;
inline constexpr std::uint32_t ModuleTypePackage = 0x40000000;
/// The toolchain generation that produced the module; generation 3 left
/// these bits clear, so it has no bit of its own.
///@{
inline constexpr std::uint32_t ProducerMask = 0x0C000000;
inline constexpr std::uint32_t ProducerGeneration3 = 0x00000000;
inline constexpr std::uint32_t ProducerGeneration4 = 0x0C000000;
///@}
/// The package is rebuilt only on explicit request, never implicitly when a
/// unit it contains changes.
inline constexpr std::uint32_t NeverBuild = 0x00000001;
inline constexpr std::uint32_t DesignOnly = 0x00000002;
inline constexpr std::uint32_t RunOnly = 0x00000004;
}  // namespace PackageFlags

// Bits of ContainedUnit::flags.
namespace UnitFlags {
/// The unit that bears the package's name.
inline constexpr std::uint8_t MainUnit = 0x01;
inline constexpr std::uint8_t PackageUnit = 0x02;
}  // namespace UnitFlags

/// A unit a package contains: its UnitFlags and its name.
struct QUELT_API ContainedUnit {
    /// UnitFlags of the unit.
    std::uint8_t flags = 0;
    /// The unit's name.
    std::string name;

    /// Compares flags and name.
    bool operator==(const ContainedUnit&) const = default;
};

/// The package information a package carries (resource PACKAGEINFO): its flags, the packages it requires and the
/// units it contains.
struct QUELT_API PackageInfo {
    /// The package's flags (module kind, producer, usage, never-build).
    std::uint32_t flags = 0;
    // "requires" is a keyword of the language, hence the longer names.
    /// The runtime packages it requires, by name.
    std::vector<std::string> requiredPackages;
    /// The units it contains.
    std::vector<ContainedUnit> containedUnits;

    /// Compares every field.
    bool operator==(const PackageInfo&) const = default;
};

/// The one-byte hash stored before every package and unit name. It lets the
/// host compare names without regard to ASCII case, so it is taken over the
/// name with A-Z lowered: starting from 0, for each byte b,
///     h = rotate-left-by-1(h) XOR b
/// on 8 bits.
QUELT_API std::uint8_t PackageNameHash(std::string_view name);

/// The package information to and from the bytes of its resource. Layout,
/// all integers little-endian:
///   flags            32 bits
///   required count   32 bits, then per package: hash byte, name, zero byte
///   contained count  32 bits, then per unit: flags byte, hash byte, name,
///                    zero byte
/// Names are non-empty and hold no zero byte. The decoder refuses a wrong
/// hash, a missing terminator, a count the remaining data cannot hold and
/// bytes left over after the last unit.
///@{
QUELT_API std::vector<std::uint8_t> EncodePackageInfo(const PackageInfo& info);
QUELT_API PackageInfo DecodePackageInfo(std::span<const std::uint8_t> data);
///@}

/// How a package may be used, as the package editor offers it.
enum class PackageUsage : std::uint8_t { DesignAndRun = 0, DesignOnly = 1, RunOnly = 2 };

// Compiler switches the package editor keeps for the package.
namespace PackageSwitches {
inline constexpr std::uint8_t Optimise = 0x01;
inline constexpr std::uint8_t DebugInfo = 0x02;
inline constexpr std::uint8_t Assertions = 0x04;
inline constexpr std::uint8_t RangeChecks = 0x08;
inline constexpr std::uint8_t OverflowChecks = 0x10;
}  // namespace PackageSwitches

namespace PackageMessages {
inline constexpr std::uint8_t Warnings = 0x01;
inline constexpr std::uint8_t Hints = 0x02;
}  // namespace PackageMessages

/// The fixed-size option block at the start of the options record. Byte by
/// byte: format version, host generation, usage, explicit rebuild (0 or 1),
/// switches, messages, then reserved bytes up to kSize. The reserved bytes are
/// written as zero and must read as zero: a block with more options carries a
/// new format version instead, so an old host never misreads one.
struct QUELT_API PackageOptionBlock {
    /// The block's size in bytes.
    static constexpr std::size_t kSize = 42;
    /// The format version this library writes and reads.
    static constexpr std::uint8_t kFormatVersion = 1;

    /// The host generation the package is built for (4 or 3).
    std::uint8_t hostGeneration = 4;
    /// How the package may be used.
    PackageUsage usage = PackageUsage::DesignAndRun;
    /// Whether the package is rebuilt only on request.
    bool explicitRebuild = false;
    /// PackageSwitches, or-ed together.
    std::uint8_t switches = PackageSwitches::Optimise | PackageSwitches::Assertions;
    /// PackageMessages, or-ed together.
    std::uint8_t messages = PackageMessages::Warnings | PackageMessages::Hints;

    /// Compares every field.
    bool operator==(const PackageOptionBlock&) const = default;
};

/// The option block that matches a package's information flags: generation,
/// usage and rebuild follow the flags, the rest are the editor's defaults.
QUELT_API PackageOptionBlock OptionBlockForFlags(std::uint32_t packageFlags);

/// The host tool's default unit aliases: old unit names of this library
/// mapped to the layer that now holds them.
inline constexpr std::string_view kDefaultUnitAliases =
    "Runtime=rtl;Strings=rtl;Streams=classes;Widgets=controls;Loader=packages";
static_assert(kDefaultUnitAliases.size() == 72);

/// The package options a package carries (resource PACKAGEOPTIONS): its option block, its unit aliases and its
/// description.
struct QUELT_API PackageOptions {
    /// The fixed-size option block.
    PackageOptionBlock block;
    /// The unit aliases, "Old=new" pairs separated by ";".
    std::string unitAliases{kDefaultUnitAliases};
    /// The package's description, as the host shows it.
    std::string description;

    /// Compares every field.
    bool operator==(const PackageOptions&) const = default;
};

/// The package options to and from the bytes of their resource. Layout: the
/// option block, then the unit aliases and the description, each
/// as a one-byte length followed by that many bytes. Either text longer than
/// a length byte can count is refused.
///@{
QUELT_API std::vector<std::uint8_t> EncodePackageOptions(const PackageOptions& options);
QUELT_API PackageOptions DecodePackageOptions(std::span<const std::uint8_t> data);
///@}

}  // namespace vcl
