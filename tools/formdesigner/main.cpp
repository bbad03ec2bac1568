// formdesigner: install component packages, place their controls on a form,
// set their properties, save the form and run it.
//
//   formdesigner4 [--package PATH]... [--screenshot PNG] [FORM]
//   formdesigner4 --help | --version

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MainWindow.h"
#include "UserPrompts.h"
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
};

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool takesValue = word == "--package" || word == "--screenshot";
        if (takesValue && i + 1 >= argc) return std::nullopt;
        if (word == "--package")
            parsed.packages.push_back(QFile::decodeName(argv[++i]));
        else if (word == "--screenshot")
            parsed.screenshot = QFile::decodeName(argv[++i]);
        else if (!word.starts_with("--") && !parsed.form)
            parsed.form = word;
        else
            return std::nullopt;
    }
    return parsed;
}

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [--package PATH]... [--screenshot PNG] [FORM]\n"
        << "       " << program << " --help | --version\n";
}

void PrintHelp(std::ostream& out, const std::string& program) {
    PrintUsage(out, program);
    out << "\nPlaces the controls of component packages on a form, sets their properties,\n"
           "saves the form file and runs the form.\n\n"
           "Options:\n"
           "  --package PATH    installs the component package at PATH (repeatable)\n"
           "  --screenshot PNG  writes a picture of the designer's window and ends\n"
           "  FORM              the form file to open\n"
           "  --help            prints this text\n"
           "  --version         prints the version\n";
}

// --help and --version are answered before Qt starts, so they need no
// display.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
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
    void Inform(QWidget* parent, const QString& title, const QString& message) override {
        std::cerr << message.toStdString() << '\n';
        UserPrompts::Inform(parent, title, message);
    }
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
    const auto arguments = Parse(argc, argv);
    if (!arguments) {
        PrintUsage(std::cerr, argv[0]);
        return kExitRefused;
    }
    if (auto missing = MissingFile(*arguments)) {
        std::cerr << argv[0] << ": " << *missing << '\n';
        return kExitRefused;
    }
    if (!vclqt::DisplayAvailable()) {
        std::cerr << vclqt::NoDisplayLine(argv[0], "--screenshot PNG") << '\n';
        return kExitRefused;
    }
    vclqt::QuietQtStartUp();
    QApplication application(argc, argv);
    StartupPrompts prompts;
    formdesigner::MainWindow window(prompts);
    for (const QString& package : arguments->packages) window.InstallPackage(package);
    if (arguments->form) window.OpenFormFile(*arguments->form);
    window.show();
    if (arguments->screenshot) {
        QApplication::processEvents();
        if (!window.grab().save(*arguments->screenshot, "PNG")) {
            std::cerr << argv[0] << ": cannot write the screenshot " << arguments->screenshot->toStdString() << '\n';
            return kExitRefused;
        }
        std::cerr << "screenshot written to " << arguments->screenshot->toStdString() << '\n';
        return kExitDone;
    }
    return QApplication::exec();
}
