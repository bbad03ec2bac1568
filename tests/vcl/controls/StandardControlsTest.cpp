// The standard controls' parents, tab order, accelerators and references.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Accelerator.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/DialogInput.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"

namespace {

using vcl::DialogInput;
using vcl::DialogKey;

// Checks how accelerators are read from captions, then how controls in nested parents take focus,
// tab order and release. The caption tests are plain functions of a string, while the others share
// a fixture that builds a fresh form for each test. Its controls are reached through `DialogInput`
// keys or through their own properties, and the tests then read back the active control, the tab
// orders and the parents' lists. Tests that release a control look it up by name afterwards,
// because the fixture's pointer to it may no longer be used.
struct AcceleratorCase {
    const char* caption;
    std::optional<char> accelerator;
    const char* shown;
};

class Accelerators : public ::testing::TestWithParam<AcceleratorCase> {};

// A doubled ampersand is shown as one and marks nothing, so "Save && &Quit" gives 'Q' and "Save &
// Quit". In "&a&b" the first mark wins and both ampersands vanish from the shown text, while the
// one ending "End&" is dropped without marking a letter.
TEST_P(Accelerators, MarkTheLetterAfterTheFirstSingleAmpersand) {
    EXPECT_EQ(vcl::AcceleratorOf(GetParam().caption), GetParam().accelerator);
    EXPECT_EQ(vcl::ShownCaption(GetParam().caption), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Captions, Accelerators,
                         ::testing::Values(AcceleratorCase{"&OK", 'O', "OK"}, AcceleratorCase{"Cancel", {}, "Cancel"},
                                           AcceleratorCase{"Save && &Quit", 'Q', "Save & Quit"},
                                           AcceleratorCase{"&&", {}, "&"}, AcceleratorCase{"End&", {}, "End"},
                                           AcceleratorCase{"&a&b", 'a', "ab"}, AcceleratorCase{"", {}, ""}));

TEST(Accelerators, MatchLettersWithoutRegardToCase) {
    EXPECT_TRUE(vcl::IsAcceleratorOf('q', "&Quantity"));
    EXPECT_TRUE(vcl::IsAcceleratorOf('Q', "&quantity"));
    EXPECT_FALSE(vcl::IsAcceleratorOf('u', "&Quantity"));
    // The ampersand of a doubled pair is ordinary text, so it must not match as an accelerator
    // itself.
    EXPECT_FALSE(vcl::IsAcceleratorOf('&', "a && b"));
}

// A form with a box, a group holding two boxes, and a box after the group.
class Parents : public ::testing::Test {
protected:
    template <class T>
    T* Place(const char* name, vcl::TWinControl* parent) {
        auto* control = vcl::New<T>(form);
        control->Name = name;
        control->Parent = parent;
        return control;
    }
    // Presses the key `steps` times and notes who has the focus after each press, with "-" for
    // nobody. The focus is left where the walk ends, so a second walk in the same test goes on
    // from there.
    std::vector<std::string> TabWalk(DialogKey key, int steps) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            DialogInput::Key(*form, key);
            names.push_back(form->GetActiveControl() ? form->GetActiveControl()->Name() : "-");
        }
        return names;
    }
    // The controls are owned by the form and go with it, so they must not be deleted here as well.
    void TearDown() override { delete form; }

    // Members are initialised in the order they are declared, so the form must stay above the
    // controls and the group above its two boxes. The order also sets the tab orders: First 0,
    // Group 1, Last 2, and within the group Inner1 0, Inner2 1.
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    vcl::TComboBox* first = Place<vcl::TComboBox>("First", form);
    vcl::TGroupBox* group = Place<vcl::TGroupBox>("Group", form);
    vcl::TComboBox* inner1 = Place<vcl::TComboBox>("Inner1", group);
    vcl::TCheckBox* inner2 = Place<vcl::TCheckBox>("Inner2", group);
    vcl::TButton* last = Place<vcl::TButton>("Last", form);
};

TEST_F(Parents, AControlIsShownAndEnabledOnlyWhileItsParentIs) {
    EXPECT_TRUE(inner1->Showing());
    EXPECT_TRUE(inner1->CanFocus());
    group->Visible = false;
    EXPECT_FALSE(inner1->Showing());
    EXPECT_FALSE(inner1->CanFocus());
    // `Visible` and `Enabled` keep the control's own setting, whereas `Showing` and
    // `EnabledWithParents` take the parents into account.
    EXPECT_TRUE(inner1->Visible());
    group->Visible = true;
    group->Enabled = false;
    EXPECT_TRUE(inner1->Showing());
    EXPECT_FALSE(inner1->EnabledWithParents());
    EXPECT_TRUE(inner1->Enabled());
    EXPECT_THROW(inner1->SetFocus(), vcl::EInvalidOperation);
}

TEST_F(Parents, TabFollowsEachParentsOrderAndShiftTabGoesBack) {
    // The group is no stop itself, but its boxes are walked at its place in the form's order. The
    // fifth press wraps from Last to First.
    EXPECT_EQ(TabWalk(DialogKey::Tab, 5), (std::vector<std::string>{"First", "Inner1", "Inner2", "Last", "First"}));
    // Starts on First, where the walk above ended, so the first step back wraps to Last.
    EXPECT_EQ(TabWalk(DialogKey::ShiftTab, 3), (std::vector<std::string>{"Last", "Inner2", "Inner1"}));
}

TEST_F(Parents, TabSkipsHiddenDisabledAndNonStopControls) {
    inner1->Enabled = false;
    last->TabStop = false;
    EXPECT_EQ(TabWalk(DialogKey::Tab, 3), (std::vector<std::string>{"First", "Inner2", "First"}));
    // Hiding the group takes Inner2 out too, which leaves First as the sole stop, and Tab comes
    // back to it.
    group->Visible = false;
    EXPECT_EQ(TabWalk(DialogKey::Tab, 2), (std::vector<std::string>{"First", "First"}));
}

TEST_F(Parents, TabOrderMovesAControlAmongItsSiblings) {
    EXPECT_EQ(first->TabOrder(), 0);
    EXPECT_EQ(group->TabOrder(), 1);
    EXPECT_EQ(last->TabOrder(), 2);
    EXPECT_EQ(inner2->TabOrder(), 1);
    // Last moves to the front and pushes the others back by one: First becomes 1 and Group 2.
    last->TabOrder = 0;
    EXPECT_EQ(first->TabOrder(), 1);
    EXPECT_EQ(TabWalk(DialogKey::Tab, 4), (std::vector<std::string>{"Last", "First", "Inner1", "Inner2"}));
    last->TabOrder = 99;  // beyond the end: last
    EXPECT_EQ(last->TabOrder(), 2);
}

TEST_F(Parents, MovingToAnotherParentPutsTheControlLast) {
    first->Parent = group;
    // The group already held orders 0 and 1, so the newcomer gets 2. On the form, Group closes the
    // gap First left and becomes 0.
    EXPECT_EQ(first->TabOrder(), 2);
    EXPECT_EQ(group->TabOrder(), 0);
    EXPECT_EQ(group->Controls().size(), 3u);
    EXPECT_THROW(group->Parent = group, vcl::EInvalidOperation);
}

TEST_F(Parents, AFreedContainerTakesItsChildrenAndEveryReferenceGoes) {
    auto* label = Place<vcl::TLabel>("Label", form);
    label->FocusControl = inner1;
    inner1->SetFocus();
    group->Release();
    EXPECT_EQ(form->FindComponent("Inner1"), nullptr);
    EXPECT_EQ(form->FindComponent("Inner2"), nullptr);
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_EQ(form->GetActiveControl(), nullptr);
    // First, Last and Label remain. The inner boxes were never in this list, which holds just the
    // form's direct children.
    EXPECT_EQ(form->Controls().size(), 3u);
}

TEST_F(Parents, AFreedFocusControlIsNoLongerReferenced) {
    auto* label = Place<vcl::TLabel>("Label", form);
    label->FocusControl = last;
    last->Release();
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_FALSE(DialogInput::Accelerator(*form, 'x'));
}

TEST_F(Parents, AControlReleasedDuringItsOperationLeavesItsParentAtOnce) {
    {
        // The guard marks an operation as running, which puts off the destruction until the block
        // ends. That is why `inner1` can still be asked for its parent after `Release`.
        vcl::OperationGuard running(inner1);
        inner1->Release();
        EXPECT_EQ(group->Controls().size(), 1u);
        EXPECT_EQ(group->TabList().size(), 1u);
        EXPECT_EQ(inner1->GetParent(), nullptr);
    }
    EXPECT_EQ(form->FindComponent("Inner1"), nullptr);
}

TEST_F(Parents, ALabelReleasedDuringItsOperationOutlivesItsFocusControlSafely) {
    auto* label = Place<vcl::TLabel>("Label", form);
    label->FocusControl = last;
    {
        vcl::OperationGuard running(label);
        label->Release();
        // The waiting label gives up its reference at once, so releasing Last next finds no link
        // back to it.
        EXPECT_EQ(label->FocusControl(), nullptr);
        last->Release();
    }
    EXPECT_EQ(form->FindComponent("Last"), nullptr);
    EXPECT_EQ(form->Controls().size(), 2u);
}

TEST_F(Parents, ActiveControlMovesTheFocusOnlyToAControlOfTheForm) {
    form->ActiveControl = inner1;
    EXPECT_TRUE(inner1->Focused());
    vcl::TForm* stranger = vcl::New<vcl::TForm>(nullptr);
    auto* foreign = vcl::New<vcl::TComboBox>(stranger);
    EXPECT_THROW(form->ActiveControl = foreign, vcl::EInvalidOperation);
    delete stranger;
    group->Enabled = false;
    EXPECT_THROW(form->ActiveControl = inner2, vcl::EInvalidOperation);
    // Neither refused assignment moves the focus, and disabling the group does not take it from
    // Inner1 either.
    EXPECT_TRUE(inner1->Focused());
}

TEST(LabelReferences, AFocusControlIsAControlOfTheLabelsFormAsAFormFileFindsIt) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    std::unique_ptr<vcl::TForm> other(vcl::New<vcl::TForm>(nullptr));
    auto* label = vcl::New<vcl::TLabel>(form.get());
    auto* own = vcl::New<vcl::TPanel>(form.get());
    auto* foreign = vcl::New<vcl::TPanel>(other.get());
    for (vcl::TWinControl* refused : {static_cast<vcl::TWinControl*>(form.get()), static_cast<vcl::TWinControl*>(foreign)}) {
        EXPECT_THROW(label->FocusControl = refused, vcl::EInvalidOperation);
        EXPECT_EQ(label->GetFocusControl(), nullptr);
    }
    label->FocusControl = own;
    EXPECT_EQ(label->GetFocusControl(), own);
}

}  // namespace
