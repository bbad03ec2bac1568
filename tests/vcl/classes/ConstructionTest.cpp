// Two-phase construction: cleared storage, then Create with full overridable
// dispatch, directly or through the class registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"

namespace {

using vcl::TComboBoxStyle;
using vcl::TComponent;

// What the fields held when Create began.
struct Seen {
    // These starting values differ from cleared ones in every field, so a Create that never took
    // its snapshot cannot pass for one that found zeros.
    int marker = -1;
    bool flag = true;
    void* items = reinterpret_cast<void*>(1);
    int itemIndex = -1;
    bool enabled = true;
    int color = -1;
    int width = -1;
    std::string text = "?";
};

// A combo box whose Create calls an overridable operation.
class TStylingBox : public vcl::TComboBox {
    VCL_CLASS(TStylingBox, vcl::TComboBox)

public:
    // SetStyle is called from Create, when the object is fully constructed, so the call reaches
    // the override in TDerivedBox. From a constructor of this class it would stop at this class's
    // own version.
    void Create(TComponent* AOwner) override {
        Inherited::Create(AOwner);
        SetStyle(vcl::csSimple);
    }
};

class TDerivedBox : public TStylingBox {
    VCL_CLASS(TDerivedBox, TStylingBox)

public:
    // Storage that is not cleared shows this pattern in every field.
    static void* operator new(std::size_t size) {
        void* storage = ::operator new(size);
        // The clearing has to happen after this fill. Without it, a four-byte FMarker would read
        // 0xA5A5A5A5, which is -1515870811, and not 0.
        std::memset(storage, 0xA5, size);
        return storage;
    }
    // Goes with the operator new above: the storage came from the global operator and has to
    // return there.
    static void operator delete(void* storage) { ::operator delete(storage); }

    void Create(TComponent* AOwner) override {
        // The snapshot must precede the inherited Create, which gives the fields their initial
        // state. Taken afterwards it would show Enabled as true and the item index as -1. The
        // getters therefore have to work on an object that is only cleared.
        seen = Seen{FMarker, FFlag,    GetItems(), GetItemIndex(), GetEnabled(), static_cast<int>(GetColor()),
                    Width,   GetText()};
        Inherited::Create(AOwner);
    }

    // Built by the constructor, so SetStyle can already add to it while Create runs.
    std::vector<TComboBoxStyle> stylesSet;
    // Static, so a test can read it without the object. Each Create overwrites it.
    static inline Seen seen;

protected:
    // Notes the style before passing it on, which shows that the call from TStylingBox::Create
    // arrived here.
    void SetStyle(TComboBoxStyle value) override {
        stylesSet.push_back(value);
        Inherited::SetStyle(value);
    }

private:
    // Deliberately without initialisers: only cleared storage makes them zero.
    int FMarker;
    bool FFlag;
};

// Raises from Create, before or after entering its owner's list.
class TFailingBox : public vcl::TComboBox {
    VCL_CLASS(TFailingBox, vcl::TComboBox)

public:
    ~TFailingBox() override { ++destroyed; }
    void Create(TComponent* AOwner) override {
        // The early failure leaves the object outside its owner's list, the late one after the
        // inherited Create has entered it. Cleaning up has to cope with both.
        if (failEarly) throw vcl::EInvalidOperation("early");
        Inherited::Create(AOwner);
        throw vcl::EInvalidOperation("late");
    }

    // Static because the object is gone by the time a test looks. The test resets it for each
    // round.
    static inline int destroyed = 0;
    static inline bool failEarly = false;
};

using Route = std::function<TComponent*(TComponent* owner)>;
struct NamedRoute {
    const char* name;
    Route create;
};
// The same expectations are run over both ways of making an object. The second finds the class by
// its text name, so it needs the registration done in SetUp.
const NamedRoute kDerivedRoutes[] = {
    {"New", [](TComponent* owner) -> TComponent* { return vcl::New<TDerivedBox>(owner); }},
    {"CreateComponent", [](TComponent* owner) { return vcl::CreateComponent("TDerivedBox", owner); }},
};
const NamedRoute kFailingRoutes[] = {
    {"New", [](TComponent* owner) -> TComponent* { return vcl::New<TFailingBox>(owner); }},
    {"CreateComponent", [](TComponent* owner) { return vcl::CreateComponent("TFailingBox", owner); }},
};

class ConstructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterClass<TDerivedBox>();
        vcl::RegisterClass<TFailingBox>();
        owner = vcl::New<TComponent>(nullptr);
        // The one component that must remain in the owner's list when a creation fails.
        sibling = vcl::New<TComponent>(owner);
    }
    void TearDown() override {
        // Also frees the boxes the tests made, since they belong to the owner.
        delete owner;
        // One test has already unregistered this name, so the call must accept a name that is no
        // longer there.
        vcl::UnregisterClassFactory("TDerivedBox");
        vcl::UnregisterClassFactory("TFailingBox");
    }

    TComponent* owner = nullptr;
    TComponent* sibling = nullptr;
};

TEST_F(ConstructionTest, CreateRunsTheDescendantsOverride) {
    for (const NamedRoute& route : kDerivedRoutes) {
        TComponent* made = route.create(owner);
        auto* box = dynamic_cast<TDerivedBox*>(made);
        ASSERT_NE(box, nullptr) << route.name;
        // Exactly one entry is expected, so the inherited Create must not go through SetStyle
        // itself.
        EXPECT_EQ(box->stylesSet, std::vector<TComboBoxStyle>{vcl::csSimple}) << route.name;
        EXPECT_EQ(box->GetStyle(), vcl::csSimple) << route.name;
        EXPECT_STREQ(box->ClassName(), "TDerivedBox");
        EXPECT_EQ(box->Owner(), owner);
        EXPECT_EQ(owner->Components().back(), box);
    }
    // The sibling and one box for each of the two routes.
    EXPECT_EQ(owner->Components().size(), 3u);
}

TEST_F(ConstructionTest, CreateFindsClearedStorage) {
    for (const NamedRoute& route : kDerivedRoutes) {
        // Resets the snapshot, so the second route cannot pass on what the first one left behind.
        TDerivedBox::seen = Seen{};
        route.create(owner);
        const Seen& seen = TDerivedBox::seen;
        EXPECT_EQ(seen.marker, 0) << route.name;
        EXPECT_FALSE(seen.flag) << route.name;
        EXPECT_EQ(seen.items, nullptr) << route.name;
        // Zero here and -1 after the inherited Create, as the next test shows. This tells cleared
        // storage apart from the control's initial state.
        EXPECT_EQ(seen.itemIndex, 0) << route.name;
        EXPECT_FALSE(seen.enabled) << route.name;
        EXPECT_EQ(seen.color, 0) << route.name;
        EXPECT_EQ(seen.width, 0) << route.name;
        EXPECT_EQ(seen.text, "") << route.name;
    }
}

TEST_F(ConstructionTest, CreateGivesTheHostsInitialState) {
    auto* box = vcl::New<vcl::TComboBox>(owner);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->Color(), vcl::clWindow);
    EXPECT_EQ(box->GetItemIndex(), -1);
    ASSERT_NE(box->GetItems(), nullptr);
    EXPECT_EQ(box->GetItems()->Count(), 0);
    EXPECT_GT(box->Width(), 0);
    EXPECT_GT(box->Height(), 0);
}

TEST_F(ConstructionTest, RegistryKnowsRegisteredClassesOnly) {
    EXPECT_TRUE(vcl::IsClassRegistered("TDerivedBox"));
    EXPECT_FALSE(vcl::IsClassRegistered("TNoSuchClass"));
    auto names = vcl::RegisteredClassNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "TFailingBox"), names.end());

    // Removing a class from the registry stops creation by name at once, and the failure is the
    // same EClassNotFound as for a name never registered.
    vcl::UnregisterClassFactory("TDerivedBox");
    EXPECT_FALSE(vcl::IsClassRegistered("TDerivedBox"));
    EXPECT_THROW(vcl::CreateComponent("TDerivedBox", owner), vcl::EClassNotFound);
}

TEST_F(ConstructionTest, UnknownClassNameRaisesAndChangesNothing) {
    // The last name differs from a registered class only in case, so the lookup has to respect
    // case. The empty name is refused like any unknown one.
    for (const char* name : {"TNoSuchClass", "", "tderivedbox"}) {
        EXPECT_THROW(vcl::CreateComponent(name, owner), vcl::EClassNotFound) << name;
        EXPECT_EQ(owner->Components(), std::vector<TComponent*>{sibling}) << name;
    }
}

// Four rounds: each route with an early and a late failure. The exception must reach the caller
// unchanged in type.
TEST_F(ConstructionTest, FailedCreateDestroysTheHalfMadeObject) {
    for (bool early : {true, false}) {
        for (const NamedRoute& route : kFailingRoutes) {
            TFailingBox::failEarly = early;
            TFailingBox::destroyed = 0;
            EXPECT_THROW(route.create(owner), vcl::EInvalidOperation) << route.name << " early=" << early;
            // One destruction means that the object was neither leaked nor freed twice.
            EXPECT_EQ(TFailingBox::destroyed, 1) << route.name << " early=" << early;
            // After a late failure the object was already in the list, so its destruction has to
            // take it out again.
            EXPECT_EQ(owner->Components(), std::vector<TComponent*>{sibling}) << route.name << " early=" << early;
        }
    }
}

}  // namespace
