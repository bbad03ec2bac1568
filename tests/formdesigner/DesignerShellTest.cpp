// The designer's window around the form, driven with real input events: the
// standard palette page and the palette by keyboard, the object tree, the
// tab order dialog, Save As, the run window, and a form that another
// generation wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <fstream>
#include <cmath>
#include <map>

#include "FreeSpot.h"
#include "MainWindow.h"
#include "PaletteGrids.h"
#include "PaletteIcon.h"
#include "RunWindow.h"
#include "vcl/controls/WinControl.h"
#include "vcl/packages/Palette.h"
#include "vcl/packages/StandardPalette.h"
#include "vclqt/playback/InputEvents.h"

namespace {
using namespace formdesigner;

class ShellPrompts final : public UserPrompts {
public:
    void Inform(QWidget*, const QString&, const QString& message) override {
        Remember(message);
        // The messages are kept in the order they came, so a test can check how many there were as
        // well as the words.
        told.push_back(message.toStdString());
    }
    UnsavedChoice AskUnsaved(QWidget*, const QString&) override { return UnsavedChoice::Discard; }
    std::optional<QString> AskOpenPath(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> AskSavePath(QWidget*, const QString&, const QString&, const QString& suggested) override {
        // The suggestion is recorded even when savePath is empty and the answer is a cancel, so a
        // test can look at it without saving.
        suggestedPath = suggested;
        return savePath;
    }
    bool AskOpenLeavingOut(QWidget*, const QString&, const QString& lost) override {
        lostShown = lost;
        // The count tells a form that was refused from one the window opened without asking, which
        // the return value alone would not show.
        ++askedLeavingOut;
        return openLeavingOut;
    }

    bool AskRecover(QWidget*, const QString&) override { return false; }

    std::vector<std::string> told;
    QString suggestedPath;
    std::optional<QString> savePath;
    QString lostShown;
    int askedLeavingOut = 0;
    bool openLeavingOut = false;
};

// WCAG's contrast of two colours, 1 to 21.
double Contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        // Turns a channel from 0 to 1 into linear light. For 0x35 that is 53 / 255 = 0.208, which
        // becomes about 0.036. The three weights add up to 1, so a grey of 0x35 has that same
        // luminance.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top whichever argument it was, so the order does not matter. The
    // 0.05 keeps black from dividing by zero and sets the upper end: white on black is 1.05 / 0.05
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives each test a shown window of its own, with prompts the test can change at a moment's
// notice. Tests reach the window's parts through it and leave the files they may write in the list
// that TearDown empties from the disk.
class DesignerShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        // Showing a window leaves events waiting. They are handled here so that layout and focus
        // are settled before a test clicks at a position or reads a geometry.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes before its files are removed. Removing a path that does not exist is no
        // error, so a test may list a file it expects not to be written.
        window.reset();
        for (const std::string& file : files) std::filesystem::remove(file);
    }
    std::string TempPath(const std::string& stem) {
        // The process id keeps test processes that run at the same time apart. The file is not
        // created, only listed for removal. A test that adds a suffix to the result has to list
        // the longer name itself.
        files.push_back((std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))).string());
        return files.back();
    }
    // The class must have a button in this window's palette. The check is an EXPECT because an
    // ASSERT cannot stand in a function that returns a value.
    QToolButton& Button(const char* className) {
        QToolButton* button = window->Palette().ButtonOf(className);
        EXPECT_NE(button, nullptr) << className;
        return *button;
    }
    vcl::TWinControl& Control(const char* name) {
        // The name must be that of a windowed control on the current form. It is looked up at each
        // call, so the result belongs to the form as it is then.
        return *dynamic_cast<vcl::TWinControl*>(window->Document().Form().FindComponent(name));
    }

    // Declared before the window, which goes on using these prompts for as long as it lives:
    // members are destroyed in reverse order, so the prompts outlive it.
    ShellPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> files;
};

TEST_F(DesignerShellTest, TheStandardPageShowsEachStandardClassWithTheClassLibrarysBitmap) {
    PaletteView& palette = window->Palette();
    ASSERT_GE(palette.count(), 1);
    EXPECT_EQ(palette.tabText(0).toStdString(), vcl::kStandardPalettePage);
    ASSERT_GE(palette.count(), 3);
    EXPECT_EQ(palette.tabText(2).toStdString(), vcl::kDataControlsPalettePage);
    const std::pair<const char*, int> onPages[] = {
        {"TLabel", 0}, {"TButton", 0}, {"TCheckBox", 0}, {"TGroupBox", 0}, {"TPanel", 0}, {"TDBNavigator", 2}};
    for (const auto& [className, page] : onPages) {
        SCOPED_TRACE(className);
        QToolButton& button = Button(className);
        EXPECT_EQ(button.parentWidget(), palette.widget(page));
        const auto grid = designertest::GridPixels(std::string(STANDARD_GRIDS) + "/" + vcl::PaletteBitmapName(className) + ".grid");
        ASSERT_EQ(grid.size(), 28u);
        const QImage icon = button.icon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(icon.size(), QSize(28, 28));
        int differing = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x) differing += icon.pixel(x, y) != grid[y][x];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(DesignerShellTest, AnotherDesignerWindowKeepsTheStandardPageFirstAndOnce) {
    ASSERT_TRUE(window->InstallPackage(OWN_PACKAGE)) << prompts.LastMessage().toStdString();
    ShellPrompts otherPrompts;
    MainWindow other(otherPrompts);
    // The standard page, the data pages, the package's page.
    ASSERT_EQ(other.Palette().count(), 4);
    EXPECT_EQ(other.Palette().tabText(0).toStdString(), vcl::kStandardPalettePage);
    EXPECT_EQ(other.Palette().tabText(1).toStdString(), vcl::kDataAccessPalettePage);
    EXPECT_EQ(other.Palette().tabText(2).toStdString(), vcl::kDataControlsPalettePage);
    EXPECT_EQ(other.Palette().widget(0)->findChildren<QToolButton*>().size(), 5);
    EXPECT_TRUE(window->RemovePackage(OWN_PACKAGE)) << prompts.LastMessage().toStdString();
}

TEST_F(DesignerShellTest, OnDarkButtonsTheBitmapLosesItsWhiteSquareAndItsLinesReadAsInALightPalette) {
    QPalette dark;
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    QPalette light;
    light.setColor(QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::ButtonText, Qt::black);
    for (const char* className : {"TLabel", "TCheckBox", "TGroupBox"}) {
        SCOPED_TRACE(className);
        const auto grid = designertest::GridPixels(std::string(STANDARD_GRIDS) + "/" + vcl::PaletteBitmapName(className) + ".grid");
        QImage bitmap(28, 28, QImage::Format_RGB32);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x) bitmap.setPixel(x, y, grid[y][x]);
        EXPECT_EQ(ForPalette(bitmap, light), bitmap);
        const QImage shown = ForPalette(bitmap, dark);
        int lines = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                if (grid[y][x] == qRgb(255, 255, 255)) {
                    EXPECT_EQ(pixel.alpha(), 0) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(pixel.alpha(), 255);
                EXPECT_GE(Contrast(pixel, dark.color(QPalette::Button)), 3.0) << x << "," << y;
                lines += grid[y][x] == qRgb(0, 0, 0);
            }
        EXPECT_GT(lines, 0);
    }
}

TEST_F(DesignerShellTest, ThePaletteWorksByKeyboardAndEnterOrADoubleClickPlacesAtAFreeSpotInsideTheForm) {
    QToolButton& label = Button("TLabel");
    label.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(label.hasFocus());
    const QImage focused = label.grab().toImage();
    QTest::keyClick(&label, Qt::Key_Right);
    QToolButton& button = Button("TButton");
    EXPECT_TRUE(button.hasFocus());
    EXPECT_NE(label.grab().toImage(), focused) << "the focus frame does not show";
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    QTest::mouseDClick(&Button("TPanel"), Qt::LeftButton);

    vcl::TForm& form = window->Document().Form();
    std::vector<Bounds> placed;
    for (const char* name : {"Button1", "Button2", "Panel1"}) {
        SCOPED_TRACE(name);
        auto* control = dynamic_cast<vcl::TControl*>(form.FindComponent(name));
        ASSERT_NE(control, nullptr);
        const Bounds bounds = BoundsOf(*control);
        EXPECT_LE(bounds.left + bounds.width, form.Width());
        EXPECT_LE(bounds.top + bounds.height, form.Height());
        for (const Bounds& other : placed) EXPECT_FALSE(Overlap(bounds, other));
        placed.push_back(bounds);
    }
    EXPECT_EQ(window->Document().Primary().Name(), "Panel1");
    EXPECT_FALSE(window->Palette().ChosenClass()) << "placing at once leaves no class chosen for a click";
    window->Undo();
    // Undo reads the form anew: the old one is gone.
    EXPECT_EQ(window->Document().Form().FindComponent("Panel1"), nullptr);
}

TEST_F(DesignerShellTest, TheObjectTreeShowsContainersWithTheirChildrenAndSelectsBothWays) {
    DesignDocument& document = window->Document();
    vcl::TComponent& group = document.Place("TGroupBox", 8, 8);
    vcl::TComponent& inside = document.Place("TCheckBox", 20, 20);
    // The parent is set on the control itself, past the document.
    dynamic_cast<vcl::TControl&>(inside).Parent = &dynamic_cast<vcl::TWinControl&>(group);
    document.Place("TButton", 200, 8);  // an edit tells the tree of the new parent too
    ObjectTree& tree = window->Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Form1");
    EXPECT_EQ(root->text(1), "TForm");
    QTreeWidgetItem* groupItem = tree.ItemOf(group);
    ASSERT_NE(groupItem, nullptr);
    EXPECT_EQ(groupItem->parent(), root);
    EXPECT_EQ(groupItem->text(1), "TGroupBox");
    ASSERT_NE(tree.ItemOf(inside), nullptr);
    EXPECT_EQ(tree.ItemOf(inside)->parent(), groupItem);

    // A click on an item selects on the form; a selection made there shows here.
    const QRect itemRect = tree.visualItemRect(tree.ItemOf(inside));
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the tree widget.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, itemRect.center());
    EXPECT_EQ(&document.Primary(), &inside);
    document.Select(&group);
    EXPECT_TRUE(groupItem->isSelected());
    EXPECT_FALSE(tree.ItemOf(inside)->isSelected());

    // Renamed, the item follows; deleted, it goes.
    document.SetProperty(group, *group.FindProperty("Name"), std::string("Order"));
    EXPECT_EQ(tree.ItemOf(group)->text(0), "Order");
    document.Delete(inside);
    // The group is looked up by its new name instead of through the reference from before the
    // deletion. It stays in the tree, now without a child.
    EXPECT_EQ(tree.ItemOf(*document.Form().FindComponent("Order"))->childCount(), 0);
}

TEST_F(DesignerShellTest, TheTabOrderIsSetByClickingInOrderOrByNumberAsOneStepToUndo) {
    DesignDocument& document = window->Document();
    for (int i = 0; i < 3; ++i) document.PlaceAtFreeSpot("TButton");
    document.Select(&document.Form());
    const std::string before = document.Text();
    // The dialog is open when trigger() returns, so the test can drive it step by step without a
    // timer.
    window->TabOrderAction().trigger();
    auto* dialog = window->findChild<TabOrderDialog*>();
    ASSERT_NE(dialog, nullptr);
    QListWidget& list = dialog->List();
    ASSERT_EQ(list.count(), 3);

    QTest::mouseClick(&dialog->ClickInOrder(), Qt::LeftButton);
    ASSERT_TRUE(dialog->ClickInOrder().isChecked());
    auto clickRow = [&](int row) {
        // The row's rectangle is asked for at each click, because the rows change places between
        // clicks.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    };
    clickRow(2);  // Button3 first
    clickRow(2);  // then Button2, which moved down to the last row
    auto names = [&] {
        std::vector<std::string> order;
        for (vcl::TWinControl* control : dialog->Order()) order.push_back(control->Name());
        return order;
    };
    // From Button1, Button2, Button3 the first click on row 2 moves Button3 to the top: Button3,
    // Button1, Button2. The second click on row 2 hits Button2, which takes the next place, 1.
    EXPECT_EQ(names(), (std::vector<std::string>{"Button3", "Button2", "Button1"}));

    // A number moves the current one there.
    list.setCurrentRow(2);
    dialog->Number().setFocus();
    // Selects the number shown, so that the 0 replaces it instead of being added to its digits.
    // The order changes on typing alone; no Return follows.
    QTest::keyClick(&dialog->Number(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&dialog->Number(), "0");
    EXPECT_EQ(names(), (std::vector<std::string>{"Button1", "Button3", "Button2"}));

    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(Control("Button1").TabOrder(), 0);
    EXPECT_EQ(Control("Button3").TabOrder(), 1);
    EXPECT_EQ(Control("Button2").TabOrder(), 2);
    // OK wrote three tab orders, yet one Undo must bring back the form's text from before the
    // dialog.
    window->Undo();
    EXPECT_EQ(document.Text(), before);
}

TEST_F(DesignerShellTest, SaveAsByItsKeysStartsWithTheFormsNameAndAddsTheSuffix) {
    const std::string bare = TempPath("order2");
    // Both names are listed for removal, so a file is cleaned up whether or not the suffix was
    // added.
    files.push_back(bare + ".qfm");
    prompts.savePath = QString::fromStdString(bare);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts.suggestedPath.toStdString(), "Form1.qfm");
    EXPECT_EQ(window->Document().Path(), bare + ".qfm");
    EXPECT_TRUE(std::filesystem::exists(bare + ".qfm"));
    // The suffix goes onto the chosen name before writing, so no second file is left under the
    // bare name.
    EXPECT_FALSE(std::filesystem::exists(bare));

    // Named once, Save As starts with the file's own path.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts.suggestedPath.toStdString(), bare + ".qfm");
}

TEST_F(DesignerShellTest, TheRunWindowOpensOverTheDesignerOnTheScreenAndEscapeClosesIt) {
    const std::string placed = window->Document().PlaceAtFreeSpot("TCheckBox").Name();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << "the designer is larger than the screen";
    ASSERT_TRUE(window->Run());
    QWidget& running = window->Running()->Window();
    QApplication::processEvents();
    // The running form starts with the focus on its first control.
    vcl::TWinControl* focused = window->Running()->Form().ActiveControl();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Name(), placed);
    auto text = [](QRect r) { return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height()); };
    EXPECT_TRUE(screen.contains(running.frameGeometry())) << text(running.frameGeometry()) << " on " << text(screen);
    EXPECT_TRUE(window->frameGeometry().contains(running.frameGeometry().center()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &running, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window->Running(), nullptr);
}

// The run window closes on its form's modal result, as show ends on it:
// Enter on the default button, Escape on the cancel button, a click.
TEST_F(DesignerShellTest, TheRunWindowClosesOnItsFormsModalResult) {
    // Set as the inspector sets them, so the form's text has them.
    auto button = [this](const char* caption, bool isDefault, bool isCancel, vcl::TModalResult result) {
        vcl::TComponent& placed = window->Document().PlaceAtFreeSpot("TButton");
        const std::pair<std::string_view, vcl::PropertyValue> values[] = {
            {"Caption", std::string(caption)},
            {"Default", isDefault},
            {"Cancel", isCancel},
            {"ModalResult", static_cast<std::int64_t>(result)},
        };
        for (const auto& [name, value] : values)
            for (const vcl::PropertyInfo* property : placed.PublishedProperties())
                if (property->Name() == name) {
                    EXPECT_EQ(window->Document().SetProperty(placed, *property, value), std::nullopt) << name;
                }
        return placed.Name();
    };
    const std::string ok = button("&OK", true, false, vcl::mrOk);
    const std::string cancel = button("Cancel", false, true, vcl::mrCancel);
    struct Case {
        const char* what;
        std::function<void(RunWindow&)> act;
    };
    auto click = [](RunWindow& running, const std::string& name) {
        auto* control = dynamic_cast<vcl::TControl*>(running.Form().FindComponent(name));
        ASSERT_NE(control, nullptr) << name;
        QWidget& widget = running.Window().View().PeerOf(*control)->Widget();
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, vclqt::playback::ClickPointOf(widget));
    };
    auto keysOf = [](RunWindow& running) {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : &running.Window();
    };
    const Case cases[] = {
        {"Enter", [&](RunWindow& running) { QTest::keyClick(keysOf(running), Qt::Key_Return); }},
        {"Escape", [&](RunWindow& running) { QTest::keyClick(keysOf(running), Qt::Key_Escape); }},
        {"a click on Cancel",
         [&](RunWindow& running) { click(running, cancel); }},
        {"a click on OK",
         [&](RunWindow& running) { click(running, ok); }},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(window->Run()) << test.what;
        QApplication::processEvents();
        test.act(*window->Running());
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->Running() == nullptr; }, 1000))
            << test.what << (window->Running() ? window->Running()->Trace() : "");
    }
}

// A screen reader hears a palette entry by its class in words; its tooltip
// keeps the class's name.
TEST_F(DesignerShellTest, APaletteEntryIsHeardByItsClassInWords) {
    struct Case {
        const char* className;
        const char* heard;
    };
    for (const Case& test : {Case{"TButton", "Button"}, Case{"TGroupBox", "Group box"},
                             Case{"TCheckBox", "Check box"}}) {
        QToolButton& button = Button(test.className);
        EXPECT_EQ(button.accessibleName().toStdString(), test.heard);
        EXPECT_EQ(button.toolTip().toStdString(), test.className);
    }
}

TEST_F(DesignerShellTest, APackageThatFailsToLoadIsToldInAMessageAndInTheStatusBar) {
    EXPECT_FALSE(window->InstallPackage("/no/such/package.so"));
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_NE(prompts.told[0].find("/no/such/package.so"), std::string::npos) << prompts.told[0];
    // The status bar carries the same words as the message, so the reason can still be read after
    // the message has been closed.
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), prompts.told[0]);
}

// Placing, moving, sizing, saving and running with the keys alone.
TEST_F(DesignerShellTest, AControlIsPlacedMovedSizedSavedAndRunWithoutAMouse) {
    const std::string saved = TempPath("keyboard") + ".qfm";
    files.push_back(saved);
    prompts.savePath = QString::fromStdString(saved);
    // Asked anew for each key, so that the keys follow the focus as a user's would. Keeping the
    // first widget would hide a focus that did not move.
    auto focused = [] { return QApplication::focusWidget(); };
    QToolButton& checkBox = Button("TCheckBox");
    // A shortcut reaches the palette's buttons; the arrows go along the page.
    window->activateWindow();
    window->Surface().Overlay().setFocus();
    QTest::keyClick(focused(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(focused(), &Button("TLabel")) << "the shortcut does not reach the palette";
    // The bound of 10 ends the loop when the arrows do not reach the check box; the check after it
    // then reports the failure.
    for (int i = 0; i < 10 && focused() != &checkBox; ++i) QTest::keyClick(focused(), Qt::Key_Right);
    ASSERT_EQ(focused(), &checkBox);
    QTest::keyClick(focused(), Qt::Key_Return);
    auto* placed = dynamic_cast<vcl::TControl*>(window->Document().Form().FindComponent("CheckBox1"));
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(focused(), &window->Surface().Overlay()) << "the keys do not go on to the form";
    const Bounds before = BoundsOf(*placed);
    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key_Down, Qt::ShiftModifier);
    const Bounds after = BoundsOf(*placed);
    // Only the direction is checked: without Alt the steps follow the grid, whose size does not
    // matter here.
    EXPECT_GT(after.left, before.left);
    EXPECT_GT(after.height, before.height);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->Document().Path(), saved);
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_NE(window->Running(), nullptr);
    QTest::keyClick(&window->Running()->Window(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window->Running(), nullptr);
}

// One answer to the question about foreign contents. The answer is also the expected result of
// opening, and the text becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct ForeignFormCase {
    const char* what;
    bool accept;
};

class ForeignForms : public DesignerShellTest, public ::testing::WithParamInterface<ForeignFormCase> {};

TEST_P(ForeignForms, WhatThisGenerationLacksIsShownFirstAndTheFormOpensWithoutItOnlyWhenAccepted) {
    const ForeignFormCase& c = GetParam();
    const std::string form = TempPath("foreign") + ".qfm";
    files.push_back(form);
    std::ofstream(form) << "object Order: TForm\n  Glow = 3\n  object OK: TButton\n    Shimmer = True\n"
                           "    Caption = 'OK'\n  end\nend\n";
    prompts.openLeavingOut = c.accept;
    EXPECT_EQ(window->OpenForm(QString::fromStdString(form)), c.accept) << c.what;
    EXPECT_EQ(prompts.askedLeavingOut, 1);
    EXPECT_NE(prompts.lostShown.indexOf("Order (TForm): Glow, line 2"), -1) << prompts.lostShown.toStdString();
    EXPECT_NE(prompts.lostShown.indexOf("OK (TButton): Shimmer, line 4"), -1) << prompts.lostShown.toStdString();
    // When refused, the form open before stays and has no OK; when accepted, the button is there
    // without its unknown property.
    EXPECT_EQ(window->Document().Form().FindComponent("OK") != nullptr, c.accept);
    // An accepted form counts as changed from the start, because saving it would write less than
    // the file holds now.
    EXPECT_EQ(window->Document().Modified(), c.accept) << "the form lost what its file holds";
    EXPECT_TRUE(window->windowTitle().contains(QString("generation %1").arg(VCL_GENERATION)));
    EXPECT_FALSE(window->statusBar()->currentMessage().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ForeignForms,
                         ::testing::Values(ForeignFormCase{"accepted", true}, ForeignFormCase{"refused", false}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(DesignerShellTest, TheCurrentExampleOpensAsItIsInItsOwnGenerationAndWithoutItsColoursInTheLegacyOne) {
    ASSERT_TRUE(window->InstallPackage(OWN_PACKAGE)) << prompts.LastMessage().toStdString();
    // Set for both generations. In generation 4 it has no effect, as the count of questions stays
    // 0; in the other one it lets the form open without what that generation lacks.
    prompts.openLeavingOut = true;
    ASSERT_TRUE(window->OpenForm(CURRENT_EXAMPLE_FORM)) << prompts.LastMessage().toStdString();
    if (VCL_GENERATION == 4) {
        EXPECT_EQ(prompts.askedLeavingOut, 0);
        EXPECT_FALSE(window->Document().Modified());
    } else {
        EXPECT_EQ(prompts.askedLeavingOut, 1);
        EXPECT_NE(prompts.lostShown.indexOf("ChangeDisabledColor"), -1) << prompts.lostShown.toStdString();
        EXPECT_TRUE(window->Document().Modified());
    }
    EXPECT_NE(window->Document().Form().FindComponent("Quantity"), nullptr);
}

}  // namespace
