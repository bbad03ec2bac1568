// Arranging the designed form: the grid, the room a control keeps inside,
// alignment, containers and their children, the stacking order, named undo
// steps that bring the selection back, and controls through the clipboard's
// form text.

#include <gtest/gtest.h>

#include "Arrangement.h"
#include "ClipboardText.h"
#include "DesignDocument.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"

namespace {
using namespace formdesigner;

// Halfway values go up to the next line: 4 by 8 gives 8 and 12 by 8 gives 16. Below zero the
// nearest line still counts, so -3 goes to 0 and -5 to -8, where plain truncating division would
// give 0 for both. A step of 1 changes nothing.
TEST(Arrangement, ValuesSnapToTheNearestGridLine) {
    const struct {
        std::int32_t value, step, snapped;
    } cases[] = {{0, 8, 0}, {3, 8, 0}, {4, 8, 8}, {12, 8, 16}, {11, 8, 8}, {-3, 8, 0}, {-5, 8, -8}, {17, 1, 17}};
    for (const auto& c : cases) EXPECT_EQ(Snapped(c.value, c.step), c.snapped) << c.value << " by " << c.step;
    // Snapping a position moves the corner, 13 to 16 and 29 to 32, and leaves width and height as
    // they were, even when they are off the grid.
    EXPECT_EQ(SnappedPosition({13, 29, 50, 21}), (Bounds{16, 32, 50, 21}));
}

// A control that hangs over the right or bottom edge is pushed back by its own size: 400 - 50 =
// 350 and 300 - 20 = 280. When it is wider than the parent that sum turns negative, 400 - 500 =
// -100, and the left edge stays at 0 instead. The size is not reduced.
TEST(Arrangement, AControlKeepsInsideItsParentAndALargerOneSitsAtItsCorner) {
    const struct {
        Bounds bounds, kept;
    } cases[] = {
        {{10, 10, 50, 20}, {10, 10, 50, 20}},   {{380, 10, 50, 20}, {350, 10, 50, 20}},
        {{10, 290, 50, 20}, {10, 280, 50, 20}}, {{-5, -7, 50, 20}, {0, 0, 50, 20}},
        {{30, 30, 500, 20}, {0, 30, 500, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeptInside(c.bounds, 400, 300), c.kept) << c.bounds.left;
}

// The expected values follow from the primary's edges. Its right edge is 100 + 80 = 180, so a 40
// wide control goes to 140; its bottom is 70, so a 30 high one goes to 40. The centres are at 140
// and 60, which gives 140 - 20 = 120 and 60 - 15 = 45. What an alignment does not concern has to
// stay untouched.
TEST(Arrangement, EachAlignmentTakesOneEdgeCentreOrExtentFromThePrimary) {
    const Bounds primary{100, 50, 80, 20};
    const Bounds other{10, 10, 40, 30};
    const struct {
        Alignment alignment;
        Bounds aligned;
    } cases[] = {
        {Alignment::Lefts, {100, 10, 40, 30}},           {Alignment::Rights, {140, 10, 40, 30}},
        {Alignment::Tops, {10, 50, 40, 30}},             {Alignment::Bottoms, {10, 40, 40, 30}},
        {Alignment::HorizontalCentres, {120, 10, 40, 30}}, {Alignment::VerticalCentres, {10, 45, 40, 30}},
        {Alignment::SameWidth, {10, 10, 80, 30}},        {Alignment::SameHeight, {10, 10, 40, 20}},
    };
    // Ties the table to the list of alignments: one added there without a case here fails the
    // test.
    ASSERT_EQ(std::size(cases), std::size(kAlignments));
    for (const auto& c : cases) EXPECT_EQ(Aligned(other, primary, c.alignment), c.aligned) << AlignmentName(c.alignment);
}

class ArrangingTest : public ::testing::Test {
protected:
    // The tests place and paste controls by class name, so these names have to be registered
    // before a document is asked for one.
    void SetUp() override {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TGroupBox>();
        vcl::RegisterClass<vcl::TPanel>();
        vcl::RegisterClass<vcl::TLabel>();
    }
    void TearDown() override {
        for (const char* name : {"TComboBox", "TGroupBox", "TPanel", "TLabel"}) vcl::UnregisterClassFactory(name);
    }
    // Looks the control up by name on each call. Undo and redo can replace the form object with
    // everything on it, so a reference taken before such a step must not be used after it.
    vcl::TControl& Control(const char* name) {
        auto* control = dynamic_cast<vcl::TControl*>(document.Form().FindComponent(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // Throws std::bad_cast for a control that is not windowed, which ends the test instead of
    // letting it go on with the wrong type.
    vcl::TWinControl& Windowed(const char* name) { return dynamic_cast<vcl::TWinControl&>(Control(name)); }
    // Names, unlike pointers, can be compared across an undo. They keep the order of the
    // selection, so a test also sees whether that order came back.
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> names;
        for (const vcl::TComponent* member : document.Selected().Members()) names.push_back(member->Name());
        return names;
    }
    // A group box at (40, 40) with a combo box inside it at (16, 24).
    void PlaceGroupWithBox() {
        document.Place("TGroupBox", 40, 40);
        // A fixed size gives the tests known edges: on the form the group box reaches from 40 to
        // 240 across and from 40 to 160 down.
        document.SetBounds(Control("GroupBox1"), {40, 40, 200, 120});
        // The position counts from the parent's corner, which puts the combo box at 40 + 16 = 56
        // and 40 + 24 = 64 on the form.
        document.Place("TComboBox", 16, 24, &Windowed("GroupBox1"));
    }

    DesignDocument document;
};

TEST_F(ArrangingTest, APlacedControlNeverHangsPastTheFormsEdge) {
    vcl::TControl& placed = dynamic_cast<vcl::TControl&>(document.Place("TComboBox", 390, 295));
    const Bounds bounds = BoundsOf(placed);
    // Measured against the form's own width and height, so the test does not depend on the size a
    // new form happens to have.
    EXPECT_LE(bounds.Right(), document.Form().Width());
    EXPECT_LE(bounds.Bottom(), document.Form().Height());
    EXPECT_EQ(placed.GetParent(), &document.Form());
    EXPECT_EQ(document.UndoName(), "Place ComboBox1");
}

TEST_F(ArrangingTest, TheDesignerPlacesABoxIntoAGroupBoxAndMovingTheGroupMovesIt) {
    PlaceGroupWithBox();
    vcl::TControl& box = Control("ComboBox1");
    EXPECT_EQ(box.GetParent(), &Windowed("GroupBox1"));
    // Parent and owner differ for a nested control: the group box shows it, but the form owns it.
    // That is why the form's FindComponent still finds it by name.
    EXPECT_EQ(box.Owner(), &document.Form());
    EXPECT_EQ(BoundsOf(box).left, 16);
    EXPECT_EQ(BoundsOnForm(box).left, 56);
    EXPECT_EQ(BoundsOnForm(box).top, 64);
    // Found where the surface shows it, the group box around it.
    EXPECT_EQ(ControlAt(document.Form(), 60, 70), &box);
    // The point (45, 150) is inside the group box but left of the combo box, which starts at 56.
    EXPECT_EQ(ControlAt(document.Form(), 45, 150), &Control("GroupBox1"));
    // The combo box lies under this point but takes no children, so the search settles on the
    // group box around it.
    EXPECT_EQ(&ContainerAt(document.Form(), 60, 70), &Windowed("GroupBox1"));
    // With the group box left out of the search, the same point belongs to the form. This is the
    // answer needed while the group box itself is being moved, as it cannot become its own parent.
    EXPECT_EQ(&ContainerAt(document.Form(), 60, 70, {&Control("GroupBox1")}), &document.Form());
    EXPECT_EQ(&ContainerAt(document.Form(), 10, 10), &document.Form());
    // The form file nests it inside the group box.
    const std::string& text = document.Text();
    EXPECT_LT(text.find("object GroupBox1"), text.find("object ComboBox1")) << text;

    // Only the group box gets new bounds. The combo box keeps 16 inside it and so appears at 80 +
    // 16 = 96 on the form.
    document.SetBounds(Control("GroupBox1"), {80, 40, 200, 120});
    EXPECT_EQ(BoundsOnForm(Control("ComboBox1")).left, 96);
    EXPECT_EQ(BoundsOf(Control("ComboBox1")).left, 16);
    EXPECT_EQ(document.UndoName(), "Move GroupBox1");
}

TEST_F(ArrangingTest, AControlMovedIntoAContainerOrOutOfItChangesItsParent) {
    PlaceGroupWithBox();
    document.Place("TComboBox", 8, 200);
    document.MoveInto(Control("ComboBox2"), Windowed("GroupBox1"), {16, 60, 145, 22});
    EXPECT_EQ(Control("ComboBox2").GetParent(), &Windowed("GroupBox1"));
    document.MoveInto(Control("ComboBox1"), document.Form(), {8, 8, 145, 22});
    EXPECT_EQ(Control("ComboBox1").GetParent(), &document.Form());
    // Never into itself.
    document.MoveInto(Control("GroupBox1"), Windowed("GroupBox1"), {0, 0, 10, 10});
    EXPECT_EQ(Control("GroupBox1").GetParent(), &document.Form());
    // This one undo takes back the move of ComboBox1, which shows that the refused move of the
    // group box left no step behind.
    document.Undo();
    EXPECT_EQ(Control("ComboBox1").GetParent(), &Windowed("GroupBox1"));
}

TEST_F(ArrangingTest, AligningTheSelectionIsOneNamedStepInFormCoordinates) {
    PlaceGroupWithBox();
    document.Place("TComboBox", 100, 200);
    // The first control named is the primary one, so ComboBox2 stays where it is and ComboBox1
    // moves to it.
    document.Select({&Control("ComboBox2"), &Control("ComboBox1")});
    const std::string before = document.Text();
    document.Align(Alignment::Lefts);
    // ComboBox1 sits in the group box: its left edge on the form is ComboBox2's.
    EXPECT_EQ(BoundsOnForm(Control("ComboBox1")).left, 100);
    // The edge is worked out on the form and then turned back into the parent's coordinates: 100 -
    // 40 = 60.
    EXPECT_EQ(BoundsOf(Control("ComboBox1")).left, 60);
    EXPECT_EQ(document.UndoName(), "Align Left Edges");
    document.Undo();
    EXPECT_EQ(document.Text(), before);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"ComboBox2", "ComboBox1"}));
}

TEST_F(ArrangingTest, UndoingADeleteBringsTheControlBackSelectedAndRedoTakesItAgain) {
    document.Place("TComboBox", 10, 10);
    document.Place("TComboBox", 10, 50);
    document.Select(&Control("ComboBox1"));
    Bounds bounds = BoundsOf(Control("ComboBox1"));
    bounds.left += 10;
    document.SetBounds(Control("ComboBox1"), bounds);
    EXPECT_EQ(document.UndoName(), "Move ComboBox1");
    // The width is added to the bounds already moved, so this call differs from the current state
    // in size alone and the step is named a resize.
    bounds.width += 15;
    document.SetBounds(Control("ComboBox1"), bounds);
    EXPECT_EQ(document.UndoName(), "Resize ComboBox1");
    document.Delete(Control("ComboBox1"));
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
    EXPECT_EQ(document.UndoName(), "Delete ComboBox1");
    document.Undo();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ComboBox1"});
    EXPECT_EQ(document.RedoName(), "Delete ComboBox1");
    // With the delete undone, the step before it is the next to undo.
    EXPECT_EQ(document.UndoName(), "Resize ComboBox1");
    document.Redo();
    EXPECT_EQ(document.Form().FindComponent("ComboBox1"), nullptr);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
}

TEST_F(ArrangingTest, DeletingAContainerTakesItsChildrenAndTheirSelection) {
    PlaceGroupWithBox();
    document.Select({&Control("ComboBox1"), &Control("GroupBox1")});
    // The combo box goes with its container although it is also listed itself. The step is named
    // after the group box alone, and one undo brings both back with both selected.
    document.Delete({&Control("ComboBox1"), &Control("GroupBox1")});
    EXPECT_TRUE(document.Form().Components().empty());
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
    EXPECT_EQ(document.UndoName(), "Delete GroupBox1");
    document.Undo();
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"ComboBox1", "GroupBox1"}));
}

TEST_F(ArrangingTest, BringingToFrontAndSendingToBackChangeTheStackButNotTheTabOrder) {
    for (int top : {10, 40, 70}) document.Place("TComboBox", 10, top);
    // The controls are listed from back to front, so the last name is the one on top. The form is
    // asked again at each call because the undo steps below may replace it.
    auto stack = [&] {
        std::vector<std::string> names;
        for (const vcl::TControl* control : document.Form().Controls()) names.push_back(control->Name());
        return names;
    };
    document.BringToFront(Control("ComboBox1"));
    EXPECT_EQ(stack(), (std::vector<std::string>{"ComboBox2", "ComboBox3", "ComboBox1"}));
    // Placed first, ComboBox1 has tab order 0 and keeps it at the top of the stack; a tab order
    // derived from the stacking would now be 2.
    EXPECT_EQ(Windowed("ComboBox1").GetTabOrder(), 0);
    EXPECT_EQ(document.UndoName(), "Bring to Front ComboBox1");
    document.SendToBack(Control("ComboBox3"));
    EXPECT_EQ(stack(), (std::vector<std::string>{"ComboBox3", "ComboBox2", "ComboBox1"}));
    EXPECT_EQ(Windowed("ComboBox3").GetTabOrder(), 2);
    document.Undo();
    document.Undo();
    EXPECT_EQ(stack(), (std::vector<std::string>{"ComboBox1", "ComboBox2", "ComboBox3"}));
}

TEST_F(ArrangingTest, CopiedControlsPasteWithNewNamesTheirReferencesFollowingAndSelected) {
    PlaceGroupWithBox();
    document.Place("TLabel", 16, 4, &Windowed("GroupBox1"));
    // The property setter answers nothing on success. The test stops here otherwise, since the
    // checks on the pasted label need this reference.
    ASSERT_EQ(document.SetProperty(Control("Label1"), *Control("Label1").FindProperty("FocusControl"),
                                   static_cast<vcl::TComponent*>(&Control("ComboBox1"))),
              std::nullopt);
    document.Select({&Control("GroupBox1"), &Control("ComboBox1")});
    const std::string text = document.SelectionText();
    // The box sits in the group box: it is in the text once.
    EXPECT_EQ(text.find("object ComboBox1"), text.rfind("object ComboBox1")) << text;
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with the group box.
    EXPECT_EQ(text.rfind("object GroupBox1", 0), 0u) << text;

    document.Paste(text, document.Form());
    // The copied children are not selected themselves; the selection holds the pasted outermost
    // control.
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"GroupBox2"});
    EXPECT_EQ(document.UndoName(), "Paste");
    vcl::TControl& copy = Control("GroupBox2");
    EXPECT_EQ(BoundsOf(copy).left, 40 + kGridStep);  // beside the original, not over it
    auto& label = dynamic_cast<vcl::TLabel&>(Control("Label2"));
    EXPECT_EQ(label.GetParent(), &copy);
    // The copied text names ComboBox1, but the paste renamed that box. The reference has to follow
    // the new name, or the copied label would point at the original box.
    EXPECT_EQ(label.GetFocusControl(), &Control("ComboBox2"));
    EXPECT_EQ(Control("ComboBox2").GetParent(), &copy);
    EXPECT_EQ(dynamic_cast<vcl::TLabel&>(Control("Label1")).GetFocusControl(), &Control("ComboBox1"));
}

TEST_F(ArrangingTest, TextFromElsewherePastesKeepingFreeNamesAndDroppingReferencesToNothing) {
    document.Place("TComboBox", 10, 10);
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> pasted;
    } cases[] = {
        {"objects in a row, one name taken",
         "object Price: TComboBox\n  Left = 20\n  Top = 100\nend\nobject ComboBox1: TComboBox\n  Left = 20\nend\n",
         {"Price", "ComboBox2"}},
        {"a whole form file", "object Other: TForm\n  object Note: TLabel\n    FocusControl = Gone\n  end\nend\n", {"Note"}},
        {"an object without a name", "object TPanel\nend\n", {"Panel1"}},
    };
    // The cases share one document, and each paste adds to it. ComboBox1 is taken by the box
    // placed above, so the first case gets ComboBox2, while Price is free and kept. In the second
    // case the enclosing form is dropped and its child is pasted.
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (vcl::TComponent* component : document.Paste(c.text, document.Form())) names.push_back(component->Name());
        EXPECT_EQ(names, c.pasted) << c.what;
        EXPECT_EQ(SelectedNames(), c.pasted) << c.what;
    }
    EXPECT_EQ(dynamic_cast<vcl::TLabel&>(Control("Note")).GetFocusControl(), nullptr);
}

TEST_F(ArrangingTest, TextThatIsNoControlsIsRefusedAndChangesNothing) {
    document.Place("TComboBox", 10, 10);
    const std::string before = document.Text();
    // The texts fail at different depths: no object at all, a property outside an object, nothing,
    // an unknown class, and a known class with a value that cannot be read. The last could leave a
    // half-made control behind, hence the comparison of the whole document text.
    for (const char* text : {"hello", "Left = 3\n", "", "object A: TNoSuchClass\nend\n",
                             "object A: TComboBox\n  Left = x\nend\n"}) {
        EXPECT_THROW(document.Paste(text, document.Form()), vcl::Exception) << text;
        EXPECT_EQ(document.Text(), before) << text;
    }
    // A refused paste must not leave an undo step that does nothing.
    EXPECT_EQ(document.UndoName(), "Place ComboBox1");
}

TEST_F(ArrangingTest, CutTakesTheControlsAwayAndDuplicatePutsCopiesBesideThem) {
    PlaceGroupWithBox();
    document.Select(&Control("ComboBox1"));
    document.Duplicate();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ComboBox2"});
    EXPECT_EQ(Control("ComboBox2").GetParent(), &Windowed("GroupBox1"));
    // The copy is moved by one grid step from the original's top of 24, within the same parent.
    EXPECT_EQ(BoundsOf(Control("ComboBox2")).top, 24 + kGridStep);
    EXPECT_EQ(document.UndoName(), "Duplicate");
    const std::string text = document.Cut();
    EXPECT_NE(text.find("object ComboBox2"), std::string::npos) << text;
    EXPECT_EQ(document.Form().FindComponent("ComboBox2"), nullptr);
    EXPECT_EQ(document.UndoName(), "Cut");
    // Pasted with the group box selected, it goes inside it.
    document.Select(&Control("GroupBox1"));
    EXPECT_EQ(&document.PasteTarget(), &Windowed("GroupBox1"));
    // Cutting set the name ComboBox2 free, so the pasted control can have it again.
    document.Paste(text, document.PasteTarget());
    EXPECT_EQ(Control("ComboBox2").GetParent(), &Windowed("GroupBox1"));
}

}  // namespace
