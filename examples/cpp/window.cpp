// An order dialog built in code, in a real window: a group box of labelled
// boxes, an OK button that is the default and a Cancel button. The boxes are
// the same control as in the other examples; the window layer gives each
// control a native widget that shows its state and hands the user's
// keystrokes and clicks to it. Run it with no argument to use the window;
// with --demo it plays a few keystrokes and Enter as real key events and
// prints what the dialog made of them (Qt's offscreen platform,
// QT_QPA_PLATFORM=offscreen, needs no display for that).

#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"
#include "vclqt/FormWindow.h"
#include "vclqt/StartUp.h"
#include "vclqt/playback/WidgetInput.h"

namespace {
// A box in the group with its label in front of it; the label's accelerator
// takes the focus to the box.
quelt::TQueltDataEntry& AddLabelledBox(vcl::TForm& form, vcl::TGroupBox& group, const std::string& name,
                                       const std::string& caption, int top) {
    auto* box = vcl::New<quelt::TQueltDataEntry>(&form);
    box->Name = name;
    box->Parent = &group;
    box->Left = 100;
    box->Top = top;
    box->Width = 200;
    auto* label = vcl::New<vcl::TLabel>(&form);
    label->Name = name + "Label";
    label->Parent = &group;
    label->Caption = caption;
    label->FocusControl = box;
    label->Left = 12;
    label->Top = top + 4;
    label->Width = 80;
    return *box;
}

vcl::TButton& AddButton(vcl::TForm& form, const std::string& name, const std::string& caption, int left,
                        vcl::TModalResult result) {
    auto* button = vcl::New<vcl::TButton>(&form);
    button->Name = name;
    button->Parent = &form;
    button->Caption = caption;
    button->ModalResult = result;
    button->Left = left;
    button->Top = 206;
    return *button;
}
}  // namespace

int main(int argc, char** argv) {
    const bool demo = argc == 2 && std::string_view(argv[1]) == "--demo";
    if (argc > 2 || (argc == 2 && !demo)) {
        std::cerr << "usage: " << argv[0] << " [--demo]\n";
        return 2;
    }
    // Without a display the window cannot open; the demo can, offscreen.
    if (!vclqt::DisplayAvailable()) {
        std::cerr << vclqt::NoDisplayLine(argv[0], "--demo") << '\n';
        return 2;
    }
    vclqt::QuietQtStartUp();
    QApplication application(argc, argv);
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Order";
    form->Caption = "Order";
    form->Width = 336;
    form->Height = 244;
    auto* group = vcl::New<vcl::TGroupBox>(form.get());
    group->Name = "OrderGroup";
    group->Parent = form.get();
    group->Caption = "Order";
    group->Left = 8;
    group->Top = 8;
    group->Width = 320;
    group->Height = 190;
    quelt::TQueltDataEntry& quantity = AddLabelledBox(*form, *group, "Quantity", "&Quantity", 26);
    quantity.DataType = quelt::dtInteger;
    quantity.Min = 1;
    quantity.Max = 99;
    quantity.CheckMin = true;
    quantity.CheckMax = true;
    quelt::TQueltDataEntry& price = AddLabelledBox(*form, *group, "Price", "&Price", 58);
    price.DataType = quelt::dtReal;
    price.Min = 0;
    price.CheckMin = true;
    quelt::TQueltDataEntry& discount = AddLabelledBox(*form, *group, "Discount", "&Discount", 90);
    discount.DataType = quelt::dtReal;
    discount.Min = -10;
    discount.Max = -0.5;
    AddLabelledBox(*form, *group, "Paid", "Pa&id", 122).DataType = quelt::dtBoolean;
    quelt::TQueltDataEntry& note = AddLabelledBox(*form, *group, "Note", "&Note", 154);
    note.Text = "Ship with care";
    note.ChangeDisabledColor = true;
    note.DisabledColor = vcl::clSilver;
    note.Enabled = false;
    AddButton(*form, "OK", "&OK", 168, vcl::mrOk).Default = true;
    AddButton(*form, "Cancel", "Cancel", 252, vcl::mrCancel).Cancel = true;

    vclqt::FormWindow window;
    window.setWindowTitle("Order");
    window.View().Bind(form.get());
    // The window closes with the dialog: OK, Enter, Cancel or Escape.
    window.View().SetClosedHandler([&window](vcl::TModalResult) { window.close(); });
    window.ShowActive();
    // A shown form gives the focus to its first control.
    form->FocusOnShow();
    if (!demo) return QApplication::exec();

    vclqt::WidgetInput user(window.View());
    user.Focus(&quantity);
    user.Edit(quantity, "12");
    user.Type(quantity, "a");
    std::cout << "typed 12a into the window: Text \"" << quantity.Text() << "\", Output \"" << quantity.Output()
              << "\"\n";
    // Enter clicks OK only after the box's exit checks: 150 is above Max.
    user.Edit(quantity, "150");
    user.Key(*form, vcl::DialogKey::Enter);
    std::cout << "typed 150 and pressed Enter: Text \"" << quantity.Text() << "\", "
              << (form->ModalResult == vcl::mrOk ? "closed with OK" : "still open") << "\n";
    window.View().Bind(nullptr);
}
