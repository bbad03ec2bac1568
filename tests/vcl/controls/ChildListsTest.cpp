// A parent's lists of its controls and of its tab stops: the order of the
// rest when children leave in any order and come back, the tab orders read
// from a form, and where a written form stores a tab order.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/RandomPieces.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"

namespace {

using Names = std::vector<std::string>;

template <class List>
Names NamesOf(const List& controls) {
    Names names;
    for (const auto* control : controls) names.push_back(control->Name());
    return names;
}

void RegisterClasses() {
    vcl::RegisterClass<vcl::TComboBox>();
    vcl::RegisterClass<vcl::TLabel>();
}

std::string Text(const vcl::TForm& form) {
    return vcl::forms::WriteForm(vcl::forms::WriteComponents(form));
}

std::unique_ptr<vcl::TForm> Read(const std::string& text) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "lists.qfm"), *form, nullptr, "lists.qfm");
    return form;
}

// What a parent should hold, kept by hand: its controls in the order they
// came, its windowed ones in tab order.
struct Expected {
    Names controls;
    Names tabOrder;

    void Leave(const std::string& name) {
        std::erase(controls, name);
        std::erase(tabOrder, name);
    }
};

void ExpectLists(const vcl::TWinControl& parent, const Expected& expected) {
    EXPECT_EQ(NamesOf(parent.Controls()), expected.controls);
    EXPECT_EQ(NamesOf(parent.TabList()), expected.tabOrder);
    for (const vcl::TWinControl* child : parent.TabList())
        EXPECT_EQ(child->TabOrder(), std::find(expected.tabOrder.begin(), expected.tabOrder.end(), child->Name()) -
                                         expected.tabOrder.begin())
            << child->Name();
}

// Boxes B0..B7 with a label after every second one, on the form, their tab
// order not the order they came in.
class Siblings : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            auto* box = Place<vcl::TComboBox>("B" + std::to_string(i));
            boxes.push_back(box);
            expected.tabOrder.push_back(box->Name());
            if (i % 2 == 1) Place<vcl::TLabel>("L" + std::to_string(i));
        }
        boxes[6]->TabOrder = 0;
        boxes[1]->TabOrder = 5;
        expected.tabOrder = {"B6", "B0", "B2", "B3", "B4", "B1", "B5", "B7"};
    }

    template <class T>
    T* Place(const std::string& name) {
        auto* control = vcl::New<T>(form.get());
        control->Name = name;
        control->Parent = form.get();
        expected.controls.push_back(name);
        return control;
    }
    vcl::TControl& Named(const std::string& name) { return *dynamic_cast<vcl::TControl*>(form->FindComponent(name)); }

    std::unique_ptr<vcl::TForm> form{vcl::New<vcl::TForm>(nullptr)};
    std::vector<vcl::TComboBox*> boxes;
    Expected expected;
};

struct Leaving {
    const char* name;
    Names order;
    bool readBetween;  // the lists are read after each leaving, not only at the end
};

class LeavingSiblings : public Siblings, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingSiblings, KeepTheRestInTheirOrderAndTabOrder) {
    for (const std::string& name : GetParam().order) {
        Named(name).Release();
        expected.Leave(name);
        if (GetParam().readBetween) ExpectLists(*form, expected);
    }
    ExpectLists(*form, expected);
    EXPECT_EQ(form->Components().size(), expected.controls.size());
}

TEST_P(LeavingSiblings, ComeBackLastInBothLists) {
    std::vector<std::string> gone;
    for (const std::string& name : GetParam().order) {
        vcl::TControl& control = Named(name);
        control.Parent = nullptr;
        expected.Leave(name);
        if (GetParam().readBetween) ExpectLists(*form, expected);
        gone.push_back(name);
    }
    for (const std::string& name : gone) {
        Named(name).Parent = form.get();
        expected.controls.push_back(name);
        if (name[0] == 'B') expected.tabOrder.push_back(name);
    }
    ExpectLists(*form, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LeavingSiblings,
    ::testing::Values(Leaving{"OldestFirst", {"B0", "B1", "L1", "B2", "B3", "L3", "B4"}, true},
                      Leaving{"OldestFirstUnread", {"B0", "B1", "L1", "B2", "B3", "L3", "B4", "B5"}, false},
                      Leaving{"NewestFirst", {"L7", "B7", "B6", "L5", "B5"}, true},
                      Leaving{"FromTheMiddle", {"B4", "L3", "B3", "B5", "B2", "L5"}, true},
                      Leaving{"EveryOtherUnread", {"B0", "B2", "B4", "B6", "L1", "L5"}, false},
                      Leaving{"TabOrderFirst", {"B6", "B0", "B2"}, true}),
    [](const auto& leaving) { return std::string(leaving.param.name); });

TEST_F(Siblings, AMoveInTheTabOrderAfterLeavingsCountsOnlyTheRest) {
    Named("B0").Release();
    Named("B3").Release();
    expected.Leave("B0");
    expected.Leave("B3");
    boxes[7]->TabOrder = 1;
    expected.tabOrder = {"B6", "B7", "B2", "B4", "B1", "B5"};
    ExpectLists(*form, expected);
    boxes[6]->TabOrder = 99;  // beyond the end: last
    expected.tabOrder = {"B7", "B2", "B4", "B1", "B5", "B6"};
    ExpectLists(*form, expected);
}

bool TabOrderStored(const vcl::TWinControl& control) {
    return control.FindProperty("TabOrder")->IsStored(control);
}

// Only a box whose tab order differs from its place among the windowed
// controls written before it stores one, and that place follows siblings
// that leave and come.
TEST_F(Siblings, AFormStoresATabOrderOnlyWhereItDiffersFromTheWritingOrder) {
    std::vector<bool> stored;
    for (const vcl::TComboBox* box : boxes) stored.push_back(TabOrderStored(*box));
    EXPECT_EQ(stored, (std::vector<bool>{true, true, false, false, false, true, true, false}));
    Named("B6").Release();  // the first in tab order: B0 and B5 are in place now, B2 to B4 one early
    stored.clear();
    for (const char* name : {"B0", "B1", "B2", "B3", "B4", "B5", "B7"})
        stored.push_back(TabOrderStored(dynamic_cast<vcl::TWinControl&>(Named(name))));
    EXPECT_EQ(stored, (std::vector<bool>{false, true, true, true, true, false, false}));
    Named("B1").Parent = nullptr;  // everyone is in place
    Named("L1").Release();
    for (const char* name : {"B0", "B2", "B3", "B4", "B5", "B7"})
        EXPECT_FALSE(TabOrderStored(dynamic_cast<vcl::TWinControl&>(Named(name)))) << name;
}

// A form text of boxes Box0.. directly on the form, a label after the
// first, where `places[i]`, when it is not -1, is stored as the tab order of
// Box<i>.
std::string FormWithTabOrders(const std::vector<int>& places) {
    std::string text = "object Many: TForm\n";
    for (std::size_t i = 0; i < places.size(); ++i) {
        text += "  object Box" + std::to_string(i) + ": TComboBox\n";
        if (places[i] != -1) text += "    TabOrder = " + std::to_string(places[i]) + "\n";
        text += "  end\n";
        if (i == 0) text += "  object Label: TLabel\n  end\n";
    }
    return text + "end\n";
}

struct StoredPlaces {
    std::vector<int> places;
    Names tabOrder;
};

// Each box given a place takes it, from the lowest place up, and the others
// keep their reading order in the places left.
TEST(StoredTabOrders, AreTakenFromTheLowestPlaceUpWhateverTheirShape) {
    RegisterClasses();
    const StoredPlaces shapes[] = {
        {{2, 1, 0}, {"Box2", "Box1", "Box0"}},
        {{-1, 2, 0, -1}, {"Box2", "Box0", "Box1", "Box3"}},
        {{0, 0, 0}, {"Box0", "Box1", "Box2"}},                                             // equal: reading order
        {{1, 1, -1, 0}, {"Box3", "Box0", "Box1", "Box2"}},                                 // equal, not the first
        {{9, -1, 7}, {"Box1", "Box2", "Box0"}},                                            // beyond the end: last
        {{-3, 0, -2, -1}, {"Box1", "Box3", "Box0", "Box2"}},                               // negative: last
        {{2, -1, 1, -1, 0, 3, 3}, {"Box4", "Box2", "Box0", "Box5", "Box6", "Box1", "Box3"}},
    };
    for (const StoredPlaces& shape : shapes)
        EXPECT_EQ(NamesOf(Read(FormWithTabOrders(shape.places))->TabList()), shape.tabOrder)
            << FormWithTabOrders(shape.places);
}

// Any tab order written reads back as it was, into the same text.
TEST(StoredTabOrders, ReadBackAsWrittenForEveryOrder) {
    RegisterClasses();
    for (unsigned seed = 0; seed < 300; ++seed) {
        quelt::testing::RandomPieces random(seed);
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        form->Name = "Many";
        const int count = random.Between(1, 12);
        for (int i = 0; i < count; ++i) {
            auto* box = vcl::New<vcl::TComboBox>(form.get());
            box->Name = "Box" + std::to_string(i);
            box->Parent = form.get();
            box->TabOrder = random.Between(0, i);
        }
        const std::string text = Text(*form);
        const std::unique_ptr<vcl::TForm> read = Read(text);
        ASSERT_EQ(NamesOf(read->TabList()), NamesOf(form->TabList())) << text;
        ASSERT_EQ(Text(*read), text);
    }
}

}  // namespace
