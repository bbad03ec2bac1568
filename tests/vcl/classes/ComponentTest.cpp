// Ownership and naming of components.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Component.h"

namespace {

using vcl::TComponent;

// Each destruction is written down by name, so the order can be checked.
std::vector<std::string> destroyed;

class TTracked : public TComponent {
    VCL_CLASS(TTracked, TComponent)

public:
    // Runs before the TComponent part is destroyed, so Name() can still be read here. An owner
    // therefore records itself before the components that its base part then frees.
    ~TTracked() override { destroyed.push_back(Name()); }
};

// The component joins the owner's list without a name and is named afterwards, so an invalid or
// duplicate name raises when the component is already owned. With a null owner the caller has to
// delete the result.
TTracked* Make(TComponent* owner, const char* name) {
    auto* component = vcl::New<TTracked>(owner);
    component->Name = name;
    return component;
}

class ComponentTest : public ::testing::Test {
protected:
    // Builds Owner with A, B and C, where B in turn owns B1 and B2. The record is cleared first
    // because it is shared by the whole file, and the previous test's TearDown has added to it.
    void SetUp() override {
        destroyed.clear();
        owner = Make(nullptr, "Owner");
        a = Make(owner, "A");
        b = Make(owner, "B");
        b1 = Make(b, "B1");
        b2 = Make(b, "B2");
        c = Make(owner, "C");
    }
    // A test that deletes the owner itself must set the pointer to null. Deleting null does
    // nothing, while a stale pointer would be freed twice.
    void TearDown() override { delete owner; }

    TTracked* owner = nullptr;
    TTracked* a = nullptr;
    TTracked* b = nullptr;
    TTracked* b1 = nullptr;
    TTracked* b2 = nullptr;
    TTracked* c = nullptr;
};

// The order is depth first. C goes before B because it was made later, and B takes B2 and then B1
// with it before A has its turn.
TEST_F(ComponentTest, OwnerDestroysItsComponentsNewestFirst) {
    delete owner;
    owner = nullptr;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "C", "B", "B2", "B1", "A"}));
}

// Deleting B takes its own subtree along and removes B from the owner's list and from lookup by
// name. The later delete of the owner must not reach B again, which is why only C and A follow it.
TEST_F(ComponentTest, ComponentFreedByItselfLeavesItsOwner) {
    delete b;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"B", "B2", "B1"}));
    EXPECT_EQ(owner->Components(), (std::vector<TComponent*>{a, c}));
    EXPECT_EQ(owner->FindComponent("B"), nullptr);

    destroyed.clear();
    delete owner;
    owner = nullptr;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "C", "A"}));
}

TEST_F(ComponentTest, OwnershipIsRecordedBothWays) {
    EXPECT_EQ(owner->Components(), (std::vector<TComponent*>{a, b, c}));
    EXPECT_EQ(b->Components(), (std::vector<TComponent*>{b1, b2}));
    EXPECT_EQ(b1->Owner(), b);
    EXPECT_EQ(owner->Owner(), nullptr);
}

// The search does not descend, so B1 is not found from Owner although B owns it. The owner does
// not find itself either.
TEST_F(ComponentTest, FindComponentSearchesOnlyTheDirectlyOwned) {
    struct Case {
        const char* name;
        TComponent* expected;
    };
    const Case cases[] = {
        {"A", a}, {"B", b}, {"C", c}, {"B1", nullptr}, {"", nullptr}, {"Owner", nullptr}, {"Missing", nullptr},
    };
    for (const Case& test : cases) EXPECT_EQ(owner->FindComponent(test.name), test.expected) << test.name;
}

TEST_F(ComponentTest, FindComponentFollowsRenames) {
    a->Name = "Renamed";
    EXPECT_EQ(owner->FindComponent("Renamed"), a);
    EXPECT_EQ(owner->FindComponent("A"), nullptr);
    a->Name = "";
    // An unnamed component cannot be looked up: A now has the empty name, yet asking for it finds
    // nothing.
    EXPECT_EQ(owner->FindComponent(""), nullptr);
}

TEST_F(ComponentTest, InvalidNamesAreRefusedAndChangeNothing) {
    // The first six break the form of an identifier: a leading digit, a space, a hyphen, a leading
    // space, a dot and bytes outside ASCII. B and C are well formed but already belong to
    // siblings.
    const char* invalid[] = {"1Edit", "Edit 1", "Edit-1", " Edit", "Edit.Text", "Ed\xC3\xA4t", "B", "C"};
    for (const char* name : invalid) {
        EXPECT_THROW(a->Name = name, vcl::EComponentError) << name;
        // The check has to come before the name is stored, so that after a refusal both the name
        // and the lookup still give A.
        EXPECT_EQ(a->Name(), "A") << name;
        EXPECT_EQ(owner->FindComponent("A"), a) << name;
    }
    EXPECT_EQ(owner->FindComponent("B"), b);
    EXPECT_EQ(owner->FindComponent("C"), c);
}

TEST_F(ComponentTest, ValidNamesAreTaken) {
    // The first entry is the name A already has, so a component must not count as its own
    // duplicate. The empty name is allowed and takes the name away.
    const char* valid[] = {"A", "_", "_edit", "Edit1", "x", "B1", "Owner", ""};
    for (const char* name : valid) {
        EXPECT_NO_THROW(a->Name = name) << name;
        EXPECT_EQ(a->Name(), name);
    }
}

TEST_F(ComponentTest, NamesNeedBeUniqueOnlyWithinOneOwner) {
    // B1 is owned by B, so A may take its name; unowned components share freely.
    EXPECT_NO_THROW(a->Name = "B1");
    // Without an owner there is no list to compare names with, so this component may be called
    // Owner and then A while the fixture holds both names. Nothing owns it, so the test deletes
    // it.
    TTracked* loose = Make(nullptr, "Owner");
    EXPECT_NO_THROW(loose->Name = "A");
    delete loose;
}

}  // namespace

namespace {

// Remembers whether it was designed while its own Create ran, which is when
// a control decides what it shows first.
class TCreationWitness : public TComponent {
    VCL_CLASS(TCreationWitness, TComponent)

public:
    // The state is read straight after the inherited Create, so the owner's designing state must
    // have arrived by the time that call returns. Setting it once New is done would be too late.
    void Create(TComponent* AOwner) override {
        Inherited::Create(AOwner);
        designedInCreate = ComponentState().Contains(vcl::csDesigning);
    }
    bool designedInCreate = false;
};

// SetDesigning has to reach components that exist already, and a component made later has to take
// the state from its owner. Nested gets it from made, not from the form directly, and loses it
// again when the form is switched off.
TEST(ComponentDesigningTest, DesignedOwnerHandsItsStateToWhatItOwnsFromCreationOn) {
    std::unique_ptr<TComponent> form(vcl::New<TComponent>(nullptr));
    auto* before = vcl::New<TCreationWitness>(form.get());
    EXPECT_FALSE(before->designedInCreate);
    form->SetDesigning(true);
    EXPECT_TRUE(before->ComponentState().Contains(vcl::csDesigning));

    auto* made = vcl::New<TCreationWitness>(form.get());
    EXPECT_TRUE(made->designedInCreate);
    auto* nested = vcl::New<TCreationWitness>(made);
    EXPECT_TRUE(nested->designedInCreate);

    form->SetDesigning(false);
    EXPECT_FALSE(nested->ComponentState().Contains(vcl::csDesigning));
    std::unique_ptr<TComponent> free(vcl::New<TCreationWitness>(nullptr));
    EXPECT_FALSE(free->ComponentState().Contains(vcl::csDesigning));
}

}  // namespace

// Components leaving their owner in any order: the list keeps the creation
// order of those left, whether or not it is read between the leavings, a
// component made afterwards comes last, and the owner destroys the rest
// newest first.
struct LeavingCase {
    const char* name;
    std::vector<int> leaving;  // indices into the components made, in order of leaving
    // When false, the list is first read after the last component has left. When true, it is read
    // after each one.
    bool readBetween;
};

class ComponentsLeaving : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(ComponentsLeaving, KeepCreationOrder) {
    constexpr int kCount = 9;
    destroyed.clear();
    std::unique_ptr<TTracked> owner(Make(nullptr, "Owner"));
    std::vector<TTracked*> made;
    for (int i = 0; i < kCount; ++i) made.push_back(Make(owner.get(), ("C" + std::to_string(i)).c_str()));
    std::vector<TComponent*> expected(made.begin(), made.end());
    for (int index : GetParam().leaving) {
        // The slot in made keeps its old pointer so that the later indices stay right. Only
        // expected shrinks, and the pointer is compared there without being followed.
        delete made[static_cast<std::size_t>(index)];
        std::erase(expected, made[static_cast<std::size_t>(index)]);
        if (GetParam().readBetween) {
            EXPECT_EQ(owner->Components(), expected) << "after C" << index;
        }
        EXPECT_EQ(owner->FindComponent("C" + std::to_string(index)), nullptr);
    }
    EXPECT_EQ(owner->Components(), expected);
    TTracked* later = Make(owner.get(), "Later");
    expected.push_back(later);
    EXPECT_EQ(owner->Components(), expected);

    std::vector<std::string> newestFirst{"Owner"};
    // The names are collected while the components still exist. For NewestThenOldest, C3, C4 and
    // C5 are left, so the result is Owner, Later, C5, C4, C3.
    for (auto left = expected.rbegin(); left != expected.rend(); ++left) newestFirst.push_back((*left)->Name());
    // Drops the names recorded by the deletes in the loop, so that only what the owner destroys is
    // compared.
    destroyed.clear();
    owner.reset();
    EXPECT_EQ(destroyed, newestFirst);
}

// The case All empties the list completely before Later is added. The last argument turns each
// case's name into the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, ComponentsLeaving,
    ::testing::Values(LeavingCase{"CreationOrder", {0, 1, 2, 3, 4, 5, 6}, false},
                      LeavingCase{"CreationOrderRead", {0, 1, 2, 3, 4, 5, 6}, true},
                      LeavingCase{"Reverse", {8, 7, 6, 5, 4}, false},
                      LeavingCase{"NewestThenOldest", {8, 0, 7, 1, 6, 2}, true},
                      LeavingCase{"MiddleOut", {4, 3, 5, 2, 6}, false},
                      LeavingCase{"EveryOther", {0, 2, 4, 6, 8}, true},
                      LeavingCase{"All", {3, 1, 4, 0, 5, 8, 2, 6, 7}, false}),
    [](const ::testing::TestParamInfo<LeavingCase>& leaving) { return std::string(leaving.param.name); });
