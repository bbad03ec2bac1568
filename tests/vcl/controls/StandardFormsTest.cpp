// Form files of dialogs: controls nested in their parents, tab orders and
// references by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"

namespace {

using vcl::forms::ParseForm;
using vcl::forms::ReadComponents;
using vcl::forms::WriteComponents;
using vcl::forms::WriteForm;

// Reads form texts into forms and writes them back, checking that nesting, tab orders and
// references by name survive, and that a bad reference undoes the whole read. The text goes
// through `ParseForm` and `ReadComponents` into an existing form, and back through
// `WriteComponents` and `WriteForm`. The control classes have to be registered before the first
// read, which the suite's set-up does. The bad references run as a table on a fixture derived from
// this one, so they share that set-up.
class DialogForms : public ::testing::Test {
protected:
    // Controls are created from the class names in the text, so each class used there must be
    // listed here. `TForm` is not, because the reader fills a form it is handed. The derived suite
    // inherits this function and runs it again, so registering a class twice has to be harmless.
    static void SetUpTestSuite() {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TLabel>();
        vcl::RegisterClass<vcl::TButton>();
        vcl::RegisterClass<vcl::TCheckBox>();
        vcl::RegisterClass<vcl::TGroupBox>();
        vcl::RegisterClass<vcl::TPanel>();
    }
    static std::string Text(const vcl::TForm& form) { return WriteForm(WriteComponents(form)); }
    static std::unique_ptr<vcl::TForm> Read(const std::string& text) {
        // The form is owned before the read starts, so it is freed if the read throws.
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        ReadComponents(ParseForm(text, "dialog.qfm"), *form, nullptr, "dialog.qfm");
        return form;
    }
};

// In the writer's canonical form: positions and sizes are always written.
const char* const kDialog = R"(object Order: TForm
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  Caption = 'Order'
  ActiveControl = Quantity
  object Group: TGroupBox
    Left = 8
    Top = 8
    Width = 185
    Height = 105
    TabOrder = 1
    Caption = 'Order'
    object QuantityLabel: TLabel
      Left = 4
      Top = 20
      Width = 65
      Height = 13
      Caption = '&Quantity'
      FocusControl = Quantity
    end
    object Quantity: TComboBox
      Left = 80
      Top = 16
      Width = 145
      Height = 21
      Text = ''
      Items = ()
    end
    object Panel: TPanel
      Left = 0
      Top = 0
      Width = 185
      Height = 41
      object Paid: TCheckBox
        Left = 0
        Top = 0
        Width = 97
        Height = 17
        TabOrder = 1
        Caption = '&Paid && done'
        Checked = True
      end
      object Note: TComboBox
        Left = 0
        Top = 0
        Width = 145
        Height = 21
        TabOrder = 0
        Text = ''
        Items = ()
      end
    end
  end
  object OK: TButton
    Left = 0
    Top = 0
    Width = 75
    Height = 25
    TabOrder = 0
    Caption = '&OK'
    Default = True
    ModalResult = mrOk
  end
  object Cancel: TButton
    Left = 0
    Top = 0
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
  end
end
)";

TEST_F(DialogForms, NestedContainersAndReferencesReadBackAndWriteTheSameText) {
    auto form = Read(kDialog);
    auto* group = dynamic_cast<vcl::TGroupBox*>(form->FindComponent("Group"));
    auto* quantity = dynamic_cast<vcl::TWinControl*>(form->FindComponent("Quantity"));
    auto* panel = dynamic_cast<vcl::TPanel*>(form->FindComponent("Panel"));
    auto* label = dynamic_cast<vcl::TLabel*>(form->FindComponent("QuantityLabel"));
    // Stops the test on a missing or wrongly typed control, since the lines below follow these
    // pointers.
    ASSERT_TRUE(group && quantity && panel && label);
    // Every control is the form's; the nesting is by parent.
    EXPECT_EQ(form->Components().size(), 8u);
    EXPECT_EQ(quantity->Owner(), form.get());
    EXPECT_EQ(quantity->GetParent(), group);
    EXPECT_EQ(panel->GetParent(), group);
    EXPECT_EQ(form->FindComponent("Paid")->Owner(), form.get());
    // The label names Quantity before that control appears in the text, and so does the form's
    // `ActiveControl`. References can therefore be resolved only once the controls have been read.
    EXPECT_EQ(label->FocusControl(), quantity);
    EXPECT_EQ(form->GetActiveControl(), quantity);
    EXPECT_EQ(quantity->Left(), 80);
    // Tab orders stored out of the reading order are taken.
    EXPECT_EQ(dynamic_cast<vcl::TWinControl*>(form->FindComponent("OK"))->TabOrder(), 0);
    // Note comes after Paid in the text but is first in tab order, so the stored 0 must win over
    // the reading order.
    EXPECT_EQ(dynamic_cast<vcl::TWinControl*>(form->FindComponent("Note"))->TabOrder(), 0);
    EXPECT_EQ(group->TabOrder(), 1);
    // In this text a `TabOrder` is written only where it differs from the place among the windowed
    // siblings. Group is read first but is second in tab order, so 1 is stored; Cancel is third in
    // both, so nothing is. Labels do not count, which is why Quantity needs none after its label.
    EXPECT_EQ(Text(*form), kDialog);
    EXPECT_EQ(Text(*Read(Text(*form))), kDialog);
}

TEST_F(DialogForms, DefaultsAreNotStoredAndCodeBuiltDialogsReadBack) {
    // This form is a local variable rather than one made by `New`, so `Create` is called here,
    // before the form is named or owns anything.
    vcl::TForm form;
    form.Create(nullptr);
    form.Name = "Dialog";
    auto* panel = vcl::New<vcl::TPanel>(&form);
    panel->Name = "Panel";
    panel->Parent = &form;
    auto* button = vcl::New<vcl::TButton>(&form);
    button->Name = "Button";
    // The button is owned by the form but placed in the panel; the text nests it by parent, not by
    // owner.
    button->Parent = panel;
    auto* label = vcl::New<vcl::TLabel>(&form);
    label->Name = "Label";
    label->Parent = &form;
    const std::string text = Text(form);
    // Positions and sizes appear even when they are the class's defaults, while captions and tab
    // orders left alone do not.
    EXPECT_EQ(text, "object Dialog: TForm\n  Left = 0\n  Top = 0\n  Width = 0\n  Height = 0\n"
                    "  object Panel: TPanel\n    Left = 0\n    Top = 0\n    Width = 185\n    Height = 41\n"
                    "    object Button: TButton\n      Left = 0\n      Top = 0\n      Width = 75\n      Height = 25\n"
                    "    end\n  end\n"
                    "  object Label: TLabel\n    Left = 0\n    Top = 0\n    Width = 65\n    Height = 13\n  end\n"
                    "end\n");
    EXPECT_EQ(Text(*Read(text)), text);
}

struct BadReference {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* text;
    const char* message;
};

// The fixture already brings `::testing::Test` through its base, so the parameter comes from the
// interface class rather than `TestWithParam`.
class BadReferences : public DialogForms, public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferences, AreRefusedAtTheirLineAndLeaveTheFormAsItWas) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Order";
    form->Caption = "Before";
    // One control and a caption exist before the read, so the checks below can tell a restored
    // form from an emptied one. Two of the texts set the caption to 'After' ahead of the bad
    // reference, and that must be undone as well.
    auto* kept = vcl::New<vcl::TComboBox>(form.get());
    kept->Name = "Kept";
    kept->Parent = form.get();
    try {
        ReadComponents(ParseForm(GetParam().text, "dialog.qfm"), *form, nullptr, "dialog.qfm");
        // Reached only if nothing was thrown. The exception is caught by hand, rather than with a
        // macro, because its message is compared.
        FAIL() << "read";
    } catch (const vcl::forms::EFormError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
    // Only Kept is left: the label or button created from the text has to be gone again, from the
    // owner's list and from the parent's.
    EXPECT_EQ(form->Components().size(), 1u);
    EXPECT_EQ(form->Controls().size(), 1u);
    EXPECT_EQ(form->Caption(), "Before");
    EXPECT_EQ(form->GetActiveControl(), nullptr);
}

// The last case quotes the name of a control that does exist, and is still refused because a
// quoted value is a text and not a name. In the third, L exists but is a label, which cannot hold
// the focus.
INSTANTIATE_TEST_SUITE_P(
    Forms, BadReferences,
    ::testing::Values(
        BadReference{"UnknownFocusControl",
                     "object Order: TForm\n  Caption = 'After'\n  object L: TLabel\n    FocusControl = Missing\n"
                     "  end\nend\n",
                     "dialog.qfm:4: property FocusControl of L: the form has no component named Missing"},
        BadReference{"UnknownActiveControl",
                     "object Order: TForm\n  Caption = 'After'\n  ActiveControl = Nowhere\n  object B: TButton\n"
                     "  end\nend\n",
                     "dialog.qfm:3: property ActiveControl of Order: the form has no component named Nowhere"},
        BadReference{"NotAWindowedControl",
                     "object Order: TForm\n  ActiveControl = L\n  object L: TLabel\n  end\nend\n",
                     "dialog.qfm:2: property ActiveControl of Order: L is a TLabel, not a TWinControl"},
        BadReference{"NotAName",
                     "object Order: TForm\n  object L: TLabel\n    FocusControl = 'Kept'\n  end\nend\n",
                     "dialog.qfm:3: property FocusControl of L: expected a component's name, found a text"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
