// Packages installed in the designer and removed again.

#include <gtest/gtest.h>

#include <memory>

#include "PackageManager.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/Form.h"
#include "vcl/packages/Palette.h"

namespace {
using formdesigner::PackageManager;
using formdesigner::PackageRefusal;

// Installs packages through PackageManager, removes them again, and checks what stays behind in
// the class registry and the palette. RefusalOf turns a PackageRefusal into its message so that a
// test can search the text. An install that succeeds gives an empty string, and an exception of
// another type passes through to the test.
std::string RefusalOf(PackageManager& packages, const std::string& path) {
    try {
        packages.Install(path);
    } catch (const PackageRefusal& refused) {
        return refused.what();
    }
    return {};
}

TEST(PackageManagerTest, ARefusedPackageIsNamedWithItsReasonAndLeavesNothingLoaded) {
    PackageManager packages;
    const std::string other = RefusalOf(packages, OTHER_PACKAGE);
    EXPECT_NE(other.find(OTHER_PACKAGE), std::string::npos) << other;
    EXPECT_NE(other.find("runtime package"), std::string::npos) << other;
    const std::string notAPackage = RefusalOf(packages, EXAMPLE_FORM);
    EXPECT_NE(notAPackage.find(EXAMPLE_FORM), std::string::npos) << notAPackage;
    EXPECT_TRUE(packages.Packages().empty());
    EXPECT_TRUE(vcl::PaletteEntries().empty());
}

TEST(PackageManagerTest, InstalledClassesGoWithTheirPackageOnlyWhenTheFormHoldsNoneOfThem) {
    PackageManager packages;
    const vcl::LoadedPackage& package = packages.Install(OWN_PACKAGE);
    EXPECT_NE(RefusalOf(packages, OWN_PACKAGE).find("installed already"), std::string::npos);
    const std::vector<std::string> classes = PackageManager::ClassesOf(package);
    ASSERT_FALSE(classes.empty());
    ASSERT_TRUE(vcl::IsClassRegistered(classes.front()));

    {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        EXPECT_EQ(packages.RemovalRefusal(package, *form), "");
        vcl::TComponent* placed = vcl::CreateComponent(classes.front(), form.get());
        placed->Name = "Placed";
        const std::string refusal = packages.RemovalRefusal(package, *form);
        EXPECT_NE(refusal.find("Placed"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(package.Path()), std::string::npos) << refusal;
    }
    packages.Remove(package);
    EXPECT_TRUE(packages.Packages().empty());
    EXPECT_FALSE(vcl::IsClassRegistered(classes.front()));
    EXPECT_TRUE(vcl::PaletteEntries().empty());
}

// A package that stands on another is installed after it and removed before
// it.
TEST(PackageManagerTest, APackageThatRequiresAnotherComesAfterItAndGoesBeforeIt) {
    PackageManager packages;
    const std::string early = RefusalOf(packages, DB_PACKAGE);
    EXPECT_NE(early.find("which is not loaded"), std::string::npos) << early;
    EXPECT_TRUE(packages.Packages().empty());

    const vcl::LoadedPackage& box = packages.Install(OWN_PACKAGE);
    const vcl::LoadedPackage& dataBox = packages.Install(DB_PACKAGE);
    EXPECT_EQ(PackageManager::ClassesOf(dataBox), std::vector<std::string>{"TQueltDBDataEntry"});
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    const std::string refusal = packages.RemovalRefusal(box, *form);
    EXPECT_NE(refusal.find("the package " + dataBox.Name() + " requires it"), std::string::npos) << refusal;
    EXPECT_EQ(packages.RemovalRefusal(dataBox, *form), "");
    packages.Remove(dataBox);
    EXPECT_EQ(packages.RemovalRefusal(box, *form), "");
}

}  // namespace
