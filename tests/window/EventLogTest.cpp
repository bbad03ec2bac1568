// The event log under a shown form: lines held at once and drawn together,
// the newest line in view through resizes, selecting and copying lines, its
// colours, and its menu's Clear and Save.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "vclqt/EventLog.h"

namespace quelt::testing {
namespace {

// Counts the paintings of the widget it watches.
class PaintCounter final : public QObject {
public:
    // Keeps a reference, so the counter variable has to outlive the filter.
    explicit PaintCounter(int& paints) : paints_(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        // False passes the event on; true would swallow the painting being counted.
        return false;
    }

private:
    int& paints_;
};

class EventLogTest : public ::testing::Test {
protected:
    QWidget window;
    // A child of the window, which deletes it, so the fixture holds a plain pointer. The window is
    // declared first because the log needs it as parent.
    vclqt::EventLog* log = new vclqt::EventLog(&window);

    EventLogTest() {
        window.resize(400, 200);
        log->setGeometry(0, 0, 400, 200);
        window.show();
        // Paint events arrive only once the window is exposed, and several tests depend on real
        // painting.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void AppendLines(int count) {
        for (int i = 1; i <= count; ++i) log->Append("line " + std::to_string(i));
        // One pass of the event loop after all the lines, not one for each. Drawing may still be
        // waiting afterwards, which is why some tests also call ShowPending().
        QApplication::processEvents();
    }
    QAction* MenuAction(QMenu& menu, const QString& text) {
        // Menu texts are matched exactly, and the first match wins. A miss is recorded as a
        // failure and returns null.
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    }
    bool NewestLineInView() const {
        const QScrollBar* bar = log->verticalScrollBar();
        // With nothing to scroll, value and maximum are both 0 and would match trivially, so a
        // scrollable range is required as well.
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    }
    template <class Widget>
    static Widget* OpenDialog() {
        // The dialogs are opened without blocking, so a test can trigger an action and then look
        // for the dialog among the visible top-level windows.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Widget*>(widget); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }
};

TEST_F(EventLogTest, AnAppendedLineIsTheLogsAtOnce) {
    log->Append("Box.OnChange");
    log->Append("Box: beep");
    log->Append("Box.OnChange");
    // Read before any event is processed: text and count must include lines that are not drawn
    // yet. The repeated line stays a line of its own.
    EXPECT_EQ(log->PlainText(), "Box.OnChange\nBox: beep\nBox.OnChange");
    EXPECT_EQ(log->LineCount(), 3);
    QApplication::processEvents();
    log->Append("next");
    EXPECT_EQ(log->PlainText(), "Box.OnChange\nBox: beep\nBox.OnChange\nnext");
    EXPECT_EQ(log->LineCount(), 4);
}

// The log is drawn once for the lines of several quick passes, a little
// after they came, and then shows the newest.
TEST_F(EventLogTest, LinesOfQuickPassesAreDrawnTogetherAfterAWhile) {
    AppendLines(1);
    // Lets the drawing of the first line finish, so that it is not counted below.
    QTest::qWait(100);
    int paints = 0;
    // Declared after the count it refers to, so it is destroyed first.
    auto counter = std::make_unique<PaintCounter>(paints);
    log->viewport()->installEventFilter(counter.get());
    for (int pass = 0; pass < 5; ++pass) {
        log->Append("pass " + std::to_string(pass));
        QApplication::processEvents();
    }
    EXPECT_EQ(log->LineCount(), 6);
    // Five passes may cause at most one painting; drawing at every pass would give up to five. The
    // wait that follows shows that the painting is only delayed, not lost.
    EXPECT_LE(paints, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 1000));
    // Holding drawing back must not leave the widget's updates switched off.
    EXPECT_TRUE(log->updatesEnabled());
}

// Older lines go, a few hundred at a time; the newest stay, in order.
TEST_F(EventLogTest, ALongSessionKeepsTheNewestLines) {
    // More than twice the limit, and not a round number, so the end does not have to coincide with
    // a trimming step.
    constexpr int kAppended = vclqt::EventLog::kKeptLines * 2 + 123;
    for (int i = 1; i <= kAppended; ++i) {
        log->Append("line " + std::to_string(i));
        // Running the event loop now and then mixes lines already shown with lines still held, so
        // trimming is met in both states.
        if (i % 250 == 0) QApplication::processEvents();
    }
    log->ShowPending();
    const QStringList kept = log->PlainText().split('\n');
    EXPECT_GE(kept.size(), vclqt::EventLog::kKeptLines);
    EXPECT_LT(kept.size(), vclqt::EventLog::kKeptLines + 1000);
    const int first = kAppended - static_cast<int>(kept.size()) + 1;
    for (qsizetype i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], QString("line %1").arg(first + i)) << "line " << i << " of the log";
}

TEST_F(EventLogTest, TheNewestLineStaysInViewThroughResizes) {
    AppendLines(300);
    ASSERT_TRUE(NewestLineInView());
    // The sizes change height and width separately and together, down to a view of a line or two,
    // since each changes the scroll range differently.
    for (const QSize size : {QSize(400, 60), QSize(120, 300), QSize(400, 120), QSize(90, 40)}) {
        log->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(NewestLineInView()) << size.width() << "x" << size.height();
    }
}

TEST_F(EventLogTest, AResizeLeavesALogScrolledBackWhereTheUserPutIt) {
    AppendLines(300);
    // Any position other than the end counts as the user's choice, and the resize must not pull it
    // back to the newest line.
    log->verticalScrollBar()->setValue(10);
    log->resize(400, 80);
    QApplication::processEvents();
    EXPECT_EQ(log->verticalScrollBar()->value(), 10);
}

// While the user reads older lines, dropping the oldest leaves the same
// lines in view.
TEST_F(EventLogTest, AUserScrolledBackKeepsTheLinesInViewWhileTheOldestGo) {
    AppendLines(vclqt::EventLog::kKeptLines);
    log->verticalScrollBar()->setValue(4000);
    const int firstInView = 4001;
    for (int i = 1; i <= 1000; ++i) log->Append("more " + std::to_string(i));
    ASSERT_LT(log->LineCount(), vclqt::EventLog::kKeptLines + 1000);
    const int dropped = vclqt::EventLog::kKeptLines + 1000 - log->LineCount();
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(log->verticalScrollBar()->value(), firstInView - 1 - dropped);
    EXPECT_FALSE(NewestLineInView());
}

// Lines are selected whole by dragging over them; Copy puts them on the
// clipboard, Select All takes every line.
TEST_F(EventLogTest, DraggedOverLinesAreCopied) {
    AppendLines(5);
    log->ShowPending();
    const int lineHeight = log->fontMetrics().lineSpacing();
    const auto rowY = [&](int row) { return 4 + row * lineHeight + lineHeight / 2; };
    std::unique_ptr<QMenu> before = log->CreateMenu();
    EXPECT_FALSE(MenuAction(*before, "Copy")->isEnabled());
    // The drag runs upwards, from row 3 to row 1, yet the lines must come out from top to bottom.
    // The x positions hardly differ, which shows that whole lines are taken.
    QTest::mousePress(log->viewport(), Qt::LeftButton, {}, QPoint(10, rowY(3)));
    QTest::mouseMove(log->viewport(), QPoint(12, rowY(1)));
    QTest::mouseRelease(log->viewport(), Qt::LeftButton, {}, QPoint(12, rowY(1)));
    EXPECT_EQ(log->SelectedText(), "line 2\nline 3\nline 4");
    // An entry's enabled state is settled when the menu is made, so a new menu is needed after the
    // selection.
    std::unique_ptr<QMenu> selected = log->CreateMenu();
    QAction* copy = MenuAction(*selected, "Copy");
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 2\nline 3\nline 4");
    MenuAction(*selected, "Select All")->trigger();
    MenuAction(*selected, "Copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 1\nline 2\nline 3\nline 4\nline 5");
}

// The text is drawn in the palette's own colours, so that it reads in a
// light and in a dark palette alike.
TEST_F(EventLogTest, TheLinesAreDrawnInThePalettesColours) {
    AppendLines(3);
    for (const auto& [base, text] : {std::pair{QColor(Qt::white), QColor(Qt::black)},
                                     std::pair{QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0)}}) {
        QPalette palette = log->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        log->setPalette(palette);
        // The picture is taken at once, so the lines must be on the widget and not waiting for the
        // delayed drawing.
        log->ShowPending();
        const QImage drawn = log->viewport()->grab().toImage();
        const QRect firstLine(0, 4, drawn.width() / 2, log->fontMetrics().lineSpacing());
        int inTextColour = 0;
        for (int y = firstLine.top(); y <= firstLine.bottom(); ++y)
            for (int x = firstLine.left(); x <= firstLine.right(); ++x)
                if (drawn.pixelColor(x, y) == text) ++inTextColour;
        // The corner lies well below the three lines, so it shows the bare background.
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), base) << base.name().toStdString();
        EXPECT_GT(inTextColour, 3) << text.name().toStdString();
    }
}

TEST_F(EventLogTest, ClearEmptiesTheLogAndWhatIsStillToBeShown) {
    AppendLines(3);
    // Still waiting to be drawn when the menu is made and Clear is triggered.
    log->Append("pending");
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    QAction* clear = MenuAction(*menu, "Clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    // Gives a delayed drawing the chance to bring the pending line back; it must have been dropped
    // as well.
    QApplication::processEvents();
    EXPECT_EQ(log->PlainText(), "");
    std::unique_ptr<QMenu> emptied = log->CreateMenu();
    QAction* nothingToClear = MenuAction(*emptied, "Clear");
    ASSERT_NE(nothingToClear, nullptr);
    EXPECT_FALSE(nothingToClear->isEnabled());
}

TEST_F(EventLogTest, SaveWritesEveryLineToTheFileChosen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("trace.txt");
    AppendLines(2);
    // No event is processed after this line, so the file must be written from the log's full
    // content, not from what is on screen.
    log->Append("Box: beep");
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    QAction* save = MenuAction(*menu, "Save...");
    ASSERT_NE(save, nullptr);
    save->trigger();
    auto* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual and still
    // runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    QApplication::processEvents();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Every line ends in a newline in the file, the last one included, whereas PlainText() has
    // none at its end.
    EXPECT_EQ(saved.readAll(), "line 1\nline 2\nBox: beep\n");
    EXPECT_EQ(OpenDialog<QMessageBox>(), nullptr);
}

TEST_F(EventLogTest, AFileThatCannotBeWrittenIsSaid) {
    AppendLines(1);
    // Called directly, the failure is reported by the return value; through the menu it must reach
    // the user as a message.
    EXPECT_FALSE(log->SaveTo("/nonexistent-folder/trace.txt"));
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    MenuAction(*menu, "Save...")->trigger();
    auto* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    // The chooser itself refuses a folder that does not exist; the file is
    // chosen as a program would.
    emit dialog->fileSelected("/nonexistent-folder/trace.txt");
    // Closes the chooser without a second choice, so the message found below stems from the signal
    // alone.
    dialog->reject();
    QApplication::processEvents();
    auto* refused = OpenDialog<QMessageBox>();
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->text().contains("/nonexistent-folder/trace.txt"));
    // Closed here so that no visible box is left for a later test's OpenDialog to find.
    refused->reject();
}

// The focused log copies, clears and saves by keys, as its menu does.
TEST_F(EventLogTest, TheFocusedLogCopiesClearsAndSavesByKeys) {
    AppendLines(3);
    log->setFocus(Qt::ShortcutFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return log->hasFocus(); }, 1000));
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 1\nline 2\nline 3");

    QTest::keyClick(log, Qt::Key_S, Qt::ControlModifier);
    auto* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QApplication::processEvents();

    QTest::keyClick(log, Qt::Key_Delete);
    EXPECT_EQ(log->LineCount(), 0);
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    struct Entry {
        const char* text;
        QKeySequence keys;
    };
    for (const Entry& entry : {Entry{"Copy", QKeySequence::Copy}, Entry{"Select All", QKeySequence::SelectAll},
                               Entry{"Clear", QKeySequence(Qt::Key_Delete)}, Entry{"Save...", QKeySequence::Save}}) {
        QAction* action = MenuAction(*menu, entry.text);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), entry.keys) << entry.text;
    }
}

// A screen reader reads the log as named, read-only text of its lines.
TEST_F(EventLogTest, AScreenReaderReadsTheLogAsText) {
    AppendLines(2);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(log);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Event log");
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().focusable);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 13);
    EXPECT_EQ(text->text(0, 13), "line 1\nline 2");
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), "line 2");
    log->Append("line 3");
    EXPECT_EQ(text->characterCount(), 20);
}

}  // namespace
}  // namespace quelt::testing
