// Placing without a point (the free spot), the tab order as one step, and a
// form file that holds properties this class library's classes do not have.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DesignDocument.h"
#include "FreeSpot.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"

namespace {
using namespace formdesigner;

// Checks where controls land when they are placed without a point, how a new tab order is undone,
// and how a document takes a form with properties its classes lack. The FreeSpotCase rows feed
// FreeSpots, which calls FreeSpot on plain rectangles; PlacingAndOrderTest then goes through a
// DesignDocument, whose classes have to be registered first. Bounds are written as left, top,
// width and height, and the text of a row only labels a failure.
struct FreeSpotCase {
    const char* what;
    std::int32_t areaWidth, areaHeight, width, height;
    std::vector<Bounds> taken;
    Bounds expected;
};

class FreeSpots : public ::testing::TestWithParam<FreeSpotCase> {};

TEST_P(FreeSpots, TheFirstUncoveredSpotThatFitsOrTheMarginAndNeverPastTheEdge) {
    const FreeSpotCase& c = GetParam();
    const Bounds spot = FreeSpot(c.areaWidth, c.areaHeight, c.width, c.height, c.taken);
    EXPECT_EQ(spot, c.expected) << c.what << ": " << spot.left << "," << spot.top << " " << spot.width << "x"
                                << spot.height;
    // These hold for the fallback and cut cases too: whatever the spot, it lies inside the area.
    // For an area of nothing the spot is 0, 0, 0, 0, so each comparison is just met.
    EXPECT_GE(spot.left, 0);
    EXPECT_GE(spot.top, 0);
    EXPECT_LE(spot.left + spot.width, c.areaWidth);
    EXPECT_LE(spot.top + spot.height, c.areaHeight);
}

// With a taken control from 8 to 108 the next spot starts at 112, and with one ending at 58 it
// starts at 64. In the area 220 wide, nothing 100 wide fits to the right of 212, so the spot drops
// to the next row at 32. A width of 100 in 104 leaves 2 on either side, while in 80 it is cut to
// 80 at the left edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpots,
    ::testing::Values(
        FreeSpotCase{"an empty form", 400, 300, 100, 20, {}, {8, 8, 100, 20}},
        FreeSpotCase{"beside the first control", 400, 300, 100, 20, {{8, 8, 100, 20}}, {112, 8, 100, 20}},
        FreeSpotCase{"a row full goes to the next", 220, 300, 100, 20, {{8, 8, 100, 20}, {112, 8, 100, 20}},
                     {8, 32, 100, 20}},
        FreeSpotCase{"touching is not covering", 400, 300, 50, 20, {{0, 0, 58, 28}}, {64, 8, 50, 20}},
        FreeSpotCase{"a full form puts it at the margin", 120, 40, 100, 20, {{0, 0, 120, 40}}, {8, 8, 100, 20}},
        FreeSpotCase{"too wide a control is cut to the form", 80, 300, 100, 20, {}, {0, 8, 80, 20}},
        FreeSpotCase{"a control that fits only without the margin", 104, 300, 100, 20, {}, {2, 8, 100, 20}},
        FreeSpotCase{"an area of nothing", 0, 0, 100, 20, {}, {0, 0, 0, 0}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

class PlacingAndOrderTest : public ::testing::Test {
protected:
    // PlaceAtFreeSpot is given class names and the form file names TComboBox, so both classes must
    // be in the registry before a test runs. TearDown takes them out again, since the registry
    // outlives the fixture.
    void SetUp() override {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TButton>();
    }
    void TearDown() override {
        // Only the reading test writes this file; remove returns false without throwing when there
        // is none.
        std::filesystem::remove(path);
        vcl::UnregisterClassFactory("TComboBox");
        vcl::UnregisterClassFactory("TButton");
    }
    // The name must belong to a windowed control on the form, as the result of the cast is
    // dereferenced directly.
    vcl::TWinControl& Control(const char* name) {
        return *dynamic_cast<vcl::TWinControl*>(document.Form().FindComponent(name));
    }

    DesignDocument document;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("placing-" + std::to_string(::getpid()) + ".qfm")).string();
};

TEST_F(PlacingAndOrderTest, ControlsPlacedWithoutAPointCoverNoneAndStayOnTheFormEachOneStepSelected) {
    document.Form().Width = 200;
    std::vector<Bounds> placed;
    for (int i = 0; i < 6; ++i) {
        // Even turns place a combo box and odd ones a button, so the sixth and last control is
        // Button3 and the one before it ComboBox3. That is why a single Undo has to take away
        // Button3 and leave ComboBox3.
        auto& control = dynamic_cast<vcl::TControl&>(document.PlaceAtFreeSpot(i % 2 ? "TButton" : "TComboBox"));
        EXPECT_EQ(&document.Primary(), &control);
        const Bounds bounds = BoundsOf(control);
        EXPECT_LE(bounds.left + bounds.width, 200) << control.Name();
        for (const Bounds& other : placed) EXPECT_FALSE(Overlap(bounds, other)) << control.Name();
        placed.push_back(bounds);
    }
    document.Undo();
    EXPECT_EQ(document.Form().FindComponent("Button3"), nullptr);
    EXPECT_NE(document.Form().FindComponent("ComboBox3"), nullptr);
}

TEST_F(PlacingAndOrderTest, TheTabOrderIsSetInTheGivenOrderAsOneStepToUndo) {
    for (int i = 0; i < 3; ++i) document.PlaceAtFreeSpot("TButton");
    // The whole text is compared after one Undo, so a tab order recorded as several steps would
    // leave a difference.
    const std::string before = document.Text();
    document.SetTabOrder({&Control("Button3"), &Control("Button1"), &Control("Button2")});
    EXPECT_EQ(Control("Button3").TabOrder(), 0);
    EXPECT_EQ(Control("Button1").TabOrder(), 1);
    EXPECT_EQ(Control("Button2").TabOrder(), 2);
    document.Undo();
    EXPECT_EQ(document.Text(), before);
    EXPECT_EQ(Control("Button1").TabOrder(), 0);
}

TEST_F(PlacingAndOrderTest, AFormWithPropertiesTheClassesLackReadsWithoutThemAndCountsAsModified) {
    std::ofstream(path) << "object Order: TForm\n  object Quantity: TComboBox\n    ChangeDisabledColor = clRed\n"
                           "    Text = '3'\n  end\nend\n";
    EXPECT_THROW(document.Open(path), vcl::Exception);
    // Reading and taking are two steps: ReadLeavingOut returns the form with its list of dropped
    // properties and leaves the document alone, and Open with the moved result puts the form in.
    DesignDocument::ReadForm read = document.ReadLeavingOut(path);
    EXPECT_EQ(document.Form().FindComponent("Quantity"), nullptr) << "the document changed before it took the form";
    ASSERT_EQ(read.dropped.size(), 1u);
    EXPECT_EQ(read.dropped[0].property, "ChangeDisabledColor");
    EXPECT_EQ(read.dropped[0].line, 3);
    document.Open(std::move(read));
    EXPECT_EQ(document.Path(), path);
    EXPECT_TRUE(document.Form().FindComponent("Quantity")->ComponentState().Contains(vcl::csDesigning));
    // The form in memory no longer matches the file, which still holds the dropped property, so it
    // counts as modified although there is no step to undo.
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
}

}  // namespace
