// formdesigner: install component packages, place their controls on a form,
// set their properties, save the form and run it.
//
//   formdesigner4 [--package PATH]... [--screenshot PNG] [--palette light|dark|system] [FORM]
//   formdesigner4 --help | --version

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MainWindow.h"
#include "UserPrompts.h"
#include "vclqt/PaletteChoice.h"
#include "vclqt/StartUp.h"

namespace {
constexpr int kExitDone = 0;
constexpr int kExitRefused = 2;

// The words as the program was given them: a path is bytes, and a QString
// would turn bytes that are not UTF-8 into replacement characters.
struct Arguments {
    std::vector<QString> packages;
    std::optional<std::string> form;
    std::optional<QString> screenshot;
    std::optional<vclqt::PaletteChoice> palette;
};

std::string ProgramName(const char* argv0) {
    return std::filesystem::path(argv0 ? argv0 : "formdesigner").filename().string();
}

// Every message of the program starts with its name, as the host's do.
std::ostream& Complain(const std::string& program) { return std::cerr << program << ": "; }

// The word that was not understood, or the parsed words.
struct Parsed {
    std::optional<Arguments> arguments;
    std::string refusal;
};

Parsed Parse(int argc, char** argv) {
    Arguments parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool takesValue = word == "--package" || word == "--screenshot" || word == "--palette";
        if (takesValue && i + 1 >= argc) return {std::nullopt, word + " needs a value"};
        if (word == "--package")
            parsed.packages.push_back(QFile::decodeName(argv[++i]));
        else if (word == "--screenshot")
            parsed.screenshot = QFile::decodeName(argv[++i]);
        else if (word == "--palette") {
            parsed.palette = vclqt::ParsePaletteChoice(argv[++i]);
            if (!parsed.palette) return {std::nullopt, vclqt::PaletteChoiceRefusal(argv[i])};
        } else if (!word.starts_with("--") && !parsed.form)
            parsed.form = word;
        else if (word.starts_with("--"))
            return {std::nullopt, "unknown option '" + word + "'"};
        else
            return {std::nullopt, "only one form can be opened, not also '" + word + "'"};
    }
    return {parsed, ""};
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
           "  --help            prints this text\n"
           "  --version         prints the version\n";
}

// --help and --version are answered before Qt starts, so they need no
// display.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    const std::string program = ProgramName(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") {
            PrintHelp(std::cout, program);
            return kExitDone;
        }
        if (word == "--version") {
            std::cout << program << " (Quelt) " << QUELT_VERSION << '\n';
            return kExitDone;
        }
    }
    return std::nullopt;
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
}  // namespace

int main(int argc, char** argv) {
    if (auto answered = AnswerWithoutWindow(argc, argv)) return *answered;
    const std::string program = ProgramName(argv[0]);
    const Parsed parsed = Parse(argc, argv);
    if (!parsed.arguments) {
        Complain(program) << parsed.refusal << '\n';
        PrintUsage(std::cerr, program);
        return kExitRefused;
    }
    const Arguments* arguments = &*parsed.arguments;
    if (auto missing = MissingFile(*arguments)) {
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
        arguments->palette.value_or(formdesigner::RememberedPaletteChoice().value_or(vclqt::PaletteChoice::System)));
    StartupPrompts prompts(program, arguments->screenshot.has_value());
    formdesigner::MainWindow window(prompts);
    // Shown first, so that what loading tells stands over the window.
    window.show();
    for (const QString& package : arguments->packages) window.InstallPackage(package);
    if (arguments->form)
        window.OpenFormFile(*arguments->form);
    else
        window.OfferRecoveredNewForm();
    if (arguments->screenshot) {
        QApplication::processEvents();
        if (!window.grab().save(*arguments->screenshot, "PNG")) {
            Complain(program) << "cannot write the screenshot " << arguments->screenshot->toStdString() << '\n';
            return kExitRefused;
        }
        std::cerr << "screenshot written to " << arguments->screenshot->toStdString() << '\n';
        return kExitDone;
    }
    return QApplication::exec();
}
