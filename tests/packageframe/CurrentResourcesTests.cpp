// The resources of the current build, quelt, as its package carries them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "ResourceReaders.h"
#include "StandardColours.h"
#include "resources/PackageResources.h"
#include "vcl/packages/PackageInfo.h"

namespace quelt::tests {
namespace {

using vcl::ResourceType::Bitmap;
using vcl::ResourceType::GroupIcon;
using vcl::ResourceType::Icon;
using vcl::ResourceType::RCData;
using vcl::ResourceType::Version;

// Takes the resources the package carries and checks their bytes, decoded, against the expected
// values. Resource is the way in for the tests that decode: it looks up one entry by type and name
// and throws when there is none, so that the test fails with the missing name instead of decoding
// nothing. The first test goes over the table itself and pins which entries exist.
ByteSpan Resource(std::string_view type, std::string_view name) {
    const auto data = FindResource(package::PackageResources(), type, name);
    if (!data) {
        throw std::runtime_error("no resource " + std::string(type) + " " + std::string(name));
    }
    return *data;
}

// The set would swallow a second entry with the same type and name, so each insertion is checked
// as well. Comparing the whole sets then catches a missing resource and an additional one alike.
TEST(CurrentResources, TableHoldsExactlyThePackagesResources) {
    std::set<std::pair<std::string_view, std::string_view>> found;
    for (const auto& entry : package::PackageResources().entries) {
        EXPECT_TRUE(found.emplace(entry.type, entry.name).second) << entry.type << " " << entry.name << " twice";
    }
    const std::set<std::pair<std::string_view, std::string_view>> expected{
        {RCData, "PACKAGEINFO"},
        {RCData, "PACKAGEOPTIONS"},
        {RCData, "DESCRIPTION"},
        {Bitmap, "TQUELTDATAENTRY"},
        {Icon, "1"},
        {GroupIcon, "MAINICON"},
        {Version, "1"},
    };
    EXPECT_EQ(found, expected);
}

TEST(CurrentResources, PackageInfoNamesVcl40AndTheThreeUnits) {
    const vcl::PackageInfo info = vcl::DecodePackageInfo(Resource(RCData, "PACKAGEINFO"));
    EXPECT_EQ(info.flags, 0x4C000001U);
    EXPECT_EQ(info.flags & vcl::PackageFlags::ProducerMask, vcl::PackageFlags::ProducerGeneration4);
    // Neither restricting flag is set, which agrees with the DesignAndRun usage that the options
    // test expects. The two resources have to be kept in step.
    EXPECT_EQ(info.flags & (vcl::PackageFlags::DesignOnly | vcl::PackageFlags::RunOnly), 0U);
    EXPECT_EQ(info.requiredPackages, std::vector<std::string>{"vcl40"});
    // Vectors are compared in order, so the units must also stand in this sequence.
    const std::vector<vcl::ContainedUnit> units{{0x03, "Quelt"}, {0x00, "QueltDataEntry"}, {0x00, "SysInit"}};
    EXPECT_EQ(info.containedUnits, units);
}

TEST(CurrentResources, OptionsCarryTheAliasesAndTheDescription) {
    const ByteSpan data = Resource(RCData, "PACKAGEOPTIONS");
    EXPECT_EQ(data.size(), 132U);
    const vcl::PackageOptions options = vcl::DecodePackageOptions(data);
    EXPECT_EQ(options.unitAliases.size(), 72U);
    EXPECT_EQ(options.unitAliases, vcl::kDefaultUnitAliases);
    // The same text is expected in the DESCRIPTION resource, so a new description has to be
    // changed in both places.
    EXPECT_EQ(options.description, "Quelt Data Entry");
    EXPECT_EQ(options.block.hostGeneration, 4);
    EXPECT_EQ(options.block.usage, vcl::PackageUsage::DesignAndRun);
    EXPECT_TRUE(options.block.explicitRebuild);
}

TEST(CurrentResources, DescriptionIsZeroTerminatedUtf16) {
    const ByteSpan data = Resource(RCData, "DESCRIPTION");
    // The text has 16 characters; with the closing zero that makes 17 units of two bytes, or 34
    // bytes.
    EXPECT_EQ(data.size(), (16U + 1U) * 2U);
    EXPECT_EQ(ReadUtf16z(data), "Quelt Data Entry");
}

TEST(CurrentResources, IconGroupPointsToOne32By32SixteenColourImage) {
    const ByteSpan group = Resource(GroupIcon, "MAINICON");
    // A group is a header of 6 bytes followed by 14 bytes for each image, so one image makes 20.
    // The offsets from 6 on lie in that single entry.
    ASSERT_EQ(group.size(), 6U + 14U);
    EXPECT_EQ(ReadUint16(group, 0), 0);  // reserved
    EXPECT_EQ(ReadUint16(group, 2), 1);  // icon
    EXPECT_EQ(ReadUint16(group, 4), 1);  // one image
    EXPECT_EQ(ReadUint8(group, 6), 32);
    EXPECT_EQ(ReadUint8(group, 7), 32);
    EXPECT_EQ(ReadUint8(group, 8), 16);
    EXPECT_EQ(ReadUint8(group, 9), 0);
    EXPECT_EQ(ReadUint16(group, 10), 1);
    // Four bits a pixel give the 16 colours stated at offset 8.
    EXPECT_EQ(ReadUint16(group, 12), 4);
    EXPECT_EQ(ReadUint16(group, 18), 1);  // image id

    // The id in the group is the name of the icon resource, so 1 leads to Icon "1". The size the
    // group states must be that of the image found there.
    const ByteSpan image = Resource(Icon, std::to_string(ReadUint16(group, 18)));
    EXPECT_EQ(ReadUint32(group, 14), image.size());
    const DecodedDib dib = DecodeDib(image, true);
    EXPECT_EQ(dib.width, 32);
    // The height in an icon's header counts the colour rows and the mask rows together: 32 and 32
    // make 64.
    EXPECT_EQ(dib.headerHeight, 64);
    EXPECT_EQ(dib.planes, 1);
    EXPECT_EQ(dib.compression, 0U);
    // std::equal takes its length from the first range alone, so the sizes must agree before the
    // palettes are compared.
    ASSERT_EQ(dib.palette.size(), kExpectedPalette.size());
    EXPECT_TRUE(std::equal(dib.palette.begin(), dib.palette.end(), kExpectedPalette.begin()));
    // The mask: one bit a pixel, rows of 32 bits, all opaque.
    EXPECT_EQ(dib.trailer.size(), 32U * 32U / 8U);
    EXPECT_TRUE(std::all_of(dib.trailer.begin(), dib.trailer.end(), [](std::uint8_t b) { return b == 0; }));
    // One red pixel is enough to show that the picture is not blank; its drawing is not compared
    // here.
    EXPECT_TRUE(std::any_of(dib.pixels.begin(), dib.pixels.end(), [](std::uint8_t p) { return p == kRed; }));
}

TEST(CurrentResources, VersionBlockFixedPartIsVersion1ForAWindowsApplication) {
    const ByteSpan data = Resource(Version, "1");
    const VersionNode root = ParseVersionNode(data);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    // The length the root states must cover the whole resource, with no bytes left over.
    EXPECT_EQ(root.length, data.size());
    // The fixed part is VS_FIXEDFILEINFO, 13 fields of four bytes, and the offsets below count
    // from its start.
    ASSERT_EQ(root.value.size(), 52U);
    const ByteSpan fixed = root.value;
    EXPECT_EQ(ReadUint32(fixed, 0), 0xFEEF04BDU);
    // The upper half holds the major number and the lower half the minor, so 0x00010000 is 1.0.
    EXPECT_EQ(ReadUint32(fixed, 8), 0x00010000U);   // file version 1.0
    EXPECT_EQ(ReadUint32(fixed, 12), 0U);           // .0.0
    EXPECT_EQ(ReadUint32(fixed, 16), 0x00010000U);  // product version 1.0
    EXPECT_EQ(ReadUint32(fixed, 20), 0U);
    EXPECT_EQ(ReadUint32(fixed, 28), 0U);  // file flags
    EXPECT_EQ(ReadUint32(fixed, 32), 0x00000004U);
    EXPECT_EQ(ReadUint32(fixed, 36), 1U);
}

TEST(CurrentResources, VersionStringsAreTheStandardSetForUsEnglish) {
    const VersionNode root = ParseVersionNode(Resource(Version, "1"));
    const VersionNode* fileInfo = root.Child("StringFileInfo");
    ASSERT_NE(fileInfo, nullptr);
    // The table is taken with front() next, which needs at least one child.
    ASSERT_EQ(fileInfo->children.size(), 1U);
    const VersionNode& table = fileInfo->children.front();
    // The key joins the language 0409 and the code page 04E4, which is 1252 in decimal. The
    // Translation value at the end states the same pair as two numbers, so a change to one must be
    // made to the other.
    EXPECT_EQ(table.key, "040904E4");

    std::map<std::string, std::string> strings;
    for (const VersionNode& entry : table.children) {
        // Type 1 marks the value as text, which is what allows it to be read as UTF-16.
        EXPECT_EQ(entry.type, 1) << entry.key;
        strings[entry.key] = ReadUtf16z(entry.value);
    }
    const std::map<std::string, std::string> expected{
        {"CompanyName", ""},           {"FileDescription", ""}, {"FileVersion", "1.0.0.0"}, {"InternalName", ""},
        {"LegalCopyright", ""},        {"LegalTrademarks", ""}, {"OriginalFilename", ""},   {"ProductName", ""},
        {"ProductVersion", "1.0.0.0"}, {"Comments", ""},
    };
    // Empty strings are compared too: an entry such as CompanyName must be present even though it
    // has no text.
    EXPECT_EQ(strings, expected);

    const VersionNode* varInfo = root.Child("VarFileInfo");
    ASSERT_NE(varInfo, nullptr);
    const VersionNode* translation = varInfo->Child("Translation");
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->value.size(), 4U);
    EXPECT_EQ(ReadUint16(translation->value, 0), 0x0409);
    EXPECT_EQ(ReadUint16(translation->value, 2), 1252);
}

}  // namespace
}  // namespace quelt::tests
