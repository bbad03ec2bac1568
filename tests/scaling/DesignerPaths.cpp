// The designer's paths, through its main window as the user meets them: a
// form file opened, and an arrow key that moves every control of the form.

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "MainWindow.h"
#include "Paths.h"

namespace scaling {
namespace {

// Tells nothing on the screen, and lets an unsaved form go.
class SilentPrompts final : public formdesigner::UserPrompts {
public:
    void Inform(QWidget*, const QString&, const QString& message) override { Remember(message); }
    formdesigner::UnsavedChoice AskUnsaved(QWidget*, const QString&) override {
        return formdesigner::UnsavedChoice::Discard;
    }
};

// A form file of n boxes, gone with the object.
class FormFile {
public:
    explicit FormFile(int n)
        : path_(std::filesystem::temp_directory_path() /
                ("scaling-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".qfm")) {
        std::ofstream(path_) << FormText("TQueltDataEntry", n);
    }
    ~FormFile() { std::filesystem::remove(path_); }
    FormFile(const FormFile&) = delete;
    FormFile& operator=(const FormFile&) = delete;
    QString Path() const { return QString::fromStdString(path_.string()); }

private:
    std::filesystem::path path_;
};

class Designer {
public:
    // With the package installed, as a user's designer has it.
    Designer() : window_(prompts_) {
        window_.show();
        if (!window_.InstallPackage(QUELT_PACKAGE))
            throw std::runtime_error("the designer refused the package: " + prompts_.LastMessage().toStdString());
        QApplication::processEvents();
    }
    formdesigner::MainWindow& Window() { return window_; }
    void Open(const FormFile& file) {
        if (!window_.OpenForm(file.Path()))
            throw std::runtime_error("the designer did not open the form: " + prompts_.LastMessage().toStdString());
        QApplication::processEvents();
    }

private:
    SilentPrompts prompts_;
    formdesigner::MainWindow window_;
};

}  // namespace

Cost OpenInDesigner(int n) {
    const FormFile file(n);
    Designer designer;
    const Cost cost = Measured([&] { designer.Open(file); });
    Expect(designer.Window().Document().Form().Components().size() == static_cast<std::size_t>(n),
           "the designer's form lacks controls");
    return cost;
}

Cost MoveAllSelectedInDesigner(int n) {
    const FormFile file(n);
    Designer designer;
    designer.Open(file);
    formdesigner::DesignDocument& document = designer.Window().Document();
    document.Select(document.Form().Components());
    QApplication::processEvents();
    const std::string lastName = "Box" + std::to_string(n);
    auto leftOfLast = [&] { return dynamic_cast<vcl::TControl&>(*document.Form().FindComponent(lastName)).Left(); };
    const std::int32_t leftBefore = leftOfLast();
    const Cost cost = Measured([&] {
        QTest::keyClick(&designer.Window().Surface().Overlay(), Qt::Key_Right);
        QApplication::processEvents();
    });
    Expect(leftOfLast() > leftBefore, "the arrow key did not move the controls");
    return cost;
}

}  // namespace scaling
