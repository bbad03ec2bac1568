// Edits that the form cannot take are refused whole: the edit tells why, and
// the document, its text, its revision and its history are as they were.
// Nothing any of them raises aborts the designer.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DesignDocument.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"

namespace {
using namespace formdesigner;

constexpr int kPanelsThatFill = 63;  // with the form, as deep as a form file may nest

class WholeEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TPanel>();
        vcl::RegisterClass<vcl::TLabel>();
        vcl::RegisterClass<vcl::TForm>();
    }
    void TearDown() override {
        for (const char* name : {"TComboBox", "TPanel", "TLabel", "TForm"}) vcl::UnregisterClassFactory(name);
    }
    vcl::TComponent& Named(const std::string& name) {
        vcl::TComponent* found = document.Form().FindComponent(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Panel1 in the form, Panel2 in Panel1, ... and a box and a label on the form.
    vcl::TWinControl& NestPanels() {
        vcl::TWinControl* parent = &document.Form();
        for (int level = 0; level < kPanelsThatFill; ++level)
            parent = &dynamic_cast<vcl::TWinControl&>(document.Place("TPanel", 0, 0, parent));
        document.Place("TComboBox", 200, 10);
        document.Place("TLabel", 200, 50);
        return *parent;
    }

    DesignDocument document;
};

TEST_F(WholeEditsTest, AnEditTheFormCannotTakeIsRefusedWithItsReasonAndLeavesDocumentAndHistoryAsTheyWere) {
    vcl::TWinControl& innermost = NestPanels();
    const std::string innermostName = innermost.Name();
    const vcl::PropertyInfo& onChange = *Named("ComboBox1").FindProperty("OnChange");
    const vcl::PropertyInfo& name = *Named("ComboBox1").FindProperty("Name");
    const vcl::PropertyInfo& focusControl = *Named("Label1").FindProperty("FocusControl");
    document.SetProperty(Named("Label1"), focusControl, &Named("ComboBox1"));
    auto innermostPanel = [&]() -> vcl::TWinControl& { return dynamic_cast<vcl::TWinControl&>(Named(innermostName)); };
    document.Place("TPanel", 300, 100);
    document.Place("TComboBox", 0, 0, &dynamic_cast<vcl::TWinControl&>(Named("Panel64")));
    // An edit that raises its refusal instead of returning it.
    auto raising = [](std::function<void()> edit) {
        return [edit]() -> std::optional<std::string> {
            edit();
            return std::nullopt;
        };
    };
    const struct {
        const char* what;
        std::function<std::optional<std::string>()> edit;
        const char* says;  // part of the refusal
    } cases[] = {
        {"paste a box into the innermost panel",
         raising([&] { document.Paste("object B: TComboBox\nend\n", innermostPanel()); }), "nested deeper than 64"},
        {"place a box there", raising([&] { document.Place("TComboBox", 0, 0, &innermostPanel()); }),
         "nested deeper than 64"},
        {"move a panel holding a box there",
         raising([&] {
             document.MoveInto(dynamic_cast<vcl::TControl&>(Named("Panel64")), innermostPanel(), {0, 0, 10, 10});
         }),
         "nested deeper than 64"},
        {"handler named NaN", [&] { return document.SetEvent(Named("ComboBox1"), onChange, "NaN"); }, "NaN"},
        {"handler named Inf", [&] { return document.SetEvent(Named("ComboBox1"), onChange, "Inf"); }, "Inf"},
        {"referenced box renamed Inf",
         [&] { return document.SetProperty(Named("ComboBox1"), name, std::string("Inf")); }, "Inf"},
        {"another event's tracing method",
         [&] { return document.SetEvent(Named("ComboBox1"), onChange, "TraceOnExit"); }, "does not fit"},
        {"paste a form", raising([&] { document.Paste("object F2: TForm\nend\nobject B: TComboBox\nend\n", document.Form()); }),
         "cannot sit inside"},
        {"paste a box inside a label",
         raising([&] { document.Paste("object L: TLabel\n  object B: TComboBox\n  end\nend\n", document.Form()); }),
         "holds no other objects"},
        {"paste an event bound to another event's tracing method",
         raising([&] { document.Paste("object B: TComboBox\n  OnChange = TraceOnExit\nend\n", document.Form()); }),
         "the clipboard:2:"},
        {"paste a faulty line", raising([&] { document.Paste("object B: TComboBox\n  Left = x\nend\n", document.Form()); }),
         "the clipboard:2:"},
    };
    for (const auto& c : cases) {
        const std::string before = document.Text();
        const std::uint64_t revision = document.Revision();
        const std::string undoName = document.UndoName();
        std::string refusal;
        try {
            refusal = c.edit().value_or("");
        } catch (const vcl::Exception& error) {
            refusal = error.Message();
        }
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.what << ": " << refusal;
        EXPECT_EQ(document.Text(), before) << c.what;
        EXPECT_EQ(document.Revision(), revision) << c.what;
        EXPECT_EQ(document.UndoName(), undoName) << c.what;
        EXPECT_FALSE(document.CanRedo()) << c.what;
    }
    // The history is whole too: undoing every step comes back to the empty form.
    while (document.CanUndo()) document.Undo();
    EXPECT_TRUE(document.Form().Components().empty());
}

TEST_F(WholeEditsTest, TextAnotherGenerationWroteIsRefusedOrPastedLeavingOutWhatTheClassesLack) {
    const std::string text = "object Price: TComboBox\n  Left = 8\n  Sorted = True\n  Style = csDropDownList\nend\n";
    EXPECT_THROW(document.Paste(text, document.Form()), vcl::Exception);
    EXPECT_EQ(document.PasteLeavesOut(text), (std::vector<hostshared::DroppedProperty>{{"Price", "TComboBox", "Sorted", 3}}));
    document.Paste(text, document.Form(), true);
    EXPECT_EQ(dynamic_cast<vcl::TControl&>(Named("Price")).Left(), 8);
    EXPECT_EQ(dynamic_cast<vcl::TComboBox&>(Named("Price")).GetStyle(), vcl::csDropDownList);
    EXPECT_EQ(document.UndoName(), "Paste");
}

}  // namespace
