/*
 * Turns package information and package options into byte records and back. An information record
 * holds flags, a counted list of required packages and a counted list of units, each name led by
 * its hash and ended by a zero; an options record is a fixed block followed by two length-prefixed
 * strings. The encoders append fields to a vector, and the decoders take them in the same order
 * through one Reader, which raises EPackageInfoError on malformed data and on leftover bytes. An
 * encoder and its decoder must therefore change together.
 */
#include "vcl/packages/PackageInfo.h"

#include <algorithm>
#include <limits>

// This file is also compiled into the resource generator, a host tool that
// links no part of the library, so it uses nothing of the library beyond the
// header-only exception classes.

namespace vcl {
namespace {

constexpr unsigned kBitsPerByte = 8;
constexpr std::size_t kCountSize = 4;
// A short string stores its length in one byte, so 255 is the most it can hold.
constexpr std::size_t kLengthLimit = std::numeric_limits<std::uint8_t>::max();
// The least a name entry can take: its hash byte, one character, the zero.
constexpr std::size_t kSmallestRequiredEntry = 3;
// A unit entry adds its flags byte.
constexpr std::size_t kSmallestContainedEntry = 4;

std::uint8_t LowerAscii(std::uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<std::uint8_t>(byte - 'A' + 'a') : byte;
}

// The shift works on a wider int, and the cast drops the bit that was carried out: 0x81 becomes
// 0x102, joined with 1, and ends as 0x03.
std::uint8_t RotateLeftByOne(std::uint8_t value) {
    return static_cast<std::uint8_t>((value << 1) | (value >> (kBitsPerByte - 1)));
}

// Low byte first, whatever the byte order of the machine: 0x01020304 is written as 04 03 02 01.
// Reader::Uint32 undoes this.
void AppendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (unsigned i = 0; i < kCountSize; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (i * kBitsPerByte)));
    }
}

void AppendCount(std::vector<std::uint8_t>& out, std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw EPackageInfoError("Too many entries for the package information");
    }
    AppendUint32(out, static_cast<std::uint32_t>(count));
}

void AppendName(std::vector<std::uint8_t>& out, std::string_view name) {
    // Such a name could not be read back: HashedName refuses an empty one and would end the name
    // at the first zero byte, leaving the rest to be taken for the next field.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        throw EPackageInfoError("Package information names must be non-empty and hold no zero byte: \"" +
                                std::string(name) + "\"");
    }
    out.push_back(PackageNameHash(name));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

// No terminating zero is written, and an empty text is valid: it takes a single length byte of 0.
void AppendShortString(std::vector<std::uint8_t>& out, std::string_view text, std::string_view what) {
    if (text.size() > kLengthLimit) {
        throw EPackageInfoError("The package " + std::string(what) + " is longer than " + std::to_string(kLengthLimit) +
                                " characters");
    }
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Reads the records front to back; every read checks the bytes left first.
class Reader {
public:
    Reader(std::span<const std::uint8_t> data, std::string_view record) : data_(data), record_(record) {}

    // This cannot wrap below zero, because position_ moves only after Need has passed or a
    // terminator has been found.
    std::size_t Remaining() const { return data_.size() - position_; }

    // The byte reported is where the reader stands, not always where the bad field began; for a
    // wrong hash it is the first character of the name.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EPackageInfoError("Malformed " + std::string(record_) + " at byte " + std::to_string(position_) + ": " +
                                what);
    }

    void Need(std::size_t size, std::string_view what) const {
        if (Remaining() < size) {
            Fail("truncated " + std::string(what));
        }
    }

    std::uint8_t Byte(std::string_view what) {
        Need(1, what);
        return data_[position_++];
    }

    std::uint32_t Uint32(std::string_view what) {
        Need(kCountSize, what);
        std::uint32_t value = 0;
        for (unsigned i = 0; i < kCountSize; ++i) {
            // The cast comes before the shift because a plain byte would be promoted to signed
            // int, and the last one, shifted by 24, could reach the sign bit.
            value |= static_cast<std::uint32_t>(data_[position_++]) << (i * kBitsPerByte);
        }
        return value;
    }

    // A count of entries, each at least smallestEntry bytes long: a count the
    // rest of the data cannot hold is refused before anything is reserved.
    std::size_t Count(std::size_t smallestEntry, std::string_view what) {
        const std::uint32_t count = Uint32(what);
        // With 10 bytes left and entries of at least 3 bytes, a count of 3 passes and 4 is
        // refused. The decoders can thus reserve by the count without a tiny record asking for
        // gigabytes.
        if (count > Remaining() / smallestEntry) {
            Fail(std::to_string(count) + " " + std::string(what) + " cannot fit in " + std::to_string(Remaining()) +
                 " bytes");
        }
        return count;
    }

    // A hash byte, then a name ending in a zero byte; the hash must match.
    std::string HashedName(std::string_view what) {
        const std::uint8_t storedHash = Byte(what);
        const auto rest = data_.subspan(position_);
        // The search runs over all the remaining data, so a missing zero shows up only when a
        // later field has none either; the hash check below catches a name that ran on, unless the
        // hashes happen to agree.
        const auto terminator = std::find(rest.begin(), rest.end(), std::uint8_t{0});
        if (terminator == rest.end()) {
            Fail(std::string(what) + " name has no terminating zero byte");
        }
        std::string name(rest.begin(), terminator);
        if (name.empty()) {
            Fail("empty " + std::string(what) + " name");
        }
        if (storedHash != PackageNameHash(name)) {
            Fail("wrong hash for " + std::string(what) + " \"" + name + "\"");
        }
        // The extra one steps over the terminating zero. The hash byte was already passed by Byte.
        position_ += name.size() + 1;
        return name;
    }

    void Skip(std::size_t size, std::string_view what) {
        Need(size, what);
        position_ += size;
    }

    // The length byte is consumed before Need runs, so the check covers the characters alone: 03
    // 'a' 'b' 'c' gives "abc", while 03 'a' 'b' is refused as truncated.
    std::string ShortString(std::string_view what) {
        const std::uint8_t length = Byte(what);
        Need(length, what);
        std::string text(data_.begin() + static_cast<std::ptrdiff_t>(position_),
                         data_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
        position_ += length;
        return text;
    }

    void ExpectEnd() const {
        if (Remaining() != 0) {
            Fail(std::to_string(Remaining()) + " bytes left over at the end");
        }
    }

private:
    std::span<const std::uint8_t> data_;
    std::string_view record_;
    std::size_t position_ = 0;
};

// Byte offsets inside the option block.
enum OptionByte : std::size_t {
    kVersionByte,
    kGenerationByte,
    kUsageByte,
    kRebuildByte,
    kSwitchesByte,
    kMessagesByte,
    // From here to the end of the block the bytes are written as zero, and a decoder refuses any
    // other value. A new option takes its place before this entry.
    kFirstReservedByte,
};

constexpr std::uint8_t kGeneration3 = 3;
constexpr std::uint8_t kGeneration4 = 4;

}  // namespace

// Rotates the hash and mixes in each character, so the order of the letters counts but ASCII case
// does not. "ab" and "AB" both give 0xA0: 0x61 after the first letter, rotated to 0xC2, then
// combined with 0x62.
std::uint8_t PackageNameHash(std::string_view name) {
    std::uint8_t hash = 0;
    for (const char c : name) {
        hash = static_cast<std::uint8_t>(RotateLeftByOne(hash) ^ LowerAscii(static_cast<std::uint8_t>(c)));
    }
    return hash;
}

std::vector<std::uint8_t> EncodePackageInfo(const PackageInfo& info) {
    std::vector<std::uint8_t> out;
    AppendUint32(out, info.flags);
    AppendCount(out, info.requiredPackages.size());
    for (const auto& name : info.requiredPackages) {
        AppendName(out, name);
    }
    AppendCount(out, info.containedUnits.size());
    for (const auto& unit : info.containedUnits) {
        // The unit's flags byte stands before the name's hash, which is why a unit entry is at
        // least one byte longer than a required package.
        out.push_back(unit.flags);
        AppendName(out, unit.name);
    }
    return out;
}

PackageInfo DecodePackageInfo(std::span<const std::uint8_t> data) {
    Reader reader(data, "package information");
    PackageInfo info;
    info.flags = reader.Uint32("flags");
    const std::size_t requiredCount = reader.Count(kSmallestRequiredEntry, "required packages");
    info.requiredPackages.reserve(requiredCount);
    for (std::size_t i = 0; i < requiredCount; ++i) {
        info.requiredPackages.push_back(reader.HashedName("required package"));
    }
    const std::size_t containedCount = reader.Count(kSmallestContainedEntry, "contained units");
    info.containedUnits.reserve(containedCount);
    for (std::size_t i = 0; i < containedCount; ++i) {
        ContainedUnit unit;
        unit.flags = reader.Byte("unit flags");
        unit.name = reader.HashedName("unit");
        info.containedUnits.push_back(std::move(unit));
    }
    reader.ExpectEnd();
    return info;
}

PackageOptionBlock OptionBlockForFlags(std::uint32_t packageFlags) {
    PackageOptionBlock block;
    // Any producer other than generation 4 counts as generation 3.
    block.hostGeneration =
        (packageFlags & PackageFlags::ProducerMask) == PackageFlags::ProducerGeneration4 ? kGeneration4 : kGeneration3;
    // DesignOnly wins when both flags are set; with neither, usage keeps the block's default.
    if (packageFlags & PackageFlags::DesignOnly) {
        block.usage = PackageUsage::DesignOnly;
    } else if (packageFlags & PackageFlags::RunOnly) {
        block.usage = PackageUsage::RunOnly;
    }
    block.explicitRebuild = (packageFlags & PackageFlags::NeverBuild) != 0;
    return block;
}

std::vector<std::uint8_t> EncodePackageOptions(const PackageOptions& options) {
    // The zero fill also supplies the reserved bytes that DecodePackageOptions insists on.
    std::vector<std::uint8_t> out(PackageOptionBlock::kSize, 0);
    out[kVersionByte] = PackageOptionBlock::kFormatVersion;
    out[kGenerationByte] = options.block.hostGeneration;
    out[kUsageByte] = static_cast<std::uint8_t>(options.block.usage);
    out[kRebuildByte] = options.block.explicitRebuild ? 1 : 0;
    out[kSwitchesByte] = options.block.switches;
    out[kMessagesByte] = options.block.messages;
    AppendShortString(out, options.unitAliases, "unit alias list");
    AppendShortString(out, options.description, "description");
    return out;
}

PackageOptions DecodePackageOptions(std::span<const std::uint8_t> data) {
    Reader reader(data, "package options");
    // Need checks without advancing, so the first two bytes and the rest of the block can be
    // indexed directly; failures up to the Skip below are reported at byte 0.
    reader.Need(PackageOptionBlock::kSize, "option block");
    const auto raw = data.first(PackageOptionBlock::kSize);
    if (raw[kVersionByte] != PackageOptionBlock::kFormatVersion) {
        reader.Fail("unknown option block version " + std::to_string(raw[kVersionByte]));
    }
    // The raw number is tested before it is cast to the enum. RunOnly is taken as the highest
    // usage, so a value added after it would be refused here.
    if (raw[kUsageByte] > static_cast<std::uint8_t>(PackageUsage::RunOnly)) {
        reader.Fail("unknown package usage " + std::to_string(raw[kUsageByte]));
    }
    if (raw[kRebuildByte] > 1) {
        reader.Fail("rebuild option is neither 0 nor 1");
    }
    if (std::any_of(raw.begin() + kFirstReservedByte, raw.end(), [](std::uint8_t b) { return b != 0; })) {
        reader.Fail("reserved option bytes are not zero");
    }
    PackageOptions options;
    options.block.hostGeneration = raw[kGenerationByte];
    options.block.usage = static_cast<PackageUsage>(raw[kUsageByte]);
    options.block.explicitRebuild = raw[kRebuildByte] != 0;
    options.block.switches = raw[kSwitchesByte];
    options.block.messages = raw[kMessagesByte];
    reader.Skip(PackageOptionBlock::kSize, "option block");

    options.unitAliases = reader.ShortString("unit alias list");
    options.description = reader.ShortString("description");
    reader.ExpectEnd();
    return options;
}

}  // namespace vcl
