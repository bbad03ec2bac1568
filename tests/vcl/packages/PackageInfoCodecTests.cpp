/*
 * Checks the binary form of package info from both sides: the bytes the encoder writes and the
 * data the decoder refuses. A value goes through EncodePackageInfo, and the tests then compare the
 * bytes, decode them back, or damage them and expect EPackageInfoError. Names are stored with a
 * one-byte hash, pinned by a test of its own because the expected bytes further down depend on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/packages/PackageInfo.h"

namespace {

using vcl::ContainedUnit;
using vcl::DecodePackageInfo;
using vcl::EncodePackageInfo;
using vcl::EPackageInfoError;
using vcl::PackageInfo;
using Bytes = std::vector<std::uint8_t>;

// The offsets in RefusesAWrongHashNamingTheUnit count on "vcl40" and "Quelt" having five
// characters each.
PackageInfo CurrentPackage() {
    return PackageInfo{0x4C000001, {"vcl40"}, {{0x03, "Quelt"}, {0x00, "QueltDataEntry"}, {0x00, "SysInit"}}};
}

// An empty result means the data decoded without error, so a search for a name in it finds nothing
// and the calling test fails.
std::string DecodeError(const Bytes& data) {
    try {
        DecodePackageInfo(data);
    } catch (const EPackageInfoError& error) {
        return error.Message();
    }
    return "";
}

struct HashCase {
    const char* name;
    std::uint8_t hash;
};

// For "\x80\x01" the rotation turns 0x80 into 0x01 and the xor with 0x01 gives 0; a plain shift
// would give 0x01.
TEST(PackageNameHash, RotatesLeftAndXorsTheLoweredBytes) {
    // Worked by hand: "ab" = rol(0x61) ^ 0x62 = 0xC2 ^ 0x62; "abc" =
    // rol(0xA0) ^ 0x63 = 0x41 ^ 0x63; the rotation carries the top bit round.
    const HashCase cases[] = {
        {"", 0x00},   {"a", 0x61},   {"A", 0x61},        {"ab", 0xA0},
        {"AB", 0xA0}, {"abc", 0x22}, {"\x80\x01", 0x00}, {"[", 0x5B},  // just past Z: not lowered
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::PackageNameHash(c.name), c.hash) << '"' << c.name << '"';
    }
    EXPECT_EQ(vcl::PackageNameHash("QueltDataEntry"), vcl::PackageNameHash("queltdataentry"));
}

TEST(PackageInfoCodec, EncodesTheLayoutByteForByte) {
    const PackageInfo info{0x4C000001, {"ab"}, {{0x03, "a"}}};
    const Bytes expected{0x01, 0x00, 0x00, 0x4C,   // flags
                         0x01, 0x00, 0x00, 0x00,   // one required package
                         0xA0, 'a',  'b',  0x00,   // hash, "ab", zero
                         0x01, 0x00, 0x00, 0x00,   // one contained unit
                         0x03, 0x61, 'a',  0x00};  // flags, hash, "a", zero
    EXPECT_EQ(EncodePackageInfo(info), expected);
}

TEST(PackageInfoCodec, RoundTrips) {
    const PackageInfo cases[] = {
        PackageInfo{},
        CurrentPackage(),
        PackageInfo{0x40000002, {"vcl30", "other"}, {}},
        PackageInfo{0xFFFFFFFF, {}, {{0xFF, "\xC3\xA9t\xC3\xA9"}}},
    };
    for (const auto& info : cases) {
        EXPECT_EQ(DecodePackageInfo(EncodePackageInfo(info)), info);
    }
}

TEST(PackageInfoCodec, RefusesAWrongHashNamingTheUnit) {
    Bytes data = EncodePackageInfo(CurrentPackage());
    // The hash byte of the second contained unit follows the first unit's
    // entry: flags, hash, "Quelt", zero.
    const std::size_t firstUnit = 4 + 4 + (1 + 5 + 1) + 4;
    // firstUnit is 19 and the first entry takes 8 bytes, so the second entry starts at 27 and its
    // hash is at 28.
    const std::size_t secondUnitHash = firstUnit + (1 + 1 + 5 + 1) + 1;
    data[secondUnitHash] ^= 0x01;
    EXPECT_NE(DecodeError(data).find("QueltDataEntry"), std::string::npos) << DecodeError(data);

    Bytes required = EncodePackageInfo(CurrentPackage());
    // Byte 8 follows four flag bytes and four count bytes, so it is the hash of the first required
    // package.
    required[8] ^= 0x80;
    EXPECT_NE(DecodeError(required).find("vcl40"), std::string::npos) << DecodeError(required);
}

TEST(PackageInfoCodec, RefusesEveryTruncation) {
    const Bytes data = EncodePackageInfo(CurrentPackage());
    for (std::size_t length = 0; length < data.size(); ++length) {
        const Bytes truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(DecodePackageInfo(truncated), EPackageInfoError) << "length " << length;
    }
}

TEST(PackageInfoCodec, RefusesInconsistentData) {
    const Bytes valid = EncodePackageInfo(CurrentPackage());
    struct Case {
        const char* what;
        Bytes data;
    };
    Bytes trailing = valid;
    trailing.push_back(0);
    Bytes hugeCount = valid;
    // The required-package count becomes 0xFFFFFFFF. Only EPackageInfoError passes here, so a
    // failed allocation for that many entries would not do.
    hugeCount[4] = hugeCount[5] = hugeCount[6] = hugeCount[7] = 0xFF;
    // 0x00 is the correct hash of an empty name, which leaves the emptiness as the reason to
    // refuse.
    const Bytes emptyName{0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0, 0, 0, 0};
    const Bytes unterminated{0, 0, 0, 0, 1, 0, 0, 0, 0x61, 'a', 'a', 'a'};
    const Case cases[] = {
        {"bytes after the last unit", trailing},
        {"a count beyond the data", hugeCount},
        {"an empty name", emptyName},
        {"a name without its zero byte", unterminated},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(DecodePackageInfo(c.data), EPackageInfoError) << c.what;
    }
}

TEST(PackageInfoCodec, EncoderRefusesNamesItCouldNotTerminate) {
    EXPECT_THROW(EncodePackageInfo(PackageInfo{0, {""}, {}}), EPackageInfoError);
    // The explicit length 3 keeps the inner zero; without it the string would end at "a" and be a
    // valid name.
    EXPECT_THROW(EncodePackageInfo(PackageInfo{0, {}, {{0, std::string("a\0b", 3)}}}), EPackageInfoError);
}

}  // namespace
