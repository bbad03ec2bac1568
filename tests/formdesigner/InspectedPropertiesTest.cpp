// What the inspector shows of a selection and the edits it makes through the
// document: shared rows, agreeing values, defaults and their reset, handlers
// that fit an event and handlers typed anew, references to the form's
// controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "DesignDocument.h"
#include "InspectedProperties.h"
#include "PropertyEditing.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"

namespace {
using namespace formdesigner;

// Keeps the order and any duplicates of the input, which is what lets the row test compare the
// result with the primary's own order.
std::vector<std::string> Names(const std::vector<const vcl::PropertyInfo*>& properties) {
    std::vector<std::string> names;
    for (const vcl::PropertyInfo* property : properties) names.emplace_back(property->Name());
    return names;
}
bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each test gets a fresh document holding one control of each of four classes. The tests rely on
// the names the placed controls get, Button1, CheckBox1, Label1 and ComboBox1, when they look
// components up or read the form's text.
class InspectedPropertiesTest : public ::testing::Test {
protected:
    // The classes are registered before the first Place, because Place is given a class by its
    // name only.
    void SetUp() override {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TButton>();
        vcl::RegisterClass<vcl::TCheckBox>();
        vcl::RegisterClass<vcl::TLabel>();
        button = &document.Place("TButton", 8, 8);
        check = &document.Place("TCheckBox", 8, 40);
        label = &document.Place("TLabel", 8, 70);
        box = &document.Place("TComboBox", 8, 100);
    }
    // The registry outlives a single test, so every class registered in SetUp is taken out again
    // by name. Most tests never save; remove just returns false when the file does not exist. The
    // document member is destroyed after this runs, when the classes are already unregistered.
    void TearDown() override {
        std::filesystem::remove(path);
        for (const char* name : {"TComboBox", "TButton", "TCheckBox", "TLabel"}) vcl::UnregisterClassFactory(name);
    }
    Selection Of(std::vector<vcl::TComponent*> members) const { return Selection(members); }
    // The value as the inspector's editor would write it, such as "True" or "50". The property
    // must be one the component publishes: the result of FindProperty is dereferenced unchecked.
    std::string Text(vcl::TComponent& component, const char* property) const {
        const vcl::PropertyInfo* info = component.FindProperty(property);
        return EditorText(*info, info->Get(component));
    }

    DesignDocument document;
    // These point at components of the form SetUp filled. A test that calls New or Open has to
    // find its components again by name.
    vcl::TComponent* button = nullptr;
    vcl::TComponent* check = nullptr;
    vcl::TComponent* label = nullptr;
    vcl::TComponent* box = nullptr;
    // The process id keeps test processes running at the same time from writing each other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("inspected-" + std::to_string(::getpid()) + ".qfm")).string();
};

TEST_F(InspectedPropertiesTest, TheRowsAreWhatEverySelectedClassPublishesInThePrimarysOrder) {
    // The lists are samples, not the full set of rows: shown names must be present, hidden ones
    // absent, and a row in neither list goes unchecked. With events set, the event rows are asked
    // for instead of the property rows.
    struct Case {
        const char* what;
        std::vector<vcl::TComponent*> members;
        bool events;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    vcl::TComponent* form = &document.Form();
    // The first member of each selection is its primary. Name drops out as soon as two components
    // are selected, though both publish it, while Default and Checked drop out because only one of
    // the two classes has them.
    const Case cases[] = {
        {"the form", {form}, false, {"Name", "Caption", "ActiveControl", "Left"}, {"TabOrder", "TabStop"}},
        {"a button", {button}, false, {"Name", "Caption", "TabOrder", "TabStop", "Default", "ModalResult"}, {}},
        {"button and check box", {button, check}, false, {"Caption", "Enabled", "TabOrder", "TabStop"},
         {"Name", "Default", "Checked"}},
        {"button and label", {button, label}, false, {"Caption", "Left", "Enabled"}, {"TabOrder", "FocusControl"}},
        {"a label", {label}, false, {"FocusControl", "Caption"}, {"TabOrder", "TabStop"}},
        {"button and box events", {button, box}, true, {"OnEnter", "OnExit"}, {"OnClick", "OnChange"}},
        {"button and check box events", {button, check}, true, {"OnClick", "OnEnter"}, {"OnChange"}},
    };
    for (const Case& c : cases) {
        const Selection selection = Of(c.members);
        const std::vector<std::string> names = Names(SharedProperties(selection, c.events));
        for (const std::string& name : c.shown) EXPECT_TRUE(Holds(names, name)) << c.what << ": " << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(Holds(names, name)) << c.what << ": " << name;
        // The primary's order: each row comes where the primary publishes it.
        std::vector<std::string> primaryOrder;
        // Filtering the primary's list by the returned names and expecting the same list back
        // checks more than order: a row the primary does not publish, or one listed twice, would
        // also make the two differ.
        for (const vcl::PropertyInfo* own : c.members.front()->PublishedProperties())
            if (Holds(names, std::string(own->Name()))) primaryOrder.emplace_back(own->Name());
        EXPECT_EQ(names, primaryOrder) << c.what;
    }
    // Hidden for the form is the inspector's choice only: the form keeps them published.
    EXPECT_NE(document.Form().FindProperty("TabOrder"), nullptr);
    EXPECT_NE(document.Form().FindProperty("TabStop"), nullptr);
}

TEST_F(InspectedPropertiesTest, AValueShowsWhenAllAgreeAndBoldnessWhenAnyDiffersFromItsDefault) {
    const Selection both = Of({button, check});
    EXPECT_EQ(SharedText(both, "Enabled"), "True");
    EXPECT_FALSE(DiffersFromDefault(both, "Enabled"));
    // Only the check box changes, so the button's True and the check box's False no longer agree:
    // the shared text becomes nullopt, and one differing member is enough for bold.
    ASSERT_EQ(document.SetProperty(*check, *check->FindProperty("Enabled"), false), std::nullopt);
    EXPECT_EQ(SharedText(both, "Enabled"), std::nullopt);
    EXPECT_TRUE(DiffersFromDefault(both, "Enabled"));
    // Taken alone, each component answers for itself: the check box shows its False, and the
    // button still stands at its default.
    EXPECT_EQ(SharedText(Of({check}), "Enabled"), "False");
    EXPECT_FALSE(DiffersFromDefault(Of({button}), "Enabled"));
    // Without a declared default a value is never bold.
    EXPECT_FALSE(DiffersFromDefault(both, "Left"));
}

TEST_F(InspectedPropertiesTest, OneValueSetForTheSelectionIsOneStepAndResettingGoesBackToTheDefaults) {
    const std::vector<vcl::TComponent*> both{button, check};
    const std::string before = document.Text();
    ASSERT_EQ(document.SetShared(both, "Caption", std::string("&Go")), std::nullopt);
    EXPECT_EQ(Text(*button, "Caption"), "&Go");
    EXPECT_EQ(Text(*check, "Caption"), "&Go");
    ASSERT_EQ(document.SetShared(both, "Left", std::int64_t{50}), std::nullopt);
    // Two steps lie behind this text, the captions and then the Left values, each covering both
    // components.
    const std::string set = document.Text();

    ASSERT_EQ(document.ResetToDefault(both, "Caption"), std::nullopt);
    EXPECT_EQ(Text(*button, "Caption"), "");
    EXPECT_EQ(Text(*check, "Caption"), "");
    // Left declares no default: it keeps its value.
    ASSERT_EQ(document.ResetToDefault(both, "Left"), std::nullopt);
    EXPECT_EQ(Text(*button, "Left"), "50");
    EXPECT_EQ(document.Text().find("&Go"), std::string::npos);

    // One undo must bring both captions back, so the reset of two components is a single step. It
    // also shows that resetting Left, which changed nothing, left no step: otherwise this undo
    // would be spent on it and the captions would still be empty. The next two undo Left and the
    // first caption edit.
    document.Undo();
    EXPECT_EQ(document.Text(), set);
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.Text(), before);
}

TEST_F(InspectedPropertiesTest, AComponentWithoutThePropertyIsPassedByAndARefusalIsTold) {
    // A button publishes no Checked: the check boxes are written, the button passed by.
    vcl::TComponent* second = &document.Place("TCheckBox", 8, 130);
    // The button stands between the two check boxes, so the second one being set shows that
    // passing a component by does not end the run.
    EXPECT_EQ(document.SetShared({check, button, second}, "Checked", true), std::nullopt);
    EXPECT_EQ(Text(*check, "Checked"), "True");
    EXPECT_EQ(Text(*second, "Checked"), "True");
    EXPECT_EQ(button->FindProperty("Checked"), nullptr);
    const std::string before = document.Text();
    // An integer offered to a text property is refused with a message, and neither component is
    // changed.
    const std::optional<std::string> refused = document.SetShared({button, check}, "Caption", std::int64_t{3});
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("expected"), std::string::npos) << *refused;
    EXPECT_EQ(document.Text(), before);
}

TEST_F(InspectedPropertiesTest, AnEventOffersItsOwnTracingMethodAndTheHandlersTypedForTheForm) {
    EXPECT_EQ(document.HandlersFitting("OnClick"), std::vector<std::string>{"TraceOnClick"});
    struct Refusal {
        const char* name;
        const char* says;
    };
    // The first two names fail as identifiers, one for its leading digit and one for its space.
    // TraceOnExit is well formed but belongs to another event, so it gets a different message.
    for (const Refusal& r : {Refusal{"9lives", "not a valid method name"}, Refusal{"Go Now", "not a valid method name"},
                             Refusal{"TraceOnExit", "does not fit"}}) {
        const std::optional<std::string> refused = document.SetEvent(*button, *button->FindProperty("OnClick"), r.name);
        ASSERT_TRUE(refused.has_value()) << r.name;
        EXPECT_NE(refused->find(r.says), std::string::npos) << *refused;
    }
    ASSERT_EQ(document.SetEvent(*button, *button->FindProperty("OnClick"), "GoClick"), std::nullopt);
    EXPECT_NE(document.Text().find("OnClick = GoClick"), std::string::npos) << document.Text();
    // GoClick was typed for OnClick, yet it is offered for OnEnter too, after that event's own
    // tracing method.
    EXPECT_EQ(document.HandlersFitting("OnEnter"), (std::vector<std::string>{"TraceOnEnter", "GoClick"}));
    // Several components share one handler; undo and the file keep it.
    ASSERT_EQ(document.SetSharedEvent({check, box}, "OnEnter", "GoClick"), std::nullopt);
    document.SaveAs(path);
    const std::string saved = document.Text();
    // The new form no longer offers GoClick, so its return after Open can only come from the file.
    document.New();
    EXPECT_EQ(document.HandlersFitting("OnEnter"), std::vector<std::string>{"TraceOnEnter"});
    document.Open(path);
    EXPECT_EQ(document.Text(), saved);
    EXPECT_EQ(Text(*document.Form().FindComponent("CheckBox1"), "OnEnter"), "GoClick");
    // An empty name is accepted rather than refused as an invalid method name, and one undo leads
    // back to the saved text.
    ASSERT_EQ(document.SetEvent(*document.Form().FindComponent("Button1"),
                                *document.Form().FindComponent("Button1")->FindProperty("OnClick"), ""),
              std::nullopt);
    document.Undo();
    EXPECT_EQ(document.Text(), saved);
}

TEST_F(InspectedPropertiesTest, AReferenceOffersTheFormsWindowedControlsAndNamesOneOfThem) {
    const vcl::PropertyInfo& focus = *label->FindProperty("FocusControl");
    const std::vector<std::string> forLabel = ReferenceChoices(document.Form(), Of({label}), focus);
    EXPECT_EQ(forLabel, (std::vector<std::string>{"", "Button1", "CheckBox1", "ComboBox1"}));
    const std::vector<std::string> forButton = ReferenceChoices(document.Form(), Of({button}), focus);
    EXPECT_FALSE(Holds(forButton, "Button1"));
    EXPECT_FALSE(Holds(forButton, "Label1"));

    EXPECT_EQ(std::get<vcl::TComponent*>(ReferenceValue(document.Form(), focus, "")), nullptr);
    EXPECT_EQ(std::get<vcl::TComponent*>(ReferenceValue(document.Form(), focus, "CheckBox1")), check);
    EXPECT_THROW(ReferenceValue(document.Form(), focus, "Nobody"), PropertyInputError);

    ASSERT_EQ(document.SetShared({label}, "FocusControl", ReferenceValue(document.Form(), focus, "CheckBox1")),
              std::nullopt);
    EXPECT_NE(document.Text().find("FocusControl = CheckBox1"), std::string::npos);
    ASSERT_EQ(document.SetShared({&document.Form()}, "ActiveControl",
                                 ReferenceValue(document.Form(), focus, "Button1")),
              std::nullopt);
    EXPECT_NE(document.Text().find("ActiveControl = Button1"), std::string::npos);
    // A label is no windowed control: the class refuses it.
    EXPECT_TRUE(document.SetShared({&document.Form()}, "ActiveControl",
                                        vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, label}).has_value());
    document.Delete(*check);
    EXPECT_EQ(Text(*document.Form().FindComponent("Label1"), "FocusControl"), "");
}

}  // namespace
