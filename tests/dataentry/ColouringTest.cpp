/*
 * Checks which colour the box shows as Enabled, its two state colours and ChangeDisabledColor
 * change. The tests act on the fixture's box, then compare box->Color with the expected value and
 * ColoursShown() with the colours that reached the platform. Because ColoursShown() also empties
 * the recording, some tests call it just to drop what their set-up produced.
 */
#include <gtest/gtest.h>

#include "support/BoxFixture.h"
#include "support/Probe.h"
#include "support/Recorder.h"

namespace quelt::testing {
namespace {

using Lines = std::vector<std::string>;
using vcl::clBtnFace;
using vcl::clRed;
using vcl::clWindow;
using vcl::clYellow;

class Colouring : public BoxFixture<> {
protected:
    // The colours handed to the platform since the last call.
    Lines ColoursShown() {
        Lines shown;
        // The prefix has 13 characters, so what substr leaves is the colour's name.
        for (const auto& line : recorder.platform)
            if (line.starts_with("Box.Color := ")) shown.push_back(line.substr(13));
        recorder.Clear();
        return shown;
    }
};

TEST_F(Colouring, EnabledStateChoosesTheColour) {
    EXPECT_EQ(ColoursShown(), Lines{});  // creation and naming hand no colour
    EXPECT_EQ(box->Color, box->EnabledColor);
    box->Enabled = false;
    EXPECT_EQ(ColoursShown(), Lines{"clBtnFace"});
    box->Enabled = true;
    EXPECT_EQ(ColoursShown(), Lines{"clWindow"});
    EXPECT_EQ(box->Color, clWindow);
}

TEST_F(Colouring, AssigningEnabledOrAColourReplacesAColourSetDirectly) {
    struct Case {
        bool enabled;
        void (*reassign)(TQueltDataEntry&);
        TColor expected;
    };
    // Assigns the value the box already has: the assignment alone has to bring the state colour
    // back.
    auto sameEnabled = [](TQueltDataEntry& b) { b.Enabled = b.Enabled(); };
    for (auto [enabled, reassign, expected] :
         {Case{true, sameEnabled, clWindow}, Case{false, sameEnabled, clBtnFace},
          Case{true, [](TQueltDataEntry& b) { b.DisabledColor = clYellow; }, clWindow},
          Case{false, [](TQueltDataEntry& b) { b.EnabledColor = clYellow; }, clBtnFace}}) {
        // Set again for each case, since the one before may have left yellow behind. Red comes
        // last, as assigning Enabled would replace it.
        box->EnabledColor = clWindow;
        box->DisabledColor = clBtnFace;
        box->Enabled = enabled;
        box->Color = clRed;
        reassign(*box);
        EXPECT_EQ(box->Color, expected) << enabled;
    }
}

TEST_F(Colouring, EnabledColorChangedWhileDisabledShowsOnlyWhenEnabled) {
    box->Enabled = false;
    ColoursShown();
    box->EnabledColor = clYellow;
    EXPECT_EQ(ColoursShown(), Lines{});
    EXPECT_EQ(box->Color, clBtnFace);
    box->Enabled = true;
    EXPECT_EQ(ColoursShown(), Lines{"clYellow"});
}

TEST_F(Colouring, PresentColourValueLeavesColorAlone) {
    box->Color = clRed;
    ColoursShown();
    // Both are the present values, so, unlike assigning Enabled again, this leaves the red in
    // place.
    box->DisabledColor = clBtnFace;
    box->EnabledColor = clWindow;
    EXPECT_EQ(ColoursShown(), Lines{});
    EXPECT_EQ(box->Color, clRed);
}

TEST_F(Colouring, SwitchedOffWhileDisabledKeepsTheDisabledColour) {
    box->Enabled = false;
    box->ChangeDisabledColor = false;
    ColoursShown();
    box->Enabled = true;
    EXPECT_EQ(box->Color, clBtnFace);
    box->ChangeDisabledColor = true;  // takes effect only at the next change
    EXPECT_EQ(ColoursShown(), Lines{});
    // Enabled is already true; assigning it again is the change that applies the colour.
    box->Enabled = true;
    EXPECT_EQ(ColoursShown(), Lines{"clWindow"});
}

TEST_F(Colouring, SwitchedOffEnabledAndColoursNeverChangeColor) {
    box->ChangeDisabledColor = false;
    box->Enabled = false;
    // With the switch off the colours are still stored, as the last two checks show.
    box->DisabledColor = clYellow;
    box->Enabled = true;
    box->EnabledColor = clRed;
    EXPECT_EQ(ColoursShown(), Lines{});
    EXPECT_EQ(box->Color, clWindow);
    EXPECT_EQ(box->DisabledColor, clYellow);
    EXPECT_EQ(box->EnabledColor, clRed);
}

}  // namespace
}  // namespace quelt::testing
