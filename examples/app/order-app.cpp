// A small order-entry program: a main window with a button that opens the
// order dialog modally; OK posts the order to an SQLite database, which the
// program creates when it is missing, and the posted order is printed. Both
// forms were designed in the form designer (order-app.qfm,
// orders-window.qfm) and compiled into the program by quelt_add_forms,
// which made the classes TOrderDialogForm and TOrdersWindowForm: a typed
// pointer to each named component, and the handlers the forms' events name,
// which the classes below define.
//
// The dialog's boxes are data-aware (TQueltDBDataEntry of the package
// quelt-db), bound to the columns of the table `orders`: each takes its
// type, its bounds and whether it needs a value from the table's schema
// (orders-schema.h), so the rules are written once, in the table. OK posts
// the new record (a refused post keeps the dialog open on the box whose
// column refused it), Cancel drops it.
//
//   order-app [--demo] [DATABASE]     DATABASE is orders.db unless given
//
// Run it without --demo to use the windows; with --demo it plays a
// person's hand as real input events and prints what the dialog made of
// them (QT_QPA_PLATFORM=offscreen needs no display for that).

#include <iostream>
#include <string>
#include <string_view>

#include "order-app_form.h"
#include "orders-schema.h"
#include "orders-window_form.h"
#include "vcl/rtl/SysUtils.h"
#include "vclqt/Application.h"
#include "vclqt/playback/WidgetInput.h"

namespace {
// The order dialog over its database: OK only while a customer is named,
// and the total of quantity and price as the user leaves either box.
class TOrderDialog final : public TOrderDialogForm {
public:
    // Opens the database, creating the file and its table when missing.
    void OpenDatabase(const std::string& path) {
        Database->DatabaseName = path;
        Database->ExecuteScript(kOrdersSchema);
        Orders->Open();
    }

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
    // A new order starts with one item at no price, as the boxes show it.
    void NewOrderDefaults(vcl::TObject*) override {
        Orders->FieldByName("quantity").SetAsInteger(1);
        Orders->FieldByName("price").SetAsInteger(0);
    }
};

// The main window: a new order each time its button is clicked.
class TOrdersWindow final : public TOrdersWindowForm {
public:
    TOrderDialog* dialog = nullptr;

protected:
    void NewOrderClick(vcl::TObject*) override {
        vcl::TDataSet& orders = *dialog->Orders;
        orders.Append();
        // OK posts the record, Cancel drops it (the dialog rules of the data layer).
        if (dialog->ShowModal() != vcl::mrOk) {
            LastOrder->Caption = "Order cancelled";
            std::cout << "order cancelled" << std::endl;
            return;
        }
        // The record as the database read it back, its new id included.
        const std::string id = orders.FieldByName("id").AsString();
        const std::string customer = orders.FieldByName("customer").AsString();
        LastOrder->Caption = "Order " + id + ": " + customer + ", " + dialog->Total->Caption();
        std::cout << "order " << id << " posted: customer \"" << customer << "\", quantity "
                  << orders.FieldByName("quantity").AsString() << ", price " << orders.FieldByName("price").AsString()
                  << ", total " << dialog->Total->Caption() << std::endl;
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
    bool demo = false;
    bool given = false;
    bool wrong = false;
    std::string database = "orders.db";
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--demo") {
            demo = true;
        } else if (word.starts_with("-") || given) {
            wrong = true;
        } else {
            database = word;
            given = true;
        }
    }
    if (wrong) {
        std::cerr << "usage: " << argv[0] << " [--demo] [DATABASE]\n";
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
    try {
        main->dialog->OpenDatabase(database);
    } catch (const vcl::EDatabaseError& refused) {
        std::cerr << argv[0] << ": " << refused.Message() << '\n';
        return 1;
    }
    if (demo) PlayTheDemo(application, *main, *main->dialog);
    return application.Run();
}
