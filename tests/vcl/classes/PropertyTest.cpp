// Published properties: their order, their access from code and through
// PropertyInfo, and the checks on values that come in untyped.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace {

using vcl::PropertyInfo;
using vcl::PropertyKind;
using vcl::PropertyValue;
using vcl::String;
using vcl::TComboBox;
using vcl::TComponent;

// Keeps the order of PublishedProperties, so a comparison checks the sequence as well as the
// names.
std::vector<std::string> Names(const vcl::TPersistent& object) {
    std::vector<std::string> names;
    for (const PropertyInfo* p : object.PublishedProperties()) names.emplace_back(p->Name());
    return names;
}

// A value in words, so that values of every kind compare.
std::string Describe(const PropertyValue& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return "int " + std::to_string(v); }
        std::string operator()(vcl::Extended v) const { return "real " + std::to_string(static_cast<double>(v)); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        // The quotes keep a text apart from a number: the text 5 and the integer 5 give different
        // words.
        std::string operator()(const String& v) const { return "\"" + v + "\""; }
        // Handlers cannot be compared by what they do, so only whether one is assigned is shown.
        std::string operator()(const vcl::TNotifyEvent& v) const { return v ? "handler" : "nil"; }
        std::string operator()(const std::vector<String>& v) const {
            // Each item is followed by a space, the last one too, so x and y give ("x" "y" ) and
            // an empty list gives ().
            std::string text = "(";
            for (const String& s : v) text += "\"" + s + "\" ";
            return text + ")";
        }
    };
    return std::visit(Visitor{}, value);
}

// The expected order of the whole list, with the property inherited from TComponent in front.
// Inserting or moving a published property of the combo box means changing this list too.
const std::vector<std::string> kComboBoxProperties{"Name",  "Left",    "Top",   "Width", "Height",   "TabOrder",
                                                   "TabStop", "Style", "Color", "Enabled", "Text", "OnChange",
                                                   "OnEnter", "OnExit", "Items"};

// Counts its setter's runs; Count is read-only.
class TCounting : public TComponent {
    VCL_CLASS(TCounting, TComponent)

public:
    int setterCalls = 0;

    // The declared default is only compared with and does not set the field: FLevel starts at 0
    // while the default is 3.
    VCL_PUBLISHED(std::int32_t, Level, vcl::Reads(&Self::FLevel), vcl::Writes(&Self::SetLevel), vcl::Default(3));
    // Has no Writes part, which is what makes it read-only.
    VCL_PUBLISHED(std::int32_t, Count, vcl::Reads(&Self::GetCount));
    // Reads and writes the field directly, so no setter runs.
    VCL_PUBLISHED(vcl::Extended, Ratio, vcl::Reads(&Self::FRatio), vcl::Writes(&Self::FRatio));

private:
    void SetLevel(std::int32_t value) {
        ++setterCalls;
        FLevel = value;
    }
    std::int32_t GetCount() const { return 42; }

    std::int32_t FLevel = 0;
    vcl::Extended FRatio = 0;
};

// Publishes Text again, with storage of its own, and adds a property.
class TRepublishing : public TComboBox {
    VCL_CLASS(TRepublishing, TComboBox)

public:
    // Reads and writes FCaption and not the text buffer that the inherited GetText returns, so the
    // two can hold different texts.
    VCL_PUBLISHED(String, Text, vcl::Reads(&Self::FCaption), vcl::Writes(&Self::FCaption));
    VCL_PUBLISHED(bool, Extra, vcl::Reads(&Self::FExtra), vcl::Writes(&Self::FExtra));

private:
    String FCaption;
    bool FExtra = false;
};

// Texts written by a setter that takes its text by value, into a field, and
// a read-only one; each records where the text it got is held.
class TTaking : public TComponent {
    VCL_CLASS(TTaking, TComponent)

public:
    // The address of the characters after the last write through SetCaption. Comparing it with the
    // address before the write tells a move from a copy.
    const char* setterGot = nullptr;

    VCL_PUBLISHED(String, Caption, vcl::Reads(&Self::FCaption), vcl::Writes(&Self::SetCaption));
    VCL_PUBLISHED(String, Hint, vcl::Reads(&Self::FHint), vcl::Writes(&Self::FHint));
    // Shows the same field as Caption but cannot be written, so a write that slipped through here
    // would be visible in Caption.
    VCL_PUBLISHED(String, Fixed, vcl::Reads(&Self::FCaption));
    VCL_PUBLISHED(std::int32_t, Level, vcl::Reads(&Self::FLevel), vcl::Writes(&Self::FLevel));

    // Returns a reference, so a test can look at the address of the field's own characters. A text
    // returned by value would have another address.
    const String& HintHeld() const { return FHint; }

private:
    // Taking the text by value lets a caller move it in, and the second move passes the same
    // buffer on to the field. Either step done as a copy would change the address recorded below.
    void SetCaption(String value) {
        FCaption = std::move(value);
        setterGot = FCaption.data();
    }

    String FCaption;
    String FHint;
    std::int32_t FLevel = 0;
};

class PropertyTest : public ::testing::Test {
protected:
    void TearDown() override { delete box; }
    // A new box for each test. It has no owner, so TearDown has to delete it.
    TComboBox* box = vcl::New<TComboBox>(nullptr);
};

TEST_F(PropertyTest, ComboBoxPublishesInHostOrder) { EXPECT_EQ(Names(*box), kComboBoxProperties); }

TEST_F(PropertyTest, RepublishedPropertyTakesTheInheritedPlace) {
    auto* derived = vcl::New<TRepublishing>(nullptr);
    auto expected = kComboBoxProperties;
    expected.push_back("Extra");
    // Text appears once, at the place it has in TComboBox, and only the added property goes to the
    // end.
    EXPECT_EQ(Names(*derived), expected);

    const PropertyInfo* text = derived->FindProperty("Text");
    ASSERT_NE(text, nullptr);
    // The place is inherited but the descriptor is not: looking up Text must give the derived
    // class's version, or the write below would reach the wrong storage.
    EXPECT_EQ(text, &TRepublishing::TextProperty());
    text->Set(*derived, String("caption"));
    EXPECT_EQ(derived->Text(), "caption");
    EXPECT_EQ(derived->GetText(), "");  // the inherited text buffer is untouched
    delete derived;
}

// Each class lists its published properties without an object: the very
// descriptors, in the order, that an object of it lists.
TEST_F(PropertyTest, AClassListsWhatItsObjectsPublish) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the list belongs to the class and needs no
        // object.
        std::vector<const PropertyInfo*> (*ofClass)();
        std::function<vcl::TPersistent*()> make;
    };
    const std::vector<Case> cases{
        {"TComponent", &TComponent::ClassPublishedProperties, [] { return vcl::New<TComponent>(nullptr); }},
        {"TComboBox", &TComboBox::ClassPublishedProperties, [] { return vcl::New<TComboBox>(nullptr); }},
        {"TForm", &vcl::TForm::ClassPublishedProperties, [] { return vcl::New<vcl::TForm>(nullptr); }},
        {"TCounting", &TCounting::ClassPublishedProperties, [] { return vcl::New<TCounting>(nullptr); }},
        {"TRepublishing", &TRepublishing::ClassPublishedProperties, [] { return vcl::New<TRepublishing>(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vcl::TPersistent> object(c.make());
        // Compares pointers, so equal names in separate descriptors would not pass.
        EXPECT_EQ(c.ofClass(), object->PublishedProperties());
    }
}

// Counts the objects of it that are allocated.
class TAllocationCounted : public TComponent {
    VCL_CLASS(TAllocationCounted, TComponent)

public:
    static inline int allocated = 0;
    // Counts every default construction, including one made briefly just to read its properties.
    TAllocationCounted() { ++allocated; }

    VCL_PUBLISHED(std::int32_t, Level, vcl::Reads(&Self::FLevel), vcl::Writes(&Self::FLevel));

private:
    std::int32_t FLevel = 0;
};

TEST_F(PropertyTest, TheRegistryReadsAClassWithoutMakingAnObjectOfIt) {
    vcl::RegisterClass<TAllocationCounted>();
    TAllocationCounted::allocated = 0;
    std::vector<std::string> names;
    for (const PropertyInfo* property : vcl::ClassPublishedProperties("TAllocationCounted"))
        names.emplace_back(property->Name());
    vcl::UnregisterClassFactory("TAllocationCounted");
    // A component's name and its place on the designer's form, then its own.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Left", "Top", "Level"}));
    EXPECT_EQ(TAllocationCounted::allocated, 0);
}

TEST_F(PropertyTest, FindPropertyByName) {
    EXPECT_EQ(box->FindProperty("Style"), &TComboBox::StyleProperty());
    EXPECT_EQ(box->FindProperty("Name"), &TComponent::NameProperty());
    // Names are compared with regard to case.
    EXPECT_EQ(box->FindProperty("style"), nullptr);
    EXPECT_EQ(box->FindProperty("ItemIndex"), nullptr);  // public, not published
}

TEST_F(PropertyTest, NaturalSyntaxGoesThroughTheSetter) {
    auto* a = vcl::New<TCounting>(nullptr);
    auto* b = vcl::New<TCounting>(nullptr);
    a->Level = 7;
    EXPECT_EQ(a->setterCalls, 1);
    // Reading works by conversion to the value type, by a call with empty parentheses and inside a
    // comparison. None of these may run the setter.
    std::int32_t read = a->Level;
    EXPECT_EQ(read, 7);
    EXPECT_EQ(a->Level(), 7);
    EXPECT_TRUE(a->Level == 7);

    // Assigning one property to another has to pass the value through b's setter. Copying the
    // property object instead would leave the setter's count at 0.
    b->Level = a->Level;
    EXPECT_EQ(b->setterCalls, 1);
    EXPECT_EQ(b->Level(), 7);

    a->FindProperty("Level")->Set(*a, std::int64_t{9});
    // The write through the descriptor takes the same setter as the assignment above, so the count
    // goes from 1 to 2.
    EXPECT_EQ(a->setterCalls, 2);
    EXPECT_EQ(Describe(a->FindProperty("Level")->Get(*a)), "int 9");
    delete a;
    delete b;
}

TEST_F(PropertyTest, ReadOnlyPropertyRefusesWrites) {
    auto* counting = vcl::New<TCounting>(nullptr);
    const PropertyInfo* count = counting->FindProperty("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->ReadOnly());
    EXPECT_FALSE(counting->FindProperty("Level")->ReadOnly());
    EXPECT_THROW(count->Set(*counting, std::int64_t{1}), vcl::EPropertyError);
    // The assignment compiles for a read-only property and is refused only when it runs, with the
    // same exception as the untyped write.
    EXPECT_THROW(counting->Count = 1, vcl::EPropertyError);
    EXPECT_EQ(counting->Count(), 42);
    delete counting;
}

// A refused value must leave the property as it was, so after then holds the initial value. Style
// takes 0 to 4. Left takes 32-bit signed values, so 2147483648 and -2147483649 are each one step
// too far. Color takes 0 to 4294967295, so -1 is refused although Left accepts negative numbers.
TEST_F(PropertyTest, UntypedWritesCheckKindAndRange) {
    struct Case {
        const char* property;
        PropertyValue value;
        bool accepted;
        const char* after;  // the value read back
    };
    // Kinds are not converted into one another here: 0 is no Boolean, True is no integer, and even
    // a whole real number is refused for Left.
    const Case cases[] = {
        {"Style", std::int64_t{vcl::csOwnerDrawVariable}, true, "int 4"},
        {"Style", std::int64_t{5}, false, "int 0"},
        {"Style", std::int64_t{-1}, false, "int 0"},
        {"Style", String("csSimple"), false, "int 0"},
        {"Enabled", false, true, "False"},
        {"Enabled", std::int64_t{0}, false, "True"},
        {"Left", std::int64_t{-5}, true, "int -5"},
        {"Left", std::int64_t{1} << 31, false, "int 0"},
        {"Left", std::int64_t{-(std::int64_t{1} << 31) - 1}, false, "int 0"},
        {"Left", vcl::Extended{1}, false, "int 0"},
        {"Left", true, false, "int 0"},
        {"Color", std::int64_t{vcl::clRed}, true, "int 255"},
        {"Color", std::int64_t{0xFFFFFFFF}, true, "int 4294967295"},
        {"Color", std::int64_t{-1}, false, "int 2147483653"},
        {"Color", std::int64_t{0x100000000}, false, "int 2147483653"},
        {"Text", String("abc"), true, "\"abc\""},
        {"Text", std::int64_t{1}, false, "\"\""},
        {"Items", std::vector<String>{"x", "y"}, true, "(\"x\" \"y\" )"},
        {"Items", String("x"), false, "()"},
        {"OnChange", vcl::TNotifyEvent([](vcl::TObject*) {}), true, "handler"},
        {"OnChange", std::int64_t{0}, false, "nil"},
    };
    for (const Case& test : cases) {
        // Each case gets its own box, so the value expected after a refusal is the initial one and
        // not what an earlier case wrote.
        TComboBox* fresh = vcl::New<TComboBox>(nullptr);
        const PropertyInfo* info = fresh->FindProperty(test.property);
        ASSERT_NE(info, nullptr) << test.property;
        if (test.accepted)
            EXPECT_NO_THROW(info->Set(*fresh, test.value)) << test.property << " " << Describe(test.value);
        else
            EXPECT_THROW(info->Set(*fresh, test.value), vcl::EPropertyError)
                << test.property << " " << Describe(test.value);
        EXPECT_EQ(Describe(info->Get(*fresh)), test.after) << test.property << " " << Describe(test.value);
        delete fresh;
        // Handed over, the value is checked alike.
        TComboBox* taking = vcl::New<TComboBox>(nullptr);
        // Take may empty the value it is given, so it gets a copy and the case stays intact for
        // the messages.
        PropertyValue handed = test.value;
        if (test.accepted)
            EXPECT_NO_THROW(info->Take(*taking, std::move(handed))) << test.property << " " << Describe(test.value);
        else
            EXPECT_THROW(info->Take(*taking, std::move(handed)), vcl::EPropertyError)
                << test.property << " " << Describe(test.value);
        EXPECT_EQ(Describe(info->Get(*taking)), test.after) << "taken: " << test.property << " " << Describe(test.value);
        delete taking;
    }
}

TEST_F(PropertyTest, TakeHandsATextOverAndWritesEverythingElseAsSetDoes) {
    std::unique_ptr<TTaking> taking(vcl::New<TTaking>(nullptr));
    // A short text may be kept inside the string object, where a move changes its address. At this
    // length the characters are on the heap and a move keeps them in place.
    const String longText(1000, 'x');  // held outside the string object

    PropertyValue caption = longText;
    // Has to be read before the move, since caption may hold nothing useful afterwards.
    const char* captionHeld = std::get<String>(caption).data();
    taking->FindProperty("Caption")->Take(*taking, std::move(caption));
    // The same address means that one buffer went from the value through the setter's parameter
    // into the field.
    EXPECT_EQ(taking->setterGot, captionHeld) << "the setter got a copy";
    EXPECT_EQ(taking->Caption(), longText);

    PropertyValue hint = longText;
    const char* hintHeld = std::get<String>(hint).data();
    // Hint has no setter, so here the text must be moved straight into the field.
    taking->FindProperty("Hint")->Take(*taking, std::move(hint));
    EXPECT_EQ(taking->HintHeld().data(), hintHeld) << "the field got a copy";
    EXPECT_EQ(taking->HintHeld(), longText);

    // An integer has no buffer to hand over, so Take simply writes it, with the same check of its
    // kind as in Set.
    taking->FindProperty("Level")->Take(*taking, std::int64_t{5});
    EXPECT_EQ(taking->Level(), 5);
    EXPECT_THROW(taking->FindProperty("Level")->Take(*taking, String("5")), vcl::EPropertyError);
    EXPECT_THROW(taking->FindProperty("Caption")->Take(*taking, std::int64_t{5}), vcl::EPropertyError);
    // Being handed the value does not get round read-only. Fixed shares its field with Caption, so
    // the comparison below would show a write that happened before the refusal.
    EXPECT_THROW(taking->FindProperty("Fixed")->Take(*taking, String("y")), vcl::EPropertyError);
    EXPECT_EQ(taking->Caption(), longText) << "a refused write changed the text";
}

TEST_F(PropertyTest, RealPropertyAcceptsWholeNumbers) {
    auto* counting = vcl::New<TCounting>(nullptr);
    const PropertyInfo* ratio = counting->FindProperty("Ratio");
    // The widening goes one way: an integer is taken as a real number, while the integer property
    // Left refuses a real one.
    ratio->Set(*counting, std::int64_t{3});
    EXPECT_EQ(counting->Ratio(), 3.0L);
    ratio->Set(*counting, vcl::Extended{0.5L});
    // Both 3 and 0.5 have exact binary forms, so comparing for equality needs no tolerance.
    EXPECT_EQ(counting->Ratio(), 0.5L);
    EXPECT_THROW(ratio->Set(*counting, String("1")), vcl::EPropertyError);
    delete counting;
}

// Color is reported as a kind of its own although its values are written and read as integers,
// like those of Style.
TEST_F(PropertyTest, KindsOfTheComboBoxProperties) {
    struct Case {
        const char* property;
        PropertyKind kind;
        bool hasDefault;
    };
    const Case cases[] = {
        {"Name", PropertyKind::Text, false},        {"Left", PropertyKind::Integer, false},
        {"Style", PropertyKind::Enumeration, true}, {"Color", PropertyKind::Color, true},
        {"Enabled", PropertyKind::Boolean, true},   {"Text", PropertyKind::Text, false},
        {"OnExit", PropertyKind::Event, false},     {"Items", PropertyKind::TextList, false},
    };
    for (const Case& test : cases) {
        const PropertyInfo* info = box->FindProperty(test.property);
        ASSERT_NE(info, nullptr) << test.property;
        EXPECT_EQ(info->Kind(), test.kind) << test.property;
        EXPECT_EQ(info->HasDefault(), test.hasDefault) << test.property;
    }
}

// Without a declared default the answer is false whatever the value is: Left at 0 and an empty
// Text do not equal a default even though a new box starts with them.
TEST_F(PropertyTest, EqualsDefault) {
    struct Case {
        const char* property;
        PropertyValue value;  // written before the comparison
        bool equals;
    };
    const Case cases[] = {
        {"Style", std::int64_t{vcl::csDropDown}, true},
        {"Style", std::int64_t{vcl::csSimple}, false},
        {"Color", std::int64_t{vcl::clWindow}, true},
        {"Color", std::int64_t{vcl::clBtnFace}, false},
        {"Enabled", true, true},
        {"Enabled", false, false},
        {"Left", std::int64_t{0}, false},  // no declared default: always stored
        {"Text", String(""), false},
    };
    for (const Case& test : cases) {
        TComboBox* fresh = vcl::New<TComboBox>(nullptr);
        const PropertyInfo* info = fresh->FindProperty(test.property);
        // Written even where the box already holds the value, so the comparison does not depend on
        // the initial state.
        info->Set(*fresh, test.value);
        EXPECT_EQ(info->EqualsDefault(*fresh), test.equals) << test.property << " " << Describe(test.value);
        delete fresh;
    }

    auto* counting = vcl::New<TCounting>(nullptr);
    const PropertyInfo* level = counting->FindProperty("Level");
    EXPECT_FALSE(level->EqualsDefault(*counting));  // the field starts at 0, the default is 3
    // Equality comes only from writing the default. Afterwards the property compares as equal
    // because the value matches, no matter that it was set explicitly.
    counting->Level = 3;
    EXPECT_TRUE(level->EqualsDefault(*counting));
    delete counting;
}

// The declared default, written back, is what EqualsDefault compares with;
// a property without one offers none.
TEST_F(PropertyTest, DefaultValueWrittenBackEqualsTheDefault) {
    struct Case {
        const char* property;
        PropertyValue changed;  // a value other than the default
    };
    const Case cases[] = {
        {"Style", std::int64_t{vcl::csSimple}},
        {"Color", std::int64_t{vcl::clBtnFace}},
        {"Enabled", false},
    };
    for (const Case& test : cases) {
        const PropertyInfo* info = box->FindProperty(test.property);
        info->Set(*box, test.changed);
        // Makes sure the box has really left the default. Otherwise writing it back would prove
        // nothing.
        ASSERT_FALSE(info->EqualsDefault(*box)) << test.property;
        const std::optional<PropertyValue> declared = info->DefaultValue();
        ASSERT_TRUE(declared.has_value()) << test.property;
        // The default comes in the form that Set accepts, so it passes the same check of kind and
        // range as other untyped values.
        info->Set(*box, *declared);
        EXPECT_TRUE(info->EqualsDefault(*box)) << test.property;
    }
    for (const char* without : {"Left", "Text", "OnExit", "Items"})
        EXPECT_FALSE(box->FindProperty(without)->DefaultValue().has_value()) << without;

    auto* counting = vcl::New<TCounting>(nullptr);
    const std::optional<PropertyValue> level = counting->FindProperty("Level")->DefaultValue();
    ASSERT_TRUE(level.has_value());
    // Default(3) was given as an int but is handed out as a 64-bit integer, the form in which
    // integer properties travel. Another kind would make std::get raise.
    EXPECT_EQ(std::get<std::int64_t>(*level), 3);
    delete counting;
}

TEST_F(PropertyTest, EnumerationMemberNames) {
    const PropertyInfo* style = box->FindProperty("Style");
    // Copied into strings so that the whole list can be compared, order included. A name's
    // position matches its value: csOwnerDrawVariable is 4 and stands fifth.
    std::vector<std::string> names(style->EnumNames().begin(), style->EnumNames().end());
    EXPECT_EQ(names, (std::vector<std::string>{"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                               "csOwnerDrawVariable"}));
    // A Boolean is not treated as an enumeration and lists no member names.
    EXPECT_TRUE(box->FindProperty("Enabled")->EnumNames().empty());

    EXPECT_EQ(vcl::EnumName(vcl::csDropDownList), "csDropDownList");
    EXPECT_EQ(vcl::EnumName(vcl::csOwnerDrawVariable), "csOwnerDrawVariable");
    // A value outside the members has no name, so its number is given as text instead of raising.
    EXPECT_EQ(vcl::EnumName(static_cast<vcl::TComboBoxStyle>(7)), "7");
}

}  // namespace
