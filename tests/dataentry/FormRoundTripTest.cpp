#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/Recorder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"

namespace quelt::testing {
namespace {

using vcl::forms::EFormError;
using vcl::forms::FormObject;

const char* const kFile = "test.qfm";

// A component that only owns others, as a group of controls does.
class TGroup : public vcl::TComponent {
    VCL_CLASS(TGroup, vcl::TComponent)
};

class FormRoundTrip : public ::testing::Test {
protected:
    Recorder recorder;  // keeps the platform quiet
    // Declared after the recorder, so it is destroyed first and the recorder outlives the
    // controls.
    std::unique_ptr<vcl::TForm> form{vcl::New<vcl::TForm>(nullptr)};

    FormRoundTrip() {
        vcl::RegisterClass<TQueltDataEntry>();
        vcl::RegisterClass<TGroup>();
        form->Name = "Form1";
        form->RegisterMethod("BoxChange", [](TObject*) {});
    }

    TQueltDataEntry* Add(const char* name) {
        auto* box = vcl::New<TQueltDataEntry>(form.get());
        box->Name = name;
        return box;
    }

    static std::string Text(const vcl::TComponent& root) {
        return vcl::forms::WriteForm(vcl::forms::WriteComponents(root));
    }

    // Reads the text into a new form and returns it.
    std::unique_ptr<vcl::TForm> Read(const std::string& text) {
        std::unique_ptr<vcl::TForm> read{vcl::New<vcl::TForm>(nullptr)};
        vcl::TForm* target = read.get();
        // Handlers are looked up in the fixture's form, because the new form has no methods
        // registered.
        auto methods = [this](const std::string& name) { return form->FindMethod(name); };
        vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFile), *target, methods, kFile);
        return read;
    }

    static TQueltDataEntry& Box(vcl::TForm& f, const char* name) {
        // The name must exist, as the result is dereferenced; a component of another class raises
        // std::bad_cast.
        return dynamic_cast<TQueltDataEntry&>(*f.FindComponent(name));
    }
};

std::vector<std::string> StoredNames(const FormObject& object) {
    std::vector<std::string> names;
    for (const auto& property : object.properties) names.push_back(property.name);
    return names;
}

TEST_F(FormRoundTrip, NewControlStoresOnlyWhatDiffersFromItsDefaults) {
    Add("Box");
    auto names = StoredNames(vcl::forms::WriteComponents(*form).children.at(0));
    for (const char* left : {"DataType", "Style", "CheckMax", "CheckMin", "DisabledColor", "EnabledColor", "Output"})
        EXPECT_EQ(std::count(names.begin(), names.end(), left), 0) << left;
    EXPECT_EQ(std::count(names.begin(), names.end(), "ChangeDisabledColor"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Max"), 1);  // no declared default
}

TEST_F(FormRoundTrip, EveryDataTypeAndStyleReadsBackTheSame) {
    struct Case {
        TDataType type;
        vcl::TComboBoxStyle style;
        const char* text;
    };
    int n = 0;
    // The texts cover quotes, a sign, an exponent, and control and non-ASCII bytes, which have to
    // survive the quoting of the form text.
    for (auto [type, style, text] : {Case{dtCustom, vcl::csDropDown, "free"},
                                     Case{dtString, vcl::csSimple, "it's \"x\""}, Case{dtInteger, vcl::csSimple, "-42"},
                                     Case{dtReal, vcl::csSimple, "2.5e3"}, Case{dtBoolean, vcl::csDropDownList, "True"},
                                     Case{dtCustom, vcl::csOwnerDrawVariable, "\x01\t\xC3\xA9\x7F"}}) {
        auto* box = Add(("Box" + std::to_string(n++)).c_str());
        // The style setter can move the type to dtCustom, so the type follows it. The text comes
        // last because the type decides how it is filtered.
        box->Style = style;
        box->DataType = type;
        box->Text = text;
    }
    auto* bounded = Add("Bounded");
    bounded->DataType = dtReal;
    // Min goes first here: with the initial Min of 0, a Max of -5 would be refused outside
    // loading.
    bounded->Min = -10.125L;
    bounded->Max = -5;  // below the default Min of 0: only readable because Min comes in with it
    bounded->CheckMin = true;
    bounded->Text = "-7";
    bounded->OnChange = form->FindMethod("BoxChange").value();

    std::string written = Text(*form);
    auto read = Read(written);
    // Equal text shows that no stored property was lost or altered; the checks after it look at
    // live values such as the selected item.
    EXPECT_EQ(Text(*read), written);
    EXPECT_EQ(Box(*read, "Box4").ItemIndex(), 1);
    EXPECT_EQ(Box(*read, "Box4").Items->ToVector(), (std::vector<String>{"False", "True"}));
    EXPECT_EQ(Box(*read, "Box5").Text(), "\x01\t\xC3\xA9\x7F");
    EXPECT_EQ(Box(*read, "Bounded").Max(), -5);
    EXPECT_EQ(Box(*read, "Bounded").OnChange().MethodName(), "BoxChange");
}

TEST_F(FormRoundTrip, OwnedComponentsAreNestedObjects) {
    auto* group = vcl::New<TGroup>(form.get());
    group->Name = "Group";
    auto* inner = vcl::New<TQueltDataEntry>(group);
    inner->Name = "Box";  // the same name as one of the form's own is fine in another owner
    inner->DataType = dtInteger;
    Add("Box");

    std::string written = Text(*form);
    auto read = Read(written);
    EXPECT_EQ(Text(*read), written);
    auto* readGroup = read->FindComponent("Group");
    ASSERT_NE(readGroup, nullptr);
    ASSERT_NE(readGroup->FindComponent("Box"), nullptr);
    EXPECT_EQ(dynamic_cast<TQueltDataEntry&>(*readGroup->FindComponent("Box")).DataType, dtInteger);

    // A fault deep inside leaves nothing of the outer objects either.
    std::string broken = written;
    // The replaced text is 20 characters long and occurs for the inner box only, whose type is the
    // one that differs from the default.
    broken.replace(broken.find("DataType = dtInteger"), 20, "DataType = dtNumber");
    std::unique_ptr<vcl::TForm> target{vcl::New<vcl::TForm>(nullptr)};
    EXPECT_THROW(vcl::forms::ReadComponents(vcl::forms::ParseForm(broken, kFile), *target, {}, kFile), EFormError);
    EXPECT_TRUE(target->Components().empty());
}

TEST_F(FormRoundTrip, DisabledControlIsRecolouredWithTheStoredColour) {
    auto* box = Add("Box");
    box->DisabledColor = vcl::clSilver;
    box->Enabled = false;
    std::string written = Text(*form);
    recorder.Clear();
    auto read = Read(written);
    std::vector<std::string> colours;
    for (const auto& line : recorder.platform)
        if (line.find(".Color := ") != std::string::npos) colours.push_back(line);
    // The stored Color is the one taken: Enabled and DisabledColor, read
    // after it, do not recolour a box being read.
    EXPECT_EQ(colours, (std::vector<std::string>{"Box.Color := clSilver"}));
    EXPECT_EQ(Box(*read, "Box").Color, vcl::clSilver);
}

TEST_F(FormRoundTrip, StoredTextIsFilteredLikeAnyWrite) {
    // The type stands ahead of the text, so the integer filter is in force when 'abc' arrives.
    auto read = Read(
        "object Form1: TForm\n  object Box: TQueltDataEntry\n    DataType = dtInteger\n"
        "    Text = 'abc'\n  end\nend\n");
    EXPECT_EQ(Box(*read, "Box").Text(), "0");
}

TEST_F(FormRoundTrip, BadFormsAreRefusedAtTheirLineAndLeaveNothing) {
    struct Case {
        const char* body;  // the object lines inside the form
        const char* message;
    };
    const Case cases[] = {
        {"  object Box: TNoSuchClass\n  end\n", "test.qfm:2: Class TNoSuchClass not found"},
        {"  object Box: TQueltDataEntry\n    Colour = clRed\n  end\n", "test.qfm:3: property Colour of Box"},
        {"  object Box: TQueltDataEntry\n    Max = 'ten'\n  end\n", "expected a real number, found a text"},
        {"  object Box: TQueltDataEntry\n    DataType = dtDate\n  end\n", "'dtDate' is not a member"},
        {"  object Box: TQueltDataEntry\n    Height = 99999999999\n  end\n", "test.qfm:3: property Height of Box"},
        {"  object Box: TQueltDataEntry\n    OnChange = system\n  end\n", "no method named system"},
        {"  object Box: TQueltDataEntry\n    Output = '1'\n  end\n", "read-only"},
        {"  object Box: TQueltDataEntry\n    Max = -1.0\n    Min = 5.0\n  end\n", "test.qfm:2: Box: EQueltMinMaxError"},
        {"  object A: TQueltDataEntry\n  end\n  object A: TQueltDataEntry\n  end\n", "already exists"},
    };
    for (const auto& c : cases) {
        std::string text = std::string("object Form1: TForm\n") + c.body + "end\n";
        std::unique_ptr<vcl::TForm> target{vcl::New<vcl::TForm>(nullptr)};
        try {
            vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFile), *target, {}, kFile);
            ADD_FAILURE() << "read: " << c.body;
        } catch (const EFormError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
        // Holds for the duplicate name as well, where the first A had already been read.
        EXPECT_TRUE(target->Components().empty()) << c.body;
    }
}

// A read into a form that already holds something, failing late or early,
// leaves that form as it was: its name, its stored properties, its controls.
TEST_F(FormRoundTrip, FailedReadLeavesAnExistingFormAsItWas) {
    // The first fails after one control has been read, the second at a property of the form
    // itself, the third when the finished bounds are compared.
    const char* const failures[] = {
        "  object First: TQueltDataEntry\n  end\n  object Second: TNoSuchClass\n  end\n",
        "  Colour = clRed\n",
        "  object First: TQueltDataEntry\n    Max = -1.0\n    Min = 5.0\n  end\n",
    };
    auto* kept = Add("Kept");
    // These differ from the 10 and 20 in the failing texts, so a value left over from the read
    // would show.
    form->Left = 3;
    form->Top = 4;
    const std::string before = Text(*form);
    for (const char* failure : failures) {
        const std::string text = std::string("object Form2: TForm\n  Left = 10\n  Top = 20\n") + failure + "end\n";
        EXPECT_THROW(vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFile), *form, {}, kFile), EFormError)
            << failure;
        EXPECT_EQ(Text(*form), before) << failure;
        // Compares pointers: the form must still own the very same control, not a rebuilt one.
        EXPECT_EQ(form->Components(), std::vector<vcl::TComponent*>{kept}) << failure;
    }
}

}  // namespace
}  // namespace quelt::testing
