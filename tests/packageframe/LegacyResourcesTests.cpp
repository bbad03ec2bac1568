// The resources of the legacy build, quelt-legacy, as its package carries
// them.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ResourceReaders.h"
#include "resources/PackageResources.h"
#include "vcl/packages/PackageInfo.h"

namespace quelt::tests {
namespace {

using vcl::ResourceType::Bitmap;
using vcl::ResourceType::RCData;

// Turns a missing entry into an exception that names its type and name, so a test never
// dereferences an empty optional and its failure says which resource is absent.
ByteSpan Resource(std::string_view type, std::string_view name) {
    const auto data = FindResource(package::PackageResources(), type, name);
    if (!data) {
        throw std::runtime_error("no resource " + std::string(type) + " " + std::string(name));
    }
    return *data;
}

// The legacy package carries no description, icon or version.
TEST(LegacyResources, TableHoldsOnlyInfoOptionsAndBitmap) {
    std::set<std::pair<std::string_view, std::string_view>> found;
    for (const auto& entry : package::PackageResources().entries) {
        // A set silently drops a repeated pair, and the comparison below would still pass, so a
        // duplicate entry has to be caught here through the result of the insertion.
        EXPECT_TRUE(found.emplace(entry.type, entry.name).second) << entry.type << " " << entry.name << " twice";
    }
    const std::set<std::pair<std::string_view, std::string_view>> expected{
        {RCData, "PACKAGEINFO"}, {RCData, "PACKAGEOPTIONS"}, {Bitmap, "TQUELTDATAENTRY"}};
    EXPECT_EQ(found, expected);
}

TEST(LegacyResources, PackageInfoIsDesignOnlyAndNamesVcl30) {
    const vcl::PackageInfo info = vcl::DecodePackageInfo(Resource(RCData, "PACKAGEINFO"));
    // Compares the whole word; the two checks after it read parts of the same value through the
    // named constants, which ties those constants to it.
    EXPECT_EQ(info.flags, 0x40000002U);
    EXPECT_NE(info.flags & vcl::PackageFlags::DesignOnly, 0U);
    EXPECT_EQ(info.flags & vcl::PackageFlags::ProducerMask, vcl::PackageFlags::ProducerGeneration3);
    EXPECT_EQ(info.requiredPackages, std::vector<std::string>{"vcl30"});
    // Vectors compare element by element, so the order of the units counts as well as their flags
    // and names.
    const std::vector<vcl::ContainedUnit> units{{0x03, "quelt"}, {0x00, "QueltDataEntry"}, {0x00, "SysInit"}};
    EXPECT_EQ(info.containedUnits, units);
}

TEST(LegacyResources, OptionsCarryTheAliasesAndNoDescription) {
    const ByteSpan data = Resource(RCData, "PACKAGEOPTIONS");
    EXPECT_EQ(data.size(), 116U);
    const vcl::PackageOptions options = vcl::DecodePackageOptions(data);
    // The count is stated apart from the list, because an alias lost from both the package and the
    // shared default list would pass the next comparison.
    EXPECT_EQ(options.unitAliases.size(), 72U);
    EXPECT_EQ(options.unitAliases, vcl::kDefaultUnitAliases);
    EXPECT_EQ(options.description, "");
    EXPECT_EQ(options.block.hostGeneration, 3);
    EXPECT_EQ(options.block.usage, vcl::PackageUsage::DesignOnly);
    EXPECT_FALSE(options.block.explicitRebuild);
}

}  // namespace
}  // namespace quelt::tests
