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
//   order-app --help | --version
//
// Run it without --demo to use the windows; with --demo it plays a
// person's hand as real input events and prints what the dialog made of
// them (QT_QPA_PLATFORM=offscreen needs no display for that). Its command
// line is read by Qt's parser in the GNU way, as the project's programs
// read theirs: -h as --help, options before or after the database, `--`
// ending them, and a write error on the output ending it with 1.

#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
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

// The program's name, as its messages begin.
std::string ProgramName(const char* argv0) {
    return std::filesystem::path(argv0 && *argv0 ? argv0 : "order-app").filename().string();
}

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [--demo] [DATABASE]\n"
        << "       " << program << " --help | --version\n";
}

void PrintHelp(std::ostream& out, const std::string& program) {
    PrintUsage(out, program);
    out << "\nTakes orders in a dialog and posts them to the SQLite database DATABASE\n"
           "(orders.db unless given), which it creates when it is missing.\n\n"
           "Options:\n"
           "  --demo      plays a person's order as real input events and prints what the\n"
           "              dialog made of it (QT_QPA_PLATFORM=offscreen needs no display)\n"
           "  -h, --help  prints this text and ends\n"
           "  --version   prints the version and ends\n\n"
           "Exit status: 0 done, 1 the database could not be opened or an output could not\n"
           "be written, 2 a wrong argument or no display.\n";
}

void PrintVersion(std::ostream& out, const std::string& program) {
    out << program << " (Quelt) " << QUELT_VERSION << "\n"
        << "Copyright (C) 2026 The Quelt developers\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// What the user asked for, understood.
struct Arguments {
    bool demo = false;
    bool help = false;
    bool version = false;
    std::string database = "orders.db";
};

// Qt's refusal in the GNU words: the option as the command line gave it.
// None of the program's options takes a value, so a known one given with a
// value is the other refusal.
std::string Refusal(const QCommandLineParser& parser, const QStringList& words) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) {
        for (const QString& word : words)
            if (word.startsWith("--") && word.contains('='))
                return "option '" + word.left(word.indexOf('=')).toStdString() + "' doesn't allow an argument";
        return parser.errorText().toStdString();
    }
    const QString name = unknown.front();
    for (const QString& word : words)
        if (word == "--" + name || word.startsWith("--" + name + "="))
            return "unrecognized option '" + word.toStdString() + "'";
    return "invalid option -- '" + name.toStdString() + "'";
}

// The arguments, or the refusal.
std::optional<Arguments> Parse(int argc, char** argv, std::string& refusal) {
    QCommandLineParser parser;
    const QCommandLineOption demo("demo");
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version("version");
    parser.addOptions({demo, help, version});
    parser.addPositionalArgument("DATABASE", "the database of orders");
    QStringList words;
    for (int i = 0; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(words)) {
        refusal = Refusal(parser, words);
        return std::nullopt;
    }
    const QStringList databases = parser.positionalArguments();
    if (databases.size() > 1) {
        refusal = "one DATABASE, not also '" + databases[1].toStdString() + "'";
        return std::nullopt;
    }
    Arguments parsed{.demo = parser.isSet(demo), .help = parser.isSet(help), .version = parser.isSet(version)};
    if (!databases.isEmpty()) parsed.database = databases.front().toLocal8Bit().toStdString();
    return parsed;
}

// The orders taken, in the windows or in the demonstration.
int TakeOrders(int argc, char** argv, const std::string& program, const Arguments& arguments) {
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
        main->dialog->OpenDatabase(arguments.database);
    } catch (const vcl::EDatabaseError& refused) {
        std::cerr << program << ": " << refused.Message() << '\n';
        return 1;
    }
    if (arguments.demo) PlayTheDemo(application, *main, *main->dialog);
    return application.Run();
}

int Run(int argc, char** argv, const std::string& program) {
    std::string refusal;
    const std::optional<Arguments> arguments = Parse(argc, argv, refusal);
    if (!arguments) {
        std::cerr << program << ": " << refusal << '\n';
        PrintUsage(std::cerr, program);
        return 2;
    }
    if (arguments->help) {
        PrintHelp(std::cout, program);
        return 0;
    }
    if (arguments->version) {
        PrintVersion(std::cout, program);
        return 0;
    }
    return TakeOrders(argc, argv, program, *arguments);
}

// A write error on the standard output or error turns a success into 1,
// rather than going unseen (order-app4 --help >/dev/full).
int FinishOutput(const std::string& program, int status) {
    errno = 0;
    std::cout.flush();
    const bool outputFailed = std::fflush(stdout) != 0 || !std::cout || std::ferror(stdout);
    const int reason = errno;
    if (outputFailed) std::cerr << program << ": write error" << (reason ? ": " + std::string(std::strerror(reason)) : "") << '\n';
    const bool errorFailed = std::fflush(stderr) != 0 || !std::cerr || std::ferror(stderr);
    return (outputFailed || errorFailed) && status == 0 ? 1 : status;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    return FinishOutput(program, Run(argc, argv, program));
}
