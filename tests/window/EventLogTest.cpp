// The event log under a shown form: the lines of one event written
// together, the newest line in view through resizes, and its menu's Clear
// and Save.

#include <gtest/gtest.h>

#include <QApplication>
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
    explicit PaintCounter(int& paints) : paints_(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int& paints_;
};

class EventLogTest : public ::testing::Test {
protected:
    QWidget window;
    vclqt::EventLog* log = new vclqt::EventLog(&window);

    EventLogTest() {
        window.resize(400, 200);
        log->setGeometry(0, 0, 400, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void AppendLines(int count) {
        for (int i = 1; i <= count; ++i) log->Append("line " + std::to_string(i));
        QApplication::processEvents();
    }
    QAction* MenuAction(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    }
    bool NewestLineInView() const {
        const QScrollBar* bar = log->verticalScrollBar();
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    }
    template <class Widget>
    static Widget* OpenDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Widget*>(widget); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }
};

TEST_F(EventLogTest, TheLinesOfOneEventAreWrittenOnceAfterIt) {
    int writes = 0;
    QObject::connect(log, &QPlainTextEdit::textChanged, [&] { ++writes; });
    log->Append("Box.OnChange");
    log->Append("Box: beep");
    log->Append("Box.OnChange");
    EXPECT_EQ(log->toPlainText(), "");
    QApplication::processEvents();
    EXPECT_EQ(log->toPlainText(), "Box.OnChange\nBox: beep\nBox.OnChange");
    EXPECT_EQ(log->blockCount(), 3);
    EXPECT_EQ(writes, 1);
    log->Append("next");
    QApplication::processEvents();
    EXPECT_EQ(log->toPlainText(), "Box.OnChange\nBox: beep\nBox.OnChange\nnext");
}

// The log is drawn once for the lines of several quick passes, a little
// after they came, and then shows the newest.
TEST_F(EventLogTest, LinesOfQuickPassesAreDrawnTogetherAfterAWhile) {
    AppendLines(1);
    QTest::qWait(100);
    int paints = 0;
    auto counter = std::make_unique<PaintCounter>(paints);
    log->viewport()->installEventFilter(counter.get());
    for (int pass = 0; pass < 5; ++pass) {
        log->Append("pass " + std::to_string(pass));
        QApplication::processEvents();
    }
    EXPECT_EQ(log->blockCount(), 6);
    EXPECT_LE(paints, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 1000));
    EXPECT_TRUE(log->updatesEnabled());
}

// Older lines go, a few hundred at a time; the newest stay, in order.
TEST_F(EventLogTest, ALongSessionKeepsTheNewestLines) {
    constexpr int kAppended = vclqt::EventLog::kKeptLines * 2 + 123;
    for (int i = 1; i <= kAppended; ++i) {
        log->Append("line " + std::to_string(i));
        if (i % 250 == 0) QApplication::processEvents();
    }
    log->ShowPending();
    const QStringList kept = log->toPlainText().split('\n');
    EXPECT_GE(kept.size(), vclqt::EventLog::kKeptLines);
    EXPECT_LT(kept.size(), vclqt::EventLog::kKeptLines + 1000);
    const int first = kAppended - static_cast<int>(kept.size()) + 1;
    for (qsizetype i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], QString("line %1").arg(first + i)) << "line " << i << " of the log";
}

TEST_F(EventLogTest, TheNewestLineStaysInViewThroughResizes) {
    AppendLines(300);
    ASSERT_TRUE(NewestLineInView());
    for (const QSize size : {QSize(400, 60), QSize(120, 300), QSize(400, 120), QSize(90, 40)}) {
        log->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(NewestLineInView()) << size.width() << "x" << size.height();
    }
}

TEST_F(EventLogTest, AResizeLeavesALogScrolledBackWhereTheUserPutIt) {
    AppendLines(300);
    log->verticalScrollBar()->setValue(10);
    log->resize(400, 80);
    QApplication::processEvents();
    EXPECT_EQ(log->verticalScrollBar()->value(), 10);
}

TEST_F(EventLogTest, ClearEmptiesTheLogAndWhatIsStillToBeShown) {
    AppendLines(3);
    log->Append("pending");
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    QAction* clear = MenuAction(*menu, "Clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    QApplication::processEvents();
    EXPECT_EQ(log->toPlainText(), "");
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
    log->Append("Box: beep");
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    QAction* save = MenuAction(*menu, "Save...");
    ASSERT_NE(save, nullptr);
    save->trigger();
    auto* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QApplication::processEvents();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "line 1\nline 2\nBox: beep\n");
    EXPECT_EQ(OpenDialog<QMessageBox>(), nullptr);
}

TEST_F(EventLogTest, AFileThatCannotBeWrittenIsSaid) {
    AppendLines(1);
    EXPECT_FALSE(log->SaveTo("/nonexistent-folder/trace.txt"));
    std::unique_ptr<QMenu> menu = log->CreateMenu();
    MenuAction(*menu, "Save...")->trigger();
    auto* dialog = OpenDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    // The chooser itself refuses a folder that does not exist; the file is
    // chosen as a program would.
    emit dialog->fileSelected("/nonexistent-folder/trace.txt");
    dialog->reject();
    QApplication::processEvents();
    auto* refused = OpenDialog<QMessageBox>();
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->text().contains("/nonexistent-folder/trace.txt"));
    refused->reject();
}

}  // namespace
}  // namespace quelt::testing
