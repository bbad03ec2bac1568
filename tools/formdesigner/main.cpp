// formdesigner: install component packages, place their controls on a form,
// set their properties, save the form and run it.
//
//   formdesigner4 [--package PATH]... [--screenshot PNG] [--palette light|dark|system] [FORM]
//   formdesigner4 --help | --version

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QPixmap>
#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MainWindow.h"
#include "UserPrompts.h"
#include "quelt/hostshared/CommandLine.h"
#include "vclqt/PaletteChoice.h"
#include "vclqt/StartUp.h"

namespace {
constexpr int kExitDone = 0;
// A wrong argument, or a package or form of the command line that did not
// load.
constexpr int kExitRefused = 2;

using hostshared::OptionDefinition;
constexpr std::string_view kPackageOption = "package";
constexpr std::string_view kScreenshotOption = "screenshot";
constexpr std::string_view kHelpOption = "help";
constexpr std::string_view kVersionOption = "version";
constexpr std::string_view kPaletteOption = "palette";
// The options, for Qt's parser and for the GNU texts of a wrong one; those
// that take a value first, in the order of their values' names.
constexpr std::array kOptions{OptionDefinition{kPackageOption, true}, OptionDefinition{kScreenshotOption, true},
                              OptionDefinition{kPaletteOption, true}, OptionDefinition{kHelpOption, false, 'h'},
                              OptionDefinition{kVersionOption}};
constexpr std::array<std::string_view, 3> kValueNames{"PATH", "PNG", "light|dark|system"};

// The words as the program was given them: a path is bytes, and a QString
// would turn bytes that are not UTF-8 into replacement characters.
struct Arguments {
    std::vector<QString> packages;
    std::optional<std::string> form;
    std::optional<QString> screenshot;
    bool help = false;
    bool version = false;
    std::optional<vclqt::PaletteChoice> palette;
};

// Every message of the program starts with its name, as the host's do.
std::ostream& Complain(const std::string& program) { return std::cerr << program << ": "; }

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::vector<QCommandLineOption> QtOptions() {
    std::vector<QCommandLineOption> options;
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        QStringList names{ToQt(kOptions[i].name)};
        if (kOptions[i].shortName) names.prepend(QString(QChar(kOptions[i].shortName)));
        options.emplace_back(names, QString(), kOptions[i].takesValue ? ToQt(kValueNames.at(i)) : QString());
    }
    return options;
}

// The word of the command line that Qt's parser gave as `decoded`, as bytes.
std::string OriginalWord(const QString& decoded, int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QFile::decodeName(argv[i]) == decoded) return argv[i];
    return QFile::encodeName(decoded).toStdString();
}

// The GNU text of what Qt's parser refused: that of the host's parser for
// the same words, which names the option as given; Qt's own when the two
// disagree.
std::string Refusal(const QCommandLineParser& parser, int argc, char** argv) {
    try {
        hostshared::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kOptions);
    } catch (const hostshared::OptionError& error) {
        return error.what();
    }
    return parser.errorText().toStdString();
}

// Qt's parser, in the GNU way: options before and after the form, `--`
// ending them, --NAME=VALUE. Raises hostshared::OptionError.
Arguments Parse(int argc, char** argv) {
    QCommandLineParser parser;
    const std::vector<QCommandLineOption> options = QtOptions();
    for (const QCommandLineOption& option : options) parser.addOption(option);
    parser.addPositionalArgument("FORM", "the form file to open");
    QStringList words;
    for (int i = 0; i < argc; ++i) words << QFile::decodeName(argv[i]);
    if (!parser.parse(words)) throw hostshared::OptionError(Refusal(parser, argc, argv));

    Arguments parsed;
    for (const QString& package : parser.values(ToQt(kPackageOption))) parsed.packages.push_back(package);
    if (parser.isSet(ToQt(kScreenshotOption))) parsed.screenshot = parser.values(ToQt(kScreenshotOption)).last();
    if (parser.isSet(ToQt(kPaletteOption))) {
        const std::string word = parser.values(ToQt(kPaletteOption)).last().toStdString();
        parsed.palette = vclqt::ParsePaletteChoice(word);
        if (!parsed.palette) throw hostshared::OptionError(vclqt::PaletteChoiceRefusal(word));
    }
    parsed.help = parser.isSet(ToQt(kHelpOption));
    parsed.version = parser.isSet(ToQt(kVersionOption));
    const QStringList forms = parser.positionalArguments();
    if (forms.size() > 1)
        throw hostshared::OptionError("only one form can be opened, not also '" + forms[1].toStdString() + "'");
    if (!forms.isEmpty()) {
        if (forms.front() == "-")
            throw hostshared::OptionError("the designer edits form files: - (the standard input) cannot be saved back");
        parsed.form = OriginalWord(forms.front(), argc, argv);
    }
    return parsed;
}

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [--package PATH]... [--screenshot PNG] [--palette light|dark|system] [FORM]\n"
        << "       " << program << " --help | --version\n";
}

void PrintHelp(std::ostream& out, const std::string& program) {
    PrintUsage(out, program);
    out << "\nPlaces the controls of component packages on a form, sets their properties,\n"
           "saves the form file and runs the form.\n\n"
           "Options:\n"
           "  --package PATH    installs the component package at PATH (repeatable)\n"
           "  --screenshot PNG  writes a picture of the designer's window and ends\n"
           "  --palette light|dark|system\n"
           "                    the windows' colours for this run; View > Colour palette\n"
           "                    chooses them for every run\n"
           "  FORM              the form file to open\n"
           "  -h, --help        prints this text and ends\n"
           "  --version         prints the version and ends\n"
           "Options may stand before or after the form; --NAME=VALUE is --NAME VALUE;\n"
           "-- ends the options.\n\n"
           "Exit status: 0 done, 1 an output could not be written, 2 a wrong argument, a missing\n"
           "file, or a package or form of the command line that did not load (the window still\n"
           "opens and says why).\n\n"
        << "Documentation: the manual page " << program << "(1) and the files in\n"
        << hostshared::DocumentationFolder() << ".\n";
}

// Messages go to the standard error as well, so that a refusal at start-up
// is seen even when no one looks at the window.
class StartupPrompts final : public formdesigner::UserPrompts {
public:
    // Unattended (a screenshot run) asks nobody: a form of another
    // generation opens without what it loses, which is printed.
    StartupPrompts(std::string program, bool unattended) : program_(std::move(program)), unattended_(unattended) {}
    bool AskOpenLeavingOut(QWidget* parent, const QString& fileName, const QString& lost) override {
        if (!unattended_) return UserPrompts::AskOpenLeavingOut(parent, fileName, lost);
        Complain(program_) << fileName.toStdString() << ": opened without what this generation does not have:\n"
                           << lost.toStdString() << '\n';
        return true;
    }
    bool Attended() const override { return !unattended_; }
    void Inform(QWidget* parent, const QString& title, const QString& message) override {
        Complain(program_) << message.toStdString() << '\n';
        UserPrompts::Inform(parent, title, message);
    }

private:
    std::string program_;
    bool unattended_;
};

// The files named must be there before any window opens; what is wrong
// with one that is there the window reports as it opens it.
std::optional<std::string> MissingFile(const Arguments& arguments) {
    std::error_code failed;
    for (const QString& package : arguments.packages) {
        const std::filesystem::path path(QFile::encodeName(package).toStdString());
        if (!std::filesystem::exists(path, failed)) return "no such package file: " + path.string();
    }
    if (arguments.form && !std::filesystem::exists(*arguments.form, failed))
        return "no such form file: " + *arguments.form;
    return std::nullopt;
}

// The designer's run once its arguments are understood: the exit status.
int Design(int argc, char** argv, const std::string& program, const Arguments& arguments) {
    if (auto missing = MissingFile(arguments)) {
        Complain(program) << *missing << '\n';
        return kExitRefused;
    }
    if (!vclqt::DisplayAvailable()) {
        std::cerr << vclqt::NoDisplayLine(program, "--screenshot PNG") << '\n';
        return kExitRefused;
    }
    vclqt::QuietQtStartUp();
    QApplication application(argc, argv);
    // The command line's choice for this run, else the one made last time
    // from the View menu.
    vclqt::ApplyPaletteChoice(
        arguments.palette.value_or(formdesigner::RememberedPaletteChoice().value_or(vclqt::PaletteChoice::System)));
    StartupPrompts prompts(program, arguments.screenshot.has_value());
    formdesigner::MainWindow window(prompts);
    // Shown first, so that what loading tells stands over the window.
    window.show();
    // What was named and did not load decides the status: the window has
    // said why, and a run for a screenshot must not pass for a good one.
    bool allLoaded = true;
    for (const QString& package : arguments.packages) allLoaded = window.InstallPackage(package) && allLoaded;
    if (arguments.form)
        allLoaded = window.OpenFormFile(*arguments.form) && allLoaded;
    else
        window.OfferRecoveredNewForm();
    const int loadedStatus = allLoaded ? kExitDone : kExitRefused;
    if (arguments.screenshot) {
        QApplication::processEvents();
        if (!window.grab().save(*arguments.screenshot, "PNG")) {
            Complain(program) << "cannot write the screenshot " << arguments.screenshot->toStdString() << '\n';
            return kExitRefused;
        }
        std::cerr << "screenshot written to " << arguments.screenshot->toStdString() << '\n';
        return loadedStatus;
    }
    const int status = QApplication::exec();
    return status != 0 ? status : loadedStatus;
}

// --help and --version are answered before Qt starts, so they need no
// display.
int Run(int argc, char** argv, const std::string& program) {
    Arguments arguments;
    try {
        arguments = Parse(argc, argv);
    } catch (const hostshared::OptionError& error) {
        Complain(program) << error.what() << '\n';
        PrintUsage(std::cerr, program);
        return kExitRefused;
    }
    if (arguments.help) {
        PrintHelp(std::cout, program);
        return kExitDone;
    }
    if (arguments.version) {
        hostshared::PrintVersion(std::cout, program);
        return kExitDone;
    }
    return Design(argc, argv, program, arguments);
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = hostshared::ProgramName(argc > 0 ? argv[0] : nullptr);
    return hostshared::FinishOutput(program, Run(argc, argv, program));
}
