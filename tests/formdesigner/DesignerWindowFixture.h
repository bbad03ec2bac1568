#pragma once
// What the tests of the designer's window share: a window with prompts
// that answer in the user's place, and the user's hand on the palette, the
// form and the inspector.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "MainWindow.h"
#include "vclqt/playback/InputEvents.h"

namespace designertest {
using namespace formdesigner;

inline constexpr const char* kControlClass = "TQueltDataEntry";
inline constexpr const char* kPlacedName = "QueltDataEntry1";

// Answers in the user's place and keeps what the designer told.
class AnsweringPrompts final : public UserPrompts {
public:
    void Inform(QWidget*, const QString&, const QString& message) override {
        Remember(message);
        told.push_back(message.toStdString());
    }
    UnsavedChoice AskUnsaved(QWidget*, const QString&) override {
        ++askedUnsaved;
        return unsavedAnswer;
    }
    std::optional<QString> AskOpenPath(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> AskSavePath(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

    bool AskRecover(QWidget*, const QString&) override {
        ++askedRecover;
        return recoverAnswer;
    }
    bool AskPasteLeavingOut(QWidget*, const QString& lost) override {
        lostInPaste = lost.toStdString();
        return pasteLeavingOut;
    }

    std::vector<std::string> told;
    int askedUnsaved = 0;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Cancel;
    int askedRecover = 0;
    bool recoverAnswer = false;
    std::string lostInPaste;
    bool pasteLeavingOut = false;
};

class DesignerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        std::filesystem::remove(path);
    }
    void Install() { ASSERT_TRUE(window->InstallPackage(OWN_PACKAGE)) << prompts.LastMessage().toStdString(); }

    // Chooses the class on the palette and clicks on the form there, with
    // Alt held so that the control's corner is the point, not the grid's.
    vcl::TComponent& PlaceAt(QPoint point) {
        QToolButton* button = window->Palette().ButtonOf(kControlClass);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(&window->Surface().Overlay(), Qt::LeftButton, Qt::AltModifier, point);
        return *window->Document().Form().FindComponent(kPlacedName);
    }
    QWidget* Editor(const char* property) { return window->Inspector().EditorOf(property); }
    std::string Shown(const char* property) {
        QWidget* editor = Editor(property);
        if (auto* line = dynamic_cast<QLineEdit*>(editor)) return line->text().toStdString();
        if (auto* combo = dynamic_cast<QComboBox*>(editor)) return combo->currentText().toStdString();
        if (auto* button = dynamic_cast<QToolButton*>(editor)) return button->text().toStdString();
        return "?";
    }
    void Choose(const char* property, const char* member) {
        auto* combo = dynamic_cast<QComboBox*>(Editor(property));
        ASSERT_NE(combo, nullptr) << property;
        const int index = combo->findText(member);
        ASSERT_GE(index, 0) << member;
        vclqt::playback::ActivateInPopup(*combo, index);
    }
    void Enter(const char* property, const char* text) {
        auto* line = dynamic_cast<QLineEdit*>(Editor(property));
        ASSERT_NE(line, nullptr) << property;
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    AnsweringPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("designer-" + std::to_string(::getpid()) + ".qfm")).string();
};

}  // namespace designertest
