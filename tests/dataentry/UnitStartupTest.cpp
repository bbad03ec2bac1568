// The unit's start-up work runs once however often the package's units are
// started: start-ups and shut-downs are counted, and the work is done again
// only after as many shut-downs as start-ups. The package's objects are
// linked into this program, so its units started with it.

#include <gtest/gtest.h>

#include "PackageEntry.h"
#include "current/RealCeiling.h"
#include "vcl/packages/PackageTable.h"

namespace quelt::testing {
namespace {

TEST(UnitStartup, StartupCountersComputeTheCeilingOnce) {
    const vcl::PackageInfoTable& table = *package::GetPackageInfoTable();
    ASSERT_EQ(RealCeiling, 0x1.FFFFFFFFp+1023);  // the program's start-up

    RealCeiling = 0;                // so that a second computation would show
    vcl::InitializePackage(table);  // a second start-up only counts
    EXPECT_EQ(RealCeiling, 0);
    vcl::FinalizePackage(table);
    vcl::InitializePackage(table);  // still one start-up ahead of the shut-downs
    EXPECT_EQ(RealCeiling, 0);
    vcl::FinalizePackage(table);
    vcl::FinalizePackage(table);    // as many shut-downs as start-ups
    vcl::InitializePackage(table);  // the next start-up does the work again
    EXPECT_EQ(RealCeiling, 0x1.FFFFFFFFp+1023);
}

}  // namespace
}  // namespace quelt::testing
