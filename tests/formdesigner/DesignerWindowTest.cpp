// The designer's window driven as a user drives it, with real input events
// on the offscreen platform: the palette, placing a control, the inspector,
// saving and opening, running the form, and what a screenshot shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QContextMenuEvent>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

#include "quelt/hostshared/FormFiles.h"
#include "DesignerWindowFixture.h"
#include "PaletteGrids.h"
#include "MainWindow.h"
#include "PropertyEditing.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/packages/Palette.h"
#include "vclqt/ControlPeer.h"
#include "vclqt/playback/InputEvents.h"

namespace {
using namespace formdesigner;
using namespace designertest;


TEST_F(DesignerWindowTest, ThePackagesPalettePageShowsItsClassWithThePackagesBitmap) {
    Install();
    PaletteView& palette = window->Palette();
    ASSERT_EQ(palette.count(), 4);
    EXPECT_EQ(palette.tabText(0).toStdString(), "Standard");
    EXPECT_EQ(palette.tabText(1).toStdString(), "Data Access");
    EXPECT_EQ(palette.tabText(2).toStdString(), "Data Controls");
    EXPECT_EQ(palette.tabText(3).toStdString(), "Quelt");
    EXPECT_EQ(palette.currentIndex(), 3) << "the package just installed shows its page";
    const auto buttons = palette.widget(3)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->toolTip().toStdString(), kControlClass);

    const auto grid = GridPixels(PALETTE_GRID);
    ASSERT_EQ(grid.size(), 28u);
    const QImage icon = buttons[0]->icon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(icon.size(), QSize(28, 28));
    int differing = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x) differing += icon.pixel(x, y) != grid[y][x];
    EXPECT_EQ(differing, 0);
}

TEST_F(DesignerWindowTest, TheOtherGenerationsPackageIsRefusedByNameAndThePaletteKeepsOnlyTheClassLibrarysPages) {
    EXPECT_FALSE(window->InstallPackage(OTHER_PACKAGE));
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_NE(prompts.told[0].find(OTHER_PACKAGE), std::string::npos) << prompts.told[0];
    EXPECT_NE(prompts.told[0].find("runtime package"), std::string::npos) << prompts.told[0];
    ASSERT_EQ(window->Palette().count(), 3);
    EXPECT_EQ(window->Palette().tabText(0).toStdString(), "Standard");
    EXPECT_EQ(window->Palette().tabText(1).toStdString(), "Data Access");
    EXPECT_EQ(window->Palette().tabText(2).toStdString(), "Data Controls");
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries())
        EXPECT_TRUE(entry.page == "Standard" || entry.page == "Data Access" || entry.page == "Data Controls")
            << entry.className;
}

// The file written through the inspector is compared with one made from a form that was set up in
// code. The two ways must agree to the byte. Then the file is read back and the inspector must
// show the same values.
TEST_F(DesignerWindowTest, PropertiesSetInTheInspectorAreSavedExactlyAndShowAgainOnOpening) {
    Install();
    vcl::TComponent& placed = PlaceAt({40, 50});
    EXPECT_TRUE(placed.ComponentState().Contains(vcl::csDesigning));
    // The inspector edits the selection, so the placed control has to be the primary one before
    // values are entered.
    EXPECT_EQ(&window->Document().Primary(), &placed);
    Choose("DataType", "dtReal");
    Enter("Max", "10");
    Choose("CheckMax", "True");
    EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(path)));
    ASSERT_FALSE(window->Recent().Paths().isEmpty());
    // Recent files are kept by absolute path, so the expected path is made absolute too.
    EXPECT_EQ(window->Recent().Paths().front().toStdString(), std::filesystem::absolute(path).string());

    // The same control made and set in code, on a form of the same name.
    std::string expected;
    {
        // A null owner leaves the form to the unique_ptr. The control is created with the form as
        // its owner and goes with it.
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        form->Name = window->Document().Form().Name();
        form->Width = window->Document().Form().Width();
        form->Height = window->Document().Form().Height();
        vcl::TComponent* control = vcl::CreateComponent(kControlClass, form.get());
        control->Name = kPlacedName;
        // Sets through the published property, the same interface the inspector works on, with the
        // value in the type that the property takes.
        auto set = [&](const char* name, vcl::PropertyValue value) { control->FindProperty(name)->Set(*control, value); };
        set("Left", std::int64_t{40});
        set("Top", std::int64_t{50});
        set("Width", placed.FindProperty("Width")->Get(placed));
        set("Height", placed.FindProperty("Height")->Get(placed));
        // An enumerated value is set by its position. The position is looked up from the name, so
        // the test does not depend on the order in which the members are declared.
        const auto dataType = control->FindProperty("DataType")->EnumNames();
        set("DataType", std::int64_t{std::find(dataType.begin(), dataType.end(), std::string("dtReal")) - dataType.begin()});
        set("Max", vcl::Extended{10});
        set("CheckMax", true);
        expected = hostshared::FormFileText(*form);
    }
    const std::string saved = vcl::ReadTextFile(path, 1 << 20);
    // Equality of the whole text catches an extra line or another order as well as a wrong value.
    EXPECT_EQ(saved, expected);
    // These lines are spelled out because the comparison above would pass if both files were wrong
    // in the same way. The real number is written "10.0", though it was entered as "10".
    for (const char* line : {"Left = 40", "Top = 50", "DataType = dtReal", "Max = 10.0", "CheckMax = True"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;

    // Clears the form so that the values shown later can only come from the file. The prompts
    // answer Cancel to unsaved changes, so this succeeds only if saving left none.
    ASSERT_TRUE(window->NewForm());
    EXPECT_EQ(window->Document().Form().Components().size(), 0u);
    ASSERT_TRUE(window->OpenForm(QString::fromStdString(path)));
    // The point is 5 pixels inside the control's corner at 40, 50, so the click selects the
    // control that was read from the file.
    QTest::mouseClick(&window->Surface().Overlay(), Qt::LeftButton, {}, {45, 55});
    ASSERT_EQ(window->Document().Primary().Name(), kPlacedName);
    EXPECT_EQ(Shown("DataType"), "dtReal");
    EXPECT_EQ(Shown("Max"), "10");
    EXPECT_EQ(Shown("CheckMax"), "True");
    EXPECT_EQ(Shown("Left"), "40");
}

// One property can change others, and the inspector must show that without being asked again. When
// the control refuses a value, its own message has to reach the user and the old value has to come
// back.
TEST_F(DesignerWindowTest, CoupledValuesShowAtOnceAndARefusedMinShowsTheControlsMessage) {
    Install();
    vcl::TComponent& placed = PlaceAt({20, 20});
    Choose("DataType", "dtBoolean");
    EXPECT_EQ(Shown("Style"), "csDropDownList");
    EXPECT_EQ(std::get<vcl::StringList>(placed.FindProperty("Items")->Get(placed)),
              (std::vector<std::string>{"False", "True"}));
    // The button shows how many items there are, here False and True.
    EXPECT_NE(Shown("Items").find("2"), std::string::npos) << Shown("Items");
    // The peer on the form shows the new style too.
    vclqt::ControlPeer* peer = window->Surface().Peers().PeerOf(*dynamic_cast<vcl::TControl*>(&placed));
    ASSERT_NE(peer, nullptr);
    // A csDropDownList takes no typing, so its widget has no line to edit.
    EXPECT_EQ(peer->EditLine(), nullptr);

    Choose("DataType", "dtInteger");
    Enter("Max", "10");
    const std::string oldMin = Shown("Min");
    // The expected words are taken from the control itself: with Max at 10, setting Min to 20
    // raises an exception. The inspector's message can then be compared without repeating the text
    // here.
    std::string controlsMessage;
    {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        vcl::TComponent* control = vcl::CreateComponent(kControlClass, form.get());
        control->FindProperty("Max")->Set(*control, vcl::Extended{10});
        try {
            control->FindProperty("Min")->Set(*control, vcl::Extended{20});
        } catch (const vcl::Exception& raised) {
            controlsMessage = raised.Message();
        }
    }
    // Makes sure the control did refuse, since an empty text would make the comparison below
    // meaningless.
    ASSERT_FALSE(controlsMessage.empty());
    Enter("Min", "20");
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_EQ(prompts.told.back(), controlsMessage);
    // The refused 20 is gone from the editor, and the limit it broke is unchanged.
    EXPECT_EQ(Shown("Min"), oldMin);
    EXPECT_EQ(Shown("Max"), "10");
}

// On the design surface the control is only a picture of itself: the overlay in front takes the
// mouse and the keys, and neither the widget nor its edit line can get the focus.
TEST_F(DesignerWindowTest, ADesignedControlTakesNoInputAndTheOverlayCoversIt) {
    Install();
    auto& placed = dynamic_cast<vcl::TCustomComboBox&>(PlaceAt({10, 10}));
    const std::string text = placed.GetText();
    vclqt::ControlPeer* peer = window->Surface().Peers().PeerOf(placed);
    ASSERT_NE(peer, nullptr);
    SelectionOverlay& overlay = window->Surface().Overlay();
    EXPECT_TRUE(overlay.geometry().contains(peer->Widget().geometry()));
    EXPECT_EQ(peer->Widget().focusPolicy(), Qt::NoFocus);
    // A combo box holds an inner edit line with a focus policy of its own, so switching off the
    // outer widget alone would still let a user type.
    ASSERT_NE(peer->EditLine(), nullptr);
    EXPECT_EQ(peer->EditLine()->focusPolicy(), Qt::NoFocus);
    // A click on the control selects it; what is typed then never reaches it.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, {15, 15});
    EXPECT_EQ(&window->Document().Primary(), &placed);
    // Keys go first to the overlay and then to whatever holds the focus after the click, so text
    // is caught even if the focus went somewhere unexpected.
    QTest::keyClicks(&overlay, "12");
    QTest::keyClicks(QApplication::focusWidget(), "34");
    EXPECT_EQ(placed.GetText(), text);
    EXPECT_EQ(peer->EditLine()->text().toStdString(), text);
    // The click and the digits must not have moved the control either.
    EXPECT_EQ(BoundsOf(placed).left, 10);
}

TEST_F(DesignerWindowTest, ItemsAreEditedOneALineInTheirDialog) {
    Install();
    vcl::TComponent& placed = PlaceAt({10, 10});
    auto* button = dynamic_cast<QToolButton*>(Editor("Items"));
    ASSERT_NE(button, nullptr);
    // An ASSERT that fails inside the lambda only leaves the lambda, so this flag tells the test
    // itself whether the dialog was gone through to its end.
    bool answered = false;
    // The dialog is modal: the user's part is played once it is up.
    QTimer::singleShot(0, [&] {
        // Runs inside the dialog's own event loop, where the dialog is the active modal widget.
        // The click that opens it does not return until OK has closed it.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* lines = dialog->findChild<QPlainTextEdit*>();
        ASSERT_NE(lines, nullptr);
        lines->setFocus();
        QTest::keyClicks(lines, "red");
        QTest::keyClick(lines, Qt::Key_Return);
        // The comma, the space and the quotes show that a line is taken as one item just as typed,
        // without splitting or quoting.
        QTest::keyClicks(lines, "green, \"light\"");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        answered = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::get<vcl::StringList>(placed.FindProperty("Items")->Get(placed)),
              (std::vector<std::string>{"red", "green, \"light\""}));
    EXPECT_NE(Shown("Items").find("2"), std::string::npos) << Shown("Items");
    window->Undo();
    // The control is looked up again after Undo and not through the reference from before it.
    auto* again = window->Document().Form().FindComponent(kPlacedName);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(std::get<vcl::StringList>(again->FindProperty("Items")->Get(*again)).empty());
}

// A refused name has to leave both the component and the editor as they were, with one message
// each time. Colours can be chosen by name or typed as a number, and the control on the form has
// to follow.
TEST_F(DesignerWindowTest, NamesAreCheckedAndColoursTakeNamesAndCustomValues) {
    Install();
    vcl::TComponent& first = PlaceAt({10, 10});
    window->Document().Select(nullptr);
    PlaceAt({10, 40});  // QueltDataEntry1 again: the first is renamed below
    // PlaceAt returns the component called QueltDataEntry1, which is still the first one. The new
    // control is the selected one, so it is taken from the selection.
    vcl::TComponent& second = window->Document().Primary();
    ASSERT_NE(&first, &second);
    Enter("Name", "Qty");
    EXPECT_EQ(second.Name(), "Qty");
    // The first control keeps its name, which makes that name a taken one in the list below.
    ASSERT_EQ(first.Name(), kPlacedName);
    // A leading digit, an empty name, a name in use, the same name in small letters, and the name
    // of the form itself. The fourth shows that names are compared without regard to case.
    for (const char* refused : {"2x", "", kPlacedName, "queltdataentry1", "Form1"}) {
        // Emptied before each try, so that exactly one message can be expected for it.
        prompts.told.clear();
        Enter("Name", refused);
        EXPECT_EQ(second.Name(), "Qty") << refused;
        EXPECT_EQ(Shown("Name"), "Qty") << refused;
        EXPECT_EQ(prompts.told.size(), 1u) << refused;
    }

    // The colour's editor is a widget with a combo box inside it, so the box is searched for
    // within the editor.
    auto* colour = Editor("Color")->findChild<QComboBox*>();
    ASSERT_NE(colour, nullptr);
    vclqt::playback::ActivateInPopup(*colour, colour->findText("clSilver"));
    EXPECT_EQ(std::get<std::int64_t>(second.FindProperty("Color")->Get(second)), vcl::clSilver);
    colour->lineEdit()->setFocus();
    // The text of the colour chosen before is selected first, so that the number replaces it.
    QTest::keyClick(colour->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(colour->lineEdit(), "0x00123456");
    QTest::keyClick(colour->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(std::get<std::int64_t>(second.FindProperty("Color")->Get(second)), 0x00123456);
    // The peer on the form shows it as its background: blue 0x12, green 0x34, red 0x56.
    vclqt::ControlPeer* peer = window->Surface().Peers().PeerOf(*dynamic_cast<vcl::TControl*>(&second));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->EditLine()->palette().color(QPalette::Base), QColor(0x56, 0x34, 0x12));
}

// Several kinds of edit follow one another, each a step of its own, and are then undone one by
// one. The expected positions build on the steps before, so a step added in between changes the
// numbers after it.
TEST_F(DesignerWindowTest, MovingResizingDeletingAndUndoingThemWithTheKeysAndTheMouse) {
    Install();
    // The control is looked up at each call, because deleting and undoing take it away and bring
    // it back. No value means that it is not on the form.
    auto bounds = [&] {
        auto* control = dynamic_cast<vcl::TControl*>(window->Document().Form().FindComponent(kPlacedName));
        return control ? std::optional<Bounds>(BoundsOf(*control)) : std::nullopt;
    };
    PlaceAt({30, 30});
    const Bounds placed = *bounds();
    // Alt held: by the pixel, free of the grid.
    SelectionOverlay& overlay = window->Surface().Overlay();
    QTest::keyClick(&overlay, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(&overlay, Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
    // The arrow alone moved the control from 30 to 31. With Shift the arrow sized it instead, so
    // the height grew by one and the top stayed.
    EXPECT_EQ(*bounds(), (Bounds{31, 30, placed.width, placed.height + 1}));
    EXPECT_EQ(Shown("Left"), "31");

    QTest::mousePress(&overlay, Qt::LeftButton, Qt::AltModifier, {40, 35});
    QTest::mouseMove(&overlay, {60, 45});
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::AltModifier, {60, 45});
    // The drag went from 40, 35 to 60, 45, that is by 20 and 10, so the corner goes from 31, 30 to
    // 51, 40.
    EXPECT_EQ(bounds()->left, 51);
    EXPECT_EQ(bounds()->top, 40);
    // The handle's place is worked out from the bounds after the drag, as the handles follow the
    // control.
    const QRect corner = HandleRect(*bounds(), 4);
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::AltModifier, corner.center());
    QTest::mouseMove(&overlay, corner.center() + QPoint(10, 5));
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::AltModifier, corner.center() + QPoint(10, 5));
    EXPECT_EQ(bounds()->width, placed.width + 10);

    QTest::keyClick(&overlay, Qt::Key_Delete);
    EXPECT_FALSE(bounds());
    window->Undo();
    ASSERT_TRUE(bounds());
    // Undoing the deletion brings the control back with its last size, not the one it was placed
    // with.
    EXPECT_EQ(bounds()->width, placed.width + 10);
    // Four edits lie between placing and deleting: the move by key, the sizing by key, the drag,
    // and the pull on the handle. A drag is one step, however many mouse moves it had.
    for (int i = 0; i < 4; ++i) window->Undo();
    EXPECT_EQ(*bounds(), placed);
    // The fifth Undo takes back the placement itself, and Redo repeats only that.
    window->Undo();
    EXPECT_FALSE(bounds());
    window->Redo();
    EXPECT_EQ(*bounds(), placed);
}

// The run works on a form of its own: what is typed there changes the running control and its log,
// while the designed form's text is the same before and after.
TEST_F(DesignerWindowTest, RunModeTakesTheUsersTypingAndLeavesTheDesignedFormAsItWas) {
    Install();
    PlaceAt({10, 10});
    Choose("DataType", "dtInteger");
    // Editors for events are on the second tab, so it is brought to the front before one is used.
    window->Inspector().setCurrentIndex(1);
    Choose("OnChange", "TraceOnChange");
    const std::string designed = window->Document().Text();
    EXPECT_NE(designed.find("OnChange = TraceOnChange"), std::string::npos) << designed;
    QTest::keyClick(window.get(), Qt::Key_F9);
    RunWindow* running = window->Running();
    ASSERT_NE(running, nullptr);
    // Found in the running form, not in the document. This control is no longer in the design
    // state, so it reacts to typing.
    auto* control = dynamic_cast<vcl::TControl*>(running->Form().FindComponent(kPlacedName));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->ComponentState().Contains(vcl::csDesigning));
    vclqt::ControlPeer* peer = running->Window().View().PeerOf(*control);
    ASSERT_NE(peer, nullptr);
    ASSERT_NE(peer->EditLine(), nullptr);
    QTest::keyClick(peer->EditLine(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(peer->EditLine(), "12a");
    // With dtInteger the letter is not taken: "12a" leaves "12", in the edit line and in the
    // control alike.
    EXPECT_EQ(peer->EditLine()->text().toStdString(), "12");
    EXPECT_EQ(control->GetText(), "12");
    // The event log shows the run's events as the host program traces them,
    // each event's lines once the event is done.
    QApplication::processEvents();
    const std::string log = running->Window().Log().PlainText().toStdString();
    EXPECT_NE(log.find(std::string(kPlacedName) + ".OnChange"), std::string::npos) << log;
    EXPECT_NE(log.find("beep"), std::string::npos) << log;
    // The log view has the same lines as the trace and lacks only the line end after the last one.
    EXPECT_EQ(log + "\n", running->Trace());

    running->Window().close();
    QApplication::processEvents();
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(window->Document().Text(), designed);
}

// First the user's Cancel keeps the form, then a file that cannot be read does. In the second case
// the answer is Discard, so it is the failed reading alone that must leave the open form in place.
TEST_F(DesignerWindowTest, UnsavedChangesAreAskedAboutAndAFormThatFailsOpensNothing) {
    Install();
    PlaceAt({10, 10});
    prompts.unsavedAnswer = UnsavedChoice::Cancel;
    EXPECT_FALSE(window->NewForm());
    EXPECT_EQ(prompts.askedUnsaved, 1);
    EXPECT_NE(window->Document().Form().FindComponent(kPlacedName), nullptr);

    vcl::WriteFileReplacing(path, "object F: TForm\n  object A: TQueltDataEntry\n    Left = x\n  end\nend\n");
    prompts.unsavedAnswer = UnsavedChoice::Discard;
    const std::string before = window->Document().Text();
    EXPECT_FALSE(window->OpenForm(QString::fromStdString(path)));
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_NE(prompts.told.back().find(path), std::string::npos) << prompts.told.back();
    EXPECT_NE(prompts.told.back().find("3"), std::string::npos) << prompts.told.back();
    // The new form has to be read completely before the old one is let go; otherwise a bad file
    // would cost the user the open form.
    EXPECT_EQ(window->Document().Text(), before);
}

TEST_F(DesignerWindowTest, ThePackageGoesOnlyWhenTheFormHoldsNoneOfItsControls) {
    Install();
    vcl::TComponent& placed = PlaceAt({10, 10});
    EXPECT_FALSE(window->RemovePackage(OWN_PACKAGE));
    EXPECT_NE(prompts.LastMessage().toStdString().find(kPlacedName), std::string::npos);
    EXPECT_EQ(window->Palette().count(), 4);
    window->Document().Select(&placed);
    QTest::keyClick(&window->Surface().Overlay(), Qt::Key_Delete);
    EXPECT_TRUE(window->RemovePackage(OWN_PACKAGE));
    EXPECT_EQ(window->Palette().count(), 3) << "the class library's pages stay";
    EXPECT_FALSE(vcl::IsClassRegistered(kControlClass));
}

// The star depends on whether the form differs from the saved one, not on whether something was
// edited. Undoing back to the saved state therefore takes it away again.
TEST_F(DesignerWindowTest, TheTitleNamesTheFileOrTheFormWithAStarOnlyWhileTheFormDiffersFromTheSavedOne) {
    Install();
    // Some steps leave a changed form, such as opening the example after the renaming. They would
    // stop at the question if the answer were Cancel.
    prompts.unsavedAnswer = UnsavedChoice::Discard;
    const QString saved = QString::fromStdString(path);
    const QString file = QFileInfo(saved).fileName();
    const QString example = QFileInfo(EXAMPLE_FORM).fileName();
    const QString designer = QString(" - Form designer, generation %1").arg(VCL_GENERATION);
    SelectionOverlay& overlay = window->Surface().Overlay();
    // One action with the title and the state of the Undo command expected after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString title;
        bool undoable;  // the Edit menu's Undo command
    };
    // The steps run in this order on one window, each from the state the last one left. Saving
    // clears the star but keeps the undo steps, so Undo stays enabled; a new or opened form starts
    // without them.
    const Step steps[] = {
        {"start", [] {}, "Form1" + designer, false},
        {"place", [&] { PlaceAt({20, 20}); }, "Form1*" + designer, true},
        {"save as", [&] { ASSERT_TRUE(window->SaveAs(saved)); }, file + designer, true},
        {"move with a key", [&] { QTest::keyClick(&overlay, Qt::Key_Right); }, file + "*" + designer, true},
        {"undo back to the saved state", [&] { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); },
         file + designer, true},
        {"redo", [&] { window->Redo(); }, file + "*" + designer, true},
        {"save", [&] { ASSERT_TRUE(window->Save()); }, file + designer, true},
        {"new", [&] { ASSERT_TRUE(window->NewForm()); }, "Form1" + designer, false},
        {"rename the new form", [&] { Enter("Name", "Invoice"); }, "Invoice*" + designer, true},
        {"open the example", [&] { ASSERT_TRUE(window->OpenForm(EXAMPLE_FORM)); }, example + designer, false},
        {"open the saved form", [&] { ASSERT_TRUE(window->OpenForm(saved)); }, file + designer, false},
        {"undo with nothing to undo", [&] { window->Undo(); }, file + designer, false},
    };
    // The menu's command is found by its text, mnemonic included, so a change of the label has to
    // be made here too.
    QAction* undo = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Undo") undo = action;
    ASSERT_NE(undo, nullptr);
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(window->windowTitle().toStdString(), step.title.toStdString()) << step.what;
        EXPECT_EQ(undo->isEnabled(), step.undoable) << step.what;
    }
    EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();
}

TEST_F(DesignerWindowTest, OneEditBringsEachViewUpToDateOnceAndAViewItDoesNotConcernNotAtAll) {
    // Counts how often the form's surface, the inspector and the title are brought up to date. A
    // second update in one edit would be wasted work and none would leave old values on the
    // screen, so the exact number is checked.
    Install();
    PlaceAt({10, 10});
    window->Document().Select(nullptr);
    PlaceAt({10, 60});  // the second control, selected
    SelectionOverlay& overlay = window->Surface().Overlay();
    const QString saved = QString::fromStdString(path);
    // An action and the number of updates it may cause in each of the three views.
    struct Case {
        const char* what;
        std::function<void()> act;
        int surface;
        int inspector;
        int title;
    };
    // The cases build on each other. The first control starts at 10, 10, the key moves it to 11,
    // 10 and the drag by 20, 10 takes it to 31, 20. The later clicks at 35, 25 therefore hit it,
    // while 300, 250 is bare form. A value that does not read changes no form, but the inspector
    // has to put the old value back.
    const Case cases[] = {
        {"click another control", [&] { QTest::mouseClick(&overlay, Qt::LeftButton, {}, {15, 15}); }, 0, 1, 0},
        {"click it again", [&] { QTest::mouseClick(&overlay, Qt::LeftButton, {}, {15, 15}); }, 0, 0, 0},
        // Alt held, free of the grid: by the pixel.
        {"move it with a key", [&] { QTest::keyClick(&overlay, Qt::Key_Right, Qt::AltModifier); }, 1, 1, 1},
        {"drag it", [&] {
             QTest::mousePress(&overlay, Qt::LeftButton, Qt::AltModifier, {20, 15});
             QTest::mouseMove(&overlay, {40, 25});
             QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::AltModifier, {40, 25});
         }, 1, 1, 1},
        {"enter a value", [&] { Enter("Max", "10"); }, 1, 1, 1},
        {"enter a value that does not read", [&] { Enter("Max", "ten"); }, 0, 1, 0},
        {"choose a value", [&] { Choose("DataType", "dtInteger"); }, 1, 1, 1},
        {"place a control", [&] { PlaceAt({10, 110}); }, 1, 1, 1},
        // The control placed is gone: the one selected before it is again.
        {"undo", [&] { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); }, 1, 1, 1},
        {"click the control the undo selected", [&] { QTest::mouseClick(&overlay, Qt::LeftButton, {}, {35, 25}); },
         0, 0, 0},
        {"select the form", [&] { QTest::mouseClick(&overlay, Qt::LeftButton, {}, {300, 250}); }, 0, 1, 0},
        {"click the control again", [&] { QTest::mouseClick(&overlay, Qt::LeftButton, {}, {35, 25}); }, 0, 1, 0},
        {"delete it with the key", [&] { QTest::keyClick(&overlay, Qt::Key_Delete); }, 1, 1, 1},
        {"save as", [&] { ASSERT_TRUE(window->SaveAs(saved)); }, 0, 0, 1},
        {"save unchanged", [&] { ASSERT_TRUE(window->Save()); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The counters run on from the window's start, so each is read before the action and the
        // difference is compared.
        const int surface = window->Surface().Updates();
        const int inspector = window->Inspector().Updates();
        const int title = window->TitleUpdates();
        c.act();
        EXPECT_EQ(window->Surface().Updates() - surface, c.surface) << c.what;
        EXPECT_EQ(window->Inspector().Updates() - inspector, c.inspector) << c.what;
        EXPECT_EQ(window->TitleUpdates() - title, c.title) << c.what;
    }
    ASSERT_EQ(prompts.told.size(), 1u);  // the value that did not read
    // Two controls at the start, one placed and undone, one deleted: one is left.
    EXPECT_EQ(window->Document().Form().Components().size(), 1u);
}

TEST_F(DesignerWindowTest, AChangeOfOneControlsValuesBringsOnlyItsPeerUpToDateAndTheTreeRebuildsOnlyForNames) {
    Install();
    PlaceAt({10, 10});
    PlaceAt({10, 60});
    PlaceAt({10, 110});  // QueltDataEntry3, selected
    auto& third = dynamic_cast<vcl::TControl&>(*window->Document().Form().FindComponent("QueltDataEntry3"));
    SelectionOverlay& overlay = window->Surface().Overlay();
    constexpr std::uint64_t kAll = 4;  // the three and one placed
    const std::uint64_t kRows =
        window->Inspector().PropertiesTable().rowCount() + window->Inspector().EventsTable().rowCount();
    constexpr std::uint64_t kBoundsRows = std::size(kBoundsProperties);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint64_t peers;
        int builds;
        std::uint64_t rows;  // read afresh by the inspector
    };
    ASSERT_NE(third.Left(), 50);
    const Case cases[] = {
        {"enter its Left", [&] { Enter("Left", "50"); }, 1, 0, kRows},
        // The line commits only a text that differs from the value shown.
        {"enter the same Left", [&] { Enter("Left", "50"); }, 0, 0, 0},
        // Alt held, free of the grid: by the pixel.
        {"move it with a key", [&] { QTest::keyClick(&overlay, Qt::Key_Right, Qt::AltModifier); }, 1, 0, kBoundsRows},
        {"undo the move", [&] { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); }, 1, 0, kBoundsRows},
        {"disable it", [&] { Choose("Enabled", "False"); }, 1, 0, kRows},
        {"rename it", [&] { Enter("Name", "Price"); }, 0, 1, kRows},
        {"place another", [&] { PlaceAt({200, 10}); }, kAll, 1, kRows},
    };
    for (const Case& c : cases) {
        const std::uint64_t peers = window->Surface().Peers().PeersUpdated();
        const int builds = window->Tree().Builds();
        const std::uint64_t rows = window->Inspector().RowsRead();
        c.act();
        EXPECT_EQ(window->Surface().Peers().PeersUpdated() - peers, c.peers) << c.what;
        EXPECT_EQ(window->Tree().Builds() - builds, c.builds) << c.what;
        EXPECT_EQ(window->Inspector().RowsRead() - rows, c.rows) << c.what;
        EXPECT_EQ(window->Surface().Peers().PeerOf(third)->Widget().geometry().left(), third.Left()) << c.what;
    }
    EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();
}

// Looks at the pixels of the whole window, because a view can hold the right values and still be
// covered, cut off or painted wrongly.
TEST_F(DesignerWindowTest, AScreenshotWithTheExampleOpenShowsPaletteFormAndInspector) {
    Install();
    ASSERT_TRUE(window->OpenForm(EXAMPLE_FORM));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The palette's icon where its button sits: the bitmap's red tick.
    QToolButton* button = window->Palette().ButtonOf(kControlClass);
    // The button's place is worked out in the window's coordinates, which are those of the
    // picture.
    const QRect buttonRect(button->mapTo(window.get(), QPoint(0, 0)), button->size());
    const auto grid = GridPixels(PALETTE_GRID);
    // Where the icon sits inside its button is up to the style, so every position where 28 by 28
    // pixels fit is tried until one matches. A button 34 pixels high leaves 7 places from top to
    // bottom. The + 1 is needed because QRect's bottom() and right() are the last pixel inside.
    bool found = false;
    for (int top = buttonRect.top(); top + 28 <= buttonRect.bottom() + 1 && !found; ++top)
        for (int left = buttonRect.left(); left + 28 <= buttonRect.right() + 1 && !found; ++left) {
            int differing = 0;
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 28; ++x) differing += shot.pixel(left + x, top + y) != grid[y][x];
            found = differing == 0;
        }
    EXPECT_TRUE(found) << "the palette bitmap is not on its button in the screenshot";

    // The form: the disabled Note shows its silver, the others their window colour.
    // The boxes sit in the example's group box: each is found by its widget.
    auto widgetOf = [&](const char* name) -> const QWidget& {
        auto* control = dynamic_cast<vcl::TControl*>(window->Document().Form().FindComponent(name));
        return window->Surface().Peers().PeerOf(*control)->Widget();
    };
    auto at = [&](const char* name, QPoint offset) {
        // Offsets are counted from the control's own corner and mapped to the window, so the group
        // box around it needs no sums here.
        return QColor(shot.pixel(widgetOf(name).mapTo(window.get(), offset)));
    };
    EXPECT_EQ(at("Note", {185, 11}), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(at("Quantity", {140, 11}), QColor(Qt::white));

    // A stored form names its events' methods; the Events tab shows them.
    QWidget& overlay = window->Surface().Overlay();
    // The control's widget and the overlay lie in different parents, so the point goes through
    // global coordinates from one to the other.
    const QPoint onQuantity = overlay.mapFromGlobal(widgetOf("Quantity").mapToGlobal(QPoint(20, 11)));
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, onQuantity);
    ASSERT_EQ(window->Document().Primary().Name(), "Quantity");
    EXPECT_EQ(Shown("OnChange"), "TraceOnChange");
    // An event without a handler shows an empty text.
    EXPECT_EQ(Shown("OnExit"), "");
    window->Document().Select(&window->Document().Form());

    // The inspector lists the form's properties, its name first.
    EXPECT_EQ(window->Inspector().PropertiesTable().item(0, 0)->text().toStdString(), "Name");
    EXPECT_EQ(Shown("Name"), "Order");
    const QRect inspector(window->Inspector().mapTo(window.get(), QPoint(0, 0)), window->Inspector().size());
    // The inspector must lie wholly inside the window, so that nothing of it is cut off.
    EXPECT_TRUE(shot.rect().contains(inspector));
}

// The rows of a table the filter leaves, by name.
std::vector<std::string> VisibleNames(const QTableWidget& table) {
    std::vector<std::string> names;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isRowHidden(row)) names.push_back(table.item(row, 0)->text().toStdString());
    return names;
}

// The filter compares without regard to case and finds its text anywhere in a name. It works on
// both tabs at once, whichever is in front.
TEST_F(DesignerWindowTest, TheFilterKeepsTheRowsWhoseNamesHoldItsTextOnBothTabs) {
    Install();
    PlaceAt({10, 10});
    QLineEdit& filter = window->Inspector().Filter();
    struct Case {
        const char* typed;
        std::vector<std::string> properties;
        std::vector<std::string> events;
    };
    // Names are expected in the order of the table's rows. "EXIT" in capitals finds OnExit, and
    // "bounds" finds two names that end in it. An empty list means that the tab shows no row.
    const Case cases[] = {
        {"check", {"CheckMax", "CheckMin"}, {}},
        {"EXIT", {}, {"OnExit"}},
        {"bounds", {}, {"OnExceededBounds", "OnExceedingBounds"}},
    };
    // Counted before anything is typed, to tell later whether the emptied filter brings back the
    // full number of rows.
    const int all = window->Inspector().PropertiesTable().rowCount();
    for (const Case& c : cases) {
        filter.setFocus();
        // Selects the text of the case before, so that the next one replaces it.
        QTest::keyClick(&filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&filter, c.typed);
        EXPECT_EQ(VisibleNames(window->Inspector().PropertiesTable()), c.properties) << c.typed;
        EXPECT_EQ(VisibleNames(window->Inspector().EventsTable()), c.events) << c.typed;
    }
    // The filter holds for the next selection too, and emptied shows everything.
    window->Document().Select(&window->Document().Form());
    // "bounds" is still in the filter from the last case, and no property of the form holds it. If
    // the new selection had cleared the filter, rows would show here.
    EXPECT_TRUE(VisibleNames(window->Inspector().PropertiesTable()).empty());
    window->Document().Select(window->Document().Form().FindComponent(kPlacedName));
    QTest::keyClick(&filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&filter, Qt::Key_Backspace);
    EXPECT_EQ(static_cast<int>(VisibleNames(window->Inspector().PropertiesTable()).size()), all);
}

TEST_F(DesignerWindowTest, AChangedValueIsBoldAndItsRowsMenuResetsItInOneStepToUndo) {
    Install();
    PlaceAt({10, 10});
    QTableWidget& table = window->Inspector().PropertiesTable();
    // Rows are found by the name in their first column, so the test does not depend on the order
    // of the properties. -1 means there is no such row.
    auto rowOf = [&](const char* name) {
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.item(row, 0)->text() == name) return row;
        return -1;
    };
    const int row = rowOf("CheckMax");
    ASSERT_GE(row, 0);
    EXPECT_FALSE(table.item(row, 0)->font().bold());
    Choose("CheckMax", "True");
    EXPECT_TRUE(table.item(row, 0)->font().bold());
    // The value's editor is bold along with the name.
    EXPECT_TRUE(Editor("CheckMax")->font().bold());
    EXPECT_FALSE(table.item(rowOf("Left"), 0)->font().bold());  // no declared default

    // A right click on the row's name opens its menu; its first item resets.
    auto openMenu = [&](int at) {
        // The event carries the point twice, in the viewport's coordinates to find the row and in
        // global ones to place the menu.
        const QPoint point = table.visualItemRect(table.item(at, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table.viewport()->mapToGlobal(point));
        QApplication::sendEvent(table.viewport(), &event);
        QMenu* menu = window->Inspector().RowMenu();
        // The lambda returns a value, so this can only be an EXPECT; the caller has the ASSERT
        // that stops the test.
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    QMenu* menu = openMenu(row);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* reset = menu->actions().front();
    EXPECT_TRUE(reset->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reset).center());
    QApplication::processEvents();
    EXPECT_EQ(Shown("CheckMax"), "False");
    EXPECT_FALSE(table.item(row, 0)->font().bold());
    // A value at its default is not written, so after the reset the property's name is gone from
    // the text.
    EXPECT_EQ(window->Document().Text().find("CheckMax"), std::string::npos);

    // A value at its default offers no reset.
    menu = openMenu(row);
    // The menu still opens for a row at its default, with its entry disabled.
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    menu->close();
    QApplication::processEvents();
    ASSERT_TRUE(window->Document().CanUndo());
    // The menu was a window of its own. The shortcut below works only in the active window, so the
    // designer is made active and waited for.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // One Undo brings back the chosen value, so the reset was a single step.
    EXPECT_EQ(Shown("CheckMax"), "True");
    EXPECT_TRUE(table.item(row, 0)->font().bold());
}

// A changed value makes its name bold, and bold text is wider. The column must have room for that
// beforehand, or a name would be cut off as soon as its value changes.
TEST_F(DesignerWindowTest, TheNameColumnsFitTheLongestNameInBold) {
    Install();
    PlaceAt({10, 10});
    // Every value changed that has a default: every name bold.
    for (QTableWidget* table : {&window->Inspector().PropertiesTable(), &window->Inspector().EventsTable()}) {
        int longest = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            QFont bold = table->item(row, 0)->font();
            bold.setBold(true);
            // Measures each name in bold whatever its font is now; the widest one sets the least
            // width the column may have.
            longest = std::max(longest, QFontMetrics(bold).horizontalAdvance(table->item(row, 0)->text()));
        }
        ASSERT_GT(longest, 0);
        for (int row = 0; row < table->rowCount(); ++row) {
            QFont bold = table->item(row, 0)->font();
            bold.setBold(true);
            table->item(row, 0)->setFont(bold);
        }
        QApplication::processEvents();
        EXPECT_GE(table->columnWidth(0), longest) << table->horizontalHeaderItem(0)->text().toStdString();
        // An upper limit, so that a column far too wide, which would leave little room for the
        // values, fails as well.
        EXPECT_LE(table->columnWidth(0), table->viewport()->width() / 2 + longest);
    }
    EXPECT_EQ(window->Inspector().EventsTable().horizontalHeaderItem(0)->text().toStdString(), "Event");
    EXPECT_EQ(window->Inspector().PropertiesTable().horizontalHeaderItem(0)->text().toStdString(), "Property");
}

// With several controls selected, the inspector shows a value only where they agree, and an entry
// goes to each of them. Undo counts entries, not controls.
TEST_F(DesignerWindowTest, TheInspectorShowsWhatTheSelectionSharesAndSetsItForAllInOneStep) {
    Install();
    vcl::TComponent& first = PlaceAt({10, 10});
    window->Document().Select(nullptr);
    PlaceAt({10, 60});
    vcl::TComponent& second = *window->Document().Form().FindComponent("QueltDataEntry2");
    // Only the second control is selected here, so the two now differ in DataType while both still
    // have Left at 10.
    Choose("DataType", "dtInteger");
    window->Document().Select({&second, &first});
    // A name belongs to one component, so it has no editor for several.
    EXPECT_EQ(Editor("Name"), nullptr);
    EXPECT_EQ(Shown("DataType"), "");  // they differ
    EXPECT_EQ(Shown("Left"), "10");    // they agree
    const std::string before = window->Document().Text();
    Choose("DataType", "dtReal");
    Enter("Top", "120");
    for (vcl::TComponent* member : {&first, &second}) {
        // The value is turned into the text the inspector would show, so it can be compared by the
        // member's name.
        EXPECT_EQ(EditorText(*member->FindProperty("DataType"), member->FindProperty("DataType")->Get(*member)),
                  "dtReal");
        EXPECT_EQ(dynamic_cast<vcl::TControl*>(member)->Top(), 120);
    }
    EXPECT_EQ(Shown("DataType"), "dtReal");
    // Two entries were made for two controls, and two Undos have to take back all four changes. A
    // step for each control would need four.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Document().Text(), before);
    // With the first state back, the two differ again and the editor is empty.
    EXPECT_EQ(Shown("DataType"), "");
}

// Follows a handler's name from the list to the running form: which names an event offers, a new
// name typed in, a bad one refused, where the list opens, and what the log says of the event.
TEST_F(DesignerWindowTest, AnEventOffersTheHandlersThatFitItTakesANewNameTypedAndDropsBelowTheLine) {
    Install();
    PlaceAt({10, 10});
    window->Inspector().setCurrentIndex(1);
    auto items = [&](const char* event) {
        // If the event has no combo box, the list stays empty and the comparison fails with it
        // shown.
        std::vector<std::string> texts;
        auto* combo = dynamic_cast<QComboBox*>(Editor(event));
        if (combo)
            for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
        return texts;
    };
    // The empty entry comes first and stands for no handler. Each event offers its own trace
    // handler and not the other's.
    EXPECT_EQ(items("OnChange"), (std::vector<std::string>{"", "TraceOnChange"}));
    EXPECT_EQ(items("OnExit"), (std::vector<std::string>{"", "TraceOnExit"}));

    auto* combo = dynamic_cast<QComboBox*>(Editor("OnChange"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    QLineEdit* line = combo->lineEdit();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, "PriceChanged");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();
    EXPECT_NE(window->Document().Text().find("OnChange = PriceChanged"), std::string::npos) << window->Document().Text();
    EXPECT_EQ(Shown("OnChange"), "PriceChanged");
    // The name typed for OnChange is now offered to OnExit too, after the handler that was there
    // already.
    EXPECT_EQ(items("OnExit"), (std::vector<std::string>{"", "TraceOnExit", "PriceChanged"}));

    // A name that is no identifier is refused and the value stays.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, "price changed");
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(prompts.told.size(), 1u);
    // The space makes the name no identifier, so there is one message and the handler from before
    // stays.
    EXPECT_EQ(Shown("OnChange"), "PriceChanged");

    // The lists open beside the line (below it, or above it where the
    // screen has no room below), never over the item shown: the handlers'
    // and, on the other tab, a list of members.
    auto opensBeside = [](QComboBox& list) {
        QApplication::processEvents();
        list.showPopup();
        QApplication::processEvents();
        QWidget* popup = list.view()->window();
        EXPECT_TRUE(popup->isVisible());
        const int top = popup->mapToGlobal(QPoint(0, 0)).y();
        const int bottom = top + popup->height();
        // The list is hidden before the result is returned, so that it does not stay open over the
        // clicks that follow.
        list.hidePopup();
        const int lineTop = list.mapToGlobal(QPoint(0, 0)).y();
        const int lineBottom = lineTop + list.height();
        // One pixel of overlap is allowed for shared borders. With a box from 100 to 124, a list
        // may start at 123 or below, or end at 101 or above.
        return top >= lineBottom - 1 || bottom <= lineTop + 1;
    };
    EXPECT_TRUE(opensBeside(*combo));
    window->Inspector().setCurrentIndex(0);
    Choose("DataType", "dtReal");
    auto* members = dynamic_cast<QComboBox*>(Editor("DataType"));
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(opensBeside(*members));

    // The run window traces the handler typed as the event it is bound to.
    QTest::keyClick(window.get(), Qt::Key_F9);
    RunWindow* running = window->Running();
    ASSERT_NE(running, nullptr);
    auto* control = dynamic_cast<vcl::TControl*>(running->Form().FindComponent(kPlacedName));
    ASSERT_NE(control, nullptr);
    vclqt::ControlPeer* peer = running->Window().View().PeerOf(*control);
    ASSERT_NE(peer, nullptr);
    ASSERT_NE(peer->EditLine(), nullptr);
    QTest::keyClicks(peer->EditLine(), "x");
    QApplication::processEvents();
    const std::string log = running->Window().Log().PlainText().toStdString();
    // The log names the component and the event, although the handler bound to it is called
    // PriceChanged.
    EXPECT_NE(log.find(std::string(kPlacedName) + ".OnChange"), std::string::npos) << log;
    running->Window().close();
    QApplication::processEvents();
}

// A property that refers to another control offers names from the form, and clearing it removes it
// from the saved text. Ampersands in a caption are kept as typed, both in the inspector and in the
// file.
TEST_F(DesignerWindowTest, ReferencesOfferTheFormsWindowedControlsAndCaptionsKeepTheirAmpersands) {
    Install();
    PlaceAt({10, 10});
    vcl::TComponent& label = window->Document().Place("TLabel", 10, 60);
    window->Document().Select(&label);
    Enter("Caption", "&Quantity && more");
    EXPECT_EQ(Shown("Caption"), "&Quantity && more");
    EXPECT_NE(window->Document().Text().find("Caption = '&Quantity && more'"), std::string::npos)
        << window->Document().Text();

    auto* focus = dynamic_cast<QComboBox*>(Editor("FocusControl"));
    ASSERT_NE(focus, nullptr);
    // The empty entry and the one windowed control. The label is a component of the form too but
    // is not offered.
    ASSERT_EQ(focus->count(), 2);
    EXPECT_EQ(focus->itemText(0).toStdString(), "");
    EXPECT_EQ(focus->itemText(1).toStdString(), kPlacedName);
    Choose("FocusControl", kPlacedName);
    EXPECT_NE(window->Document().Text().find(std::string("FocusControl = ") + kPlacedName), std::string::npos);
    Choose("FocusControl", "");
    // A reference to nothing is not written, so the line is gone from the text and not left with
    // an empty value.
    EXPECT_EQ(window->Document().Text().find("FocusControl"), std::string::npos);

    // The form: its active control from the same list; no tab order or stop.
    window->Document().Select(&window->Document().Form());
    EXPECT_EQ(Editor("TabOrder"), nullptr);
    EXPECT_EQ(Editor("TabStop"), nullptr);
    Choose("ActiveControl", kPlacedName);
    EXPECT_EQ(Shown("ActiveControl"), kPlacedName);
    // A control placed later joins the list.
    window->Document().Place("TButton", 10, 100);
    // The form is selected again after the new button was placed, so its editor is fetched anew
    // with the list as it is now.
    window->Document().Select(&window->Document().Form());
    auto* active = dynamic_cast<QComboBox*>(Editor("ActiveControl"));
    ASSERT_NE(active, nullptr);
    EXPECT_GE(active->findText("Button1"), 0);
    // The button can take the focus and joins the list, while the label is kept out of it here as
    // well.
    EXPECT_LT(active->findText("Label1"), 0);
}

}  // namespace
