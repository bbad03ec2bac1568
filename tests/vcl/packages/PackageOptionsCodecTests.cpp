/*
 * Checks the record that holds package options: a 42-byte block, then the unit aliases and the
 * description, each behind a one-byte length. Options are encoded, and the bytes are measured,
 * decoded back, or altered so that the decoder has to throw EPackageInfoError. The last test
 * covers the separate step that derives a block from a package's 32-bit flags.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/packages/PackageInfo.h"

namespace {

using vcl::DecodePackageOptions;
using vcl::EncodePackageOptions;
using vcl::EPackageInfoError;
using vcl::PackageOptionBlock;
using vcl::PackageOptions;
using vcl::PackageUsage;
using Bytes = std::vector<std::uint8_t>;

// Leaves the block and the unit aliases at their defaults, so the description alone decides the
// record's size.
PackageOptions WithDescription(std::string description) {
    PackageOptions options;
    options.description = std::move(description);
    return options;
}

TEST(PackageOptionsCodec, RecordIsBlockThenTwoLengthPrefixedTexts) {
    const Bytes data = EncodePackageOptions(WithDescription("Quelt Data Entry"));
    // 42 block bytes, 1 + 72 for the aliases and 1 + 16 for the description make 132; an empty
    // description leaves 116.
    ASSERT_EQ(data.size(), 132U);
    EXPECT_EQ(data[0], PackageOptionBlock::kFormatVersion);
    EXPECT_EQ(data[42], 72);
    EXPECT_EQ(std::string(data.begin() + 43, data.begin() + 43 + 72), vcl::kDefaultUnitAliases);
    EXPECT_EQ(data[43 + 72], 16);
    EXPECT_EQ(std::string(data.begin() + 43 + 72 + 1, data.end()), "Quelt Data Entry");

    EXPECT_EQ(EncodePackageOptions(WithDescription("")).size(), 116U);
}

TEST(PackageOptionsCodec, RoundTrips) {
    PackageOptions legacy;
    legacy.block = vcl::OptionBlockForFlags(0x40000002);
    PackageOptions everything;
    everything.block = PackageOptionBlock{7, PackageUsage::RunOnly, true, 0xFF, 0x00};
    everything.unitAliases = "";
    // 255 is the largest length one byte can hold; the empty aliases cover the other end.
    everything.description = std::string(255, 'x');
    for (const auto& options : {WithDescription("Quelt Data Entry"), legacy, everything}) {
        EXPECT_EQ(DecodePackageOptions(EncodePackageOptions(options)), options);
    }
}

TEST(PackageOptionsCodec, RefusesEveryTruncation) {
    const Bytes data = EncodePackageOptions(WithDescription("Quelt Data Entry"));
    for (std::size_t length = 0; length < data.size(); ++length) {
        const Bytes truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(DecodePackageOptions(truncated), EPackageInfoError) << "length " << length;
    }
}

TEST(PackageOptionsCodec, RefusesInconsistentBlocks) {
    const Bytes valid = EncodePackageOptions(WithDescription("d"));
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Offset 41 is the last byte of the block. The second-last byte of the record is the length of
    // "d", so raising it from 1 to 2 claims a byte past the end.
    const Case cases[] = {
        {"an unknown format version", 0, 2},
        {"an unknown usage", 2, 3},
        {"a rebuild flag other than 0 or 1", 3, 2},
        {"a reserved byte set", 41, 1},
        {"a description longer than the record", valid.size() - 2, 2},
    };
    for (const auto& c : cases) {
        Bytes data = valid;
        data[c.offset] = c.value;
        EXPECT_THROW(DecodePackageOptions(data), EPackageInfoError) << c.what;
    }
    Bytes trailing = valid;
    trailing.push_back(0);
    EXPECT_THROW(DecodePackageOptions(trailing), EPackageInfoError) << "bytes after the description";
}

TEST(PackageOptionsCodec, EncoderRefusesTextsLongerThanALengthByte) {
    // 256 would wrap to 0 in a length byte, so the encoder has to throw instead of writing it.
    EXPECT_THROW(EncodePackageOptions(WithDescription(std::string(256, 'x'))), EPackageInfoError);
}

TEST(PackageOptionBlock, FollowsThePackageFlags) {
    struct Case {
        std::uint32_t flags;
        std::uint8_t generation;
        PackageUsage usage;
        bool explicitRebuild;
    };
    // The top byte 0x4C goes with generation 4 and 0x40 with 3. In the low bits, 2 gives design
    // only, 4 gives run only, and the row with neither gives both. That row, with bit 0 set, is
    // also the one with an explicit rebuild.
    const Case cases[] = {
        {0x4C000001, 4, PackageUsage::DesignAndRun, true},
        {0x40000002, 3, PackageUsage::DesignOnly, false},
        {0x4C000004, 4, PackageUsage::RunOnly, false},
    };
    for (const auto& c : cases) {
        const PackageOptionBlock block = vcl::OptionBlockForFlags(c.flags);
        EXPECT_EQ(block.hostGeneration, c.generation) << std::hex << c.flags;
        EXPECT_EQ(block.usage, c.usage) << std::hex << c.flags;
        EXPECT_EQ(block.explicitRebuild, c.explicitRebuild) << std::hex << c.flags;
    }
}

}  // namespace
