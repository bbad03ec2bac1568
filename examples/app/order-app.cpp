// A small order-entry program: a main window with a button that opens the
// order dialog modally; the dialog's values are printed when OK closes it.
// Both forms were designed in the form designer (order-app.qfm,
// orders-window.qfm) and compiled into the program by quelt_add_forms,
// which made the classes TOrderDialogForm and TOrdersWindowForm: a typed
// pointer to each named control, and the handlers the forms' events name,
// which the classes below define.
//
// Run it with no argument to use the windows; with --demo it plays a
// person's hand as real input events and prints what the dialog made of
// them (QT_QPA_PLATFORM=offscreen needs no display for that).

#include <iostream>
#include <string>
#include <string_view>

#include "order-app_form.h"
#include "orders-window_form.h"
#include "vcl/rtl/SysUtils.h"
#include "vclqt/Application.h"
#include "vclqt/playback/WidgetInput.h"

namespace {
// The order dialog: OK only while a customer is named, and the total of
// quantity and price as the user leaves either box.
class TOrderDialog final : public TOrderDialogForm {
protected:
    void CustomerChange(vcl::TObject*) override { OK->Enabled = !Customer->Text().empty(); }
    void RecomputeTotal(vcl::TObject*) override {
        vcl::Extended price = 0;
        std::int32_t quantity = 0;
        int spoiled = 0;
        vcl::Val(Quantity->Text(), quantity, spoiled);
        const bool known = spoiled == 0 && vcl::TextToFloat(Price->Text().c_str(), price, vcl::TFloatValue::fvExtended);
        Total->Caption = known ? vcl::FloatToStr(quantity * price) : std::string("?");
    }
};

// The main window: a new order each time its button is clicked.
class TOrdersWindow final : public TOrdersWindowForm {
public:
    TOrderDialog* dialog = nullptr;

protected:
    void NewOrderClick(vcl::TObject*) override {
        if (dialog->ShowModal() != vcl::mrOk) {
            LastOrder->Caption = "Order cancelled";
            std::cout << "order cancelled" << std::endl;
            return;
        }
        LastOrder->Caption = "Last order: " + dialog->Customer->Text() + ", " + dialog->Total->Caption();
        std::cout << "order: customer \"" << dialog->Customer->Text() << "\", quantity " << dialog->Quantity->Text()
                  << ", price " << dialog->Price->Text() << ", total " << dialog->Total->Caption() << std::endl;
    }
    void QuitClick(vcl::TObject*) override { vclqt::TApplication::Instance()->Terminate(); }
};

// The demonstration: a click on New order, a customer, a quantity and a
// price typed, then OK, all as real key and mouse events; once the dialog
// has closed, the program ends.
void PlayTheDemo(vclqt::TApplication& application, TOrdersWindow& main, TOrderDialog& dialog) {
    application.SetShownHandler([&](vcl::TForm& form, vclqt::FormWindow& window) {
        vclqt::WidgetInput user(window.View());
        if (&form == &main) {
            user.Click(*main.NewOrder);
            application.Terminate();
            return;
        }
        std::cout << "OK enabled before a customer is named: " << (dialog.OK->Enabled() ? "yes" : "no") << std::endl;
        user.Edit(*dialog.Customer, "Ada Lovelace");
        user.Focus(dialog.Quantity);
        user.Edit(*dialog.Quantity, "3x");
        user.Focus(dialog.Price);
        std::cout << "total after leaving the quantity: " << dialog.Total->Caption() << std::endl;
        user.Edit(*dialog.Price, "9.75");
        user.Key(dialog, vcl::DialogKey::Enter);
    });
}
}  // namespace

int main(int argc, char** argv) {
    const bool demo = argc == 2 && std::string_view(argv[1]) == "--demo";
    if (argc > 2 || (argc == 2 && !demo)) {
        std::cerr << "usage: " << argv[0] << " [--demo]\n";
        return 2;
    }
    vclqt::TApplication application(argc, argv);
    try {
        application.Initialize("--demo");
    } catch (const vcl::Exception& refused) {
        std::cerr << refused.Message() << '\n';
        return 2;
    }
    auto* main = application.CreateForm<TOrdersWindow>();
    main->dialog = application.CreateForm<TOrderDialog>();
    if (demo) PlayTheDemo(application, *main, *main->dialog);
    return application.Run();
}
