/*
 * Pins down the state of a freshly created data entry control and the wiring around it: stated
 * values, virtual calls during and after creation, published properties, the class registry and
 * event dispatch. The fixture supplies a form to own the controls and a recorder for what reaches
 * events and the platform. A test creates a control, changes a few properties if needed, and then
 * reads values, call lists or recorded lines.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/Probe.h"
#include "support/PublishedOrder.h"
#include "support/Recorder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

// The form is deleted in the destructor body, which runs before the members are destroyed, so the
// recorder still exists while the form and its controls go away. Controls created with the form as
// owner are not deleted by the tests.
class Construction : public ::testing::Test {
protected:
    Recorder recorder;
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    ~Construction() override { delete form; }
};

// Compares the ten bytes that carry the value of an x87 extended number; the bytes after them are
// padding with unspecified content. Unlike ==, this also tells -0.0 from 0.0.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST_F(Construction, NewControlHasItsStatedValuesAndFiresNothing) {
    auto* box = vcl::New<TProbe>(form);
    EXPECT_EQ(box->DataType, dtString);
    EXPECT_EQ(box->Style, vcl::csSimple);
    EXPECT_EQ(box->HostStyle(), vcl::csSimple);
    EXPECT_TRUE(SameBits(box->Max, 1.0L));
    EXPECT_TRUE(SameBits(box->Min, 0.0L));
    EXPECT_FALSE(box->CheckMax);
    EXPECT_FALSE(box->CheckMin);
    EXPECT_EQ(box->Height, 22);
    EXPECT_TRUE(box->Enabled);
    EXPECT_EQ(box->StoredOutput(), "0");
    EXPECT_TRUE(box->ChangeDisabledColor);
    EXPECT_EQ(box->DisabledColor, vcl::clBtnFace);
    EXPECT_EQ(box->EnabledColor, vcl::clWindow);
    EXPECT_EQ(box->Color, vcl::clWindow);
    EXPECT_FALSE(box->OnChange().Assigned());
    EXPECT_FALSE(box->OnStyleChanged().Assigned());
    // Nothing reached an event or the user: no line of the default
    // categories, and no colour was handed to the platform.
    EXPECT_TRUE(recorder.lines.empty());
    for (const auto& line : recorder.platform) EXPECT_EQ(line.find(".Color"), std::string::npos) << line;
}

TEST_F(Construction, DescendantOverrideRunsDuringCreate) {
    auto* box = vcl::New<TProbe>(form);
    // The override in the descendant is reached while New is still building the object, which a
    // virtual call from an ordinary C++ base constructor could not do.
    EXPECT_EQ(box->setStyleCalls, 1);
}

// Counts the overridable operations as they run through a descendant.
class TCounting : public TQueltDataEntry {
    // Each override notes its name before passing the call on, so a caller is listed ahead of
    // whatever it calls in turn and the control's own behaviour stays intact.
    VCL_CLASS(TCounting, TQueltDataEntry)

public:
    std::vector<std::string> calls;

protected:
    void TextChanged() override {
        calls.push_back("TextChanged");
        Inherited::TextChanged();
    }
    void Change() override {
        calls.push_back("Change");
        Inherited::Change();
    }
    void CheckRange() override {
        calls.push_back("CheckRange");
        Inherited::CheckRange();
    }
    void DataTypeChanged() override {
        calls.push_back("DataTypeChanged");
        Inherited::DataTypeChanged();
    }

public:
    String ChangeTextToReal() override {
        calls.push_back("ChangeTextToReal");
        return Inherited::ChangeTextToReal();
    }
};

TEST_F(Construction, DescendantOverridesRunForEveryCallAmongTheOperations) {
    auto* box = vcl::New<TCounting>(form);
    box->Text = "2";
    box->calls.clear();
    box->DataType = dtReal;
    EXPECT_EQ(box->calls, (std::vector<std::string>{"ChangeTextToReal", "Change", "TextChanged", "ChangeTextToReal",
                                                    "CheckRange", "DataTypeChanged"}));
    box->calls.clear();
    vcl::UserInput::Type(*box, "x");
    // The user's edit, then the nested pass of the correction's write.
    EXPECT_EQ(box->calls, (std::vector<std::string>{"Change", "TextChanged", "ChangeTextToReal", "Change",
                                                    "TextChanged", "ChangeTextToReal"}));
}

TEST_F(Construction, PublishedPropertiesFollowTheHostOrder) {
    auto* box = vcl::New<TQueltDataEntry>(form);
    std::vector<std::string> names;
    for (const auto* property : box->PublishedProperties()) names.emplace_back(property->Name());
    const auto expected = ExpectedPublishedOrder();
    EXPECT_EQ(names, expected);
}

TEST_F(Construction, TheClassKnowsItsPublishedPropertiesWithoutAnObject) {
    auto* box = vcl::New<TQueltDataEntry>(form);
    // The lists hold pointers, so equality asks for the same property objects in the same order,
    // not just equal names.
    EXPECT_EQ(TQueltDataEntry::ClassPublishedProperties(), box->PublishedProperties());
}

TEST_F(Construction, DeclaredDefaultsDecideWhatIsStored) {
    auto* box = vcl::New<TQueltDataEntry>(form);
    // A property is stored when it can be written and differs from its declared default.
    auto storedWhenNew = [&](const char* name) {
        const auto* property = box->FindProperty(name);
        return !property->ReadOnly() && !property->EqualsDefault(*box);
    };
    for (const char* name : {"DataType", "Style", "CheckMax", "CheckMin", "DisabledColor", "EnabledColor"})
        EXPECT_FALSE(storedWhenNew(name)) << name;
    // ChangeDisabledColor starts as true and still counts as differing from its default, so even
    // an untouched control stores it.
    EXPECT_TRUE(storedWhenNew("ChangeDisabledColor"));
    EXPECT_TRUE(box->FindProperty("Output")->ReadOnly());
}

TEST_F(Construction, RegistryCreatesTheControlByName) {
    vcl::RegisterClass<TQueltDataEntry>();
    // With a null owner nothing but the unique_ptr deletes the component. The class must have been
    // registered first, because the lookup goes by its name.
    std::unique_ptr<vcl::TComponent> made(vcl::CreateComponent("TQueltDataEntry", nullptr));
    auto* box = dynamic_cast<TQueltDataEntry*>(made.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Style, vcl::csSimple);
}

TEST_F(Construction, DispatchCallsTheHandlerWithTheControlAsSender) {
    auto* box = vcl::New<TQueltDataEntry>(form);
    TObject* sender = nullptr;
    box->OnDataTypeChanged = [&](TObject* s) { sender = s; };
    box->DataType = dtCustom;
    EXPECT_EQ(sender, box);
}

}  // namespace
}  // namespace quelt::testing
