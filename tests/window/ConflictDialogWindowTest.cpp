// Two clerks on one SQLite file, the first in a shown form: a post that the
// other clerk's change of the same fields refuses opens one modal dialog with
// each field's three values and a choice for each, made by keyboard; OK posts
// the choices, Cancel goes back to the edit with everything typed, and a
// record the other deleted is kept as a new record or dropped.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "BoundBoxes.h"
#include "ConflictDialogDriver.h"
#include "DataFormWindow.h"
#include "quelt/QueltDBDataEntry.h"

namespace quelt::test {
namespace {

class ConflictWindow : public DataFormWindow {
protected:
    void SetUp() override {
        DataFormWindow::SetUp();
        AddBoundBoxes(form_, source_, {"qty", "note"});
        otherConnection_.reset(vcl::New<vcl::TSQLiteConnection>(nullptr));
        otherConnection_->SetDatabaseName(path_);
        other_.reset(vcl::New<vcl::TSQLiteDataSet>(nullptr));
        other_->SetConnection(otherConnection_.get());
        other_->SetTableName("orders");
        other_->Open();
        orders_->Open();
        Show();
    }
    void TearDown() override {
        DataFormWindow::TearDown();
        other_.reset();
        otherConnection_.reset();
    }

    QLineEdit& Line(const char* name) {
        auto* box = dynamic_cast<TQueltDBDataEntry*>(form_->FindComponent(name));
        return *window_.View().PeerOf(*box)->EditLine();
    }
    void TypeInto(const char* name, const char* text) {
        QLineEdit& edit = Line(name);
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center());
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QString::fromUtf8(text));
        QApplication::processEvents();
    }
    void OtherPosts(const char* field, const vcl::TFieldValue& value) {
        other_->Edit();
        other_->FieldByName(field).SetValue(value);
        other_->Post();
    }
    std::string Held(const char* column) { return Raw(std::string("SELECT ") + column + " FROM orders WHERE id = 1"); }

    bool PostAnswering(const std::function<void(vclqt::ConflictDialog&)>& answer) {
        return AnswerConflictDialog([this] { Click(vcl::nbPost); }, answer);
    }

    std::unique_ptr<vcl::TSQLiteConnection> otherConnection_;
    std::unique_ptr<vcl::TSQLiteDataSet> other_;
};

TEST_F(ConflictWindow, TheDialogListsEachFieldWithItsThreeValuesAndPostsTheChoicesMadeByKeyboard) {
    TypeInto("qty", "7");
    TypeInto("note", "mine");
    OtherPosts("qty", std::int64_t{5});
    OtherPosts("note", vcl::String("theirs"));
    // A field only the other changed is merged without a question.
    OtherPosts("customer", vcl::String("Ada Park"));
    const bool shown = PostAnswering([](vclqt::ConflictDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Record changed by another user");
        EXPECT_NE(dialog.accessibleDescription().indexOf(QStringLiteral("Cancel goes back to your edit")), -1);
        // Each value said in words, NULL and the empty text apart.
        std::vector<std::string> spoken;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->accessibleName().isEmpty()) spoken.push_back(label->accessibleName().toStdString());
        for (const char* words : {"qty, your value: 7", "qty, their value now: 5", "qty, value read at first: 3",
                                  "note, your value: mine", "note, their value now: theirs",
                                  "note, value read at first: (empty text)"})
            EXPECT_NE(std::find(spoken.begin(), spoken.end(), words), spoken.end()) << words;
        EXPECT_EQ(dialog.findChild<QRadioButton*>("keepMine.qty")->accessibleName().toStdString(),
                  "Keep my value 7 for qty");
        EXPECT_EQ(dialog.findChild<QRadioButton*>("takeTheirs.note")->accessibleName().toStdString(),
                  "Take their value theirs for note");
        // Nothing is chosen for the user.
        EXPECT_FALSE(OkButton(dialog).isEnabled());
        ASSERT_TRUE(TabTo(dialog, "keepMine.qty"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(OkButton(dialog).isEnabled());
        ASSERT_TRUE(TabTo(dialog, "keepMine.note"));
        // The arrow moves to the field's other choice, and Space makes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "takeTheirs.note");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("takeTheirs.note")->isChecked());
        EXPECT_TRUE(OkButton(dialog).isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(Held("qty"), "integer:7");
    EXPECT_EQ(Held("note"), "text:theirs");
    EXPECT_EQ(Held("customer"), "text:Ada Park");
    EXPECT_EQ(Line("note").text().toStdString(), "theirs");
}

TEST_F(ConflictWindow, CancelKeepsTheRecordInEditWithEverythingTyped) {
    TypeInto("qty", "7");
    TypeInto("note", "mine");
    OtherPosts("qty", std::int64_t{5});
    const bool shown = PostAnswering([](vclqt::ConflictDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_EQ(Held("qty"), "integer:5");
    EXPECT_EQ(Held("note"), "text:");
    EXPECT_EQ(Line("qty").text().toStdString(), "7");
    EXPECT_EQ(Line("note").text().toStdString(), "mine");
    ASSERT_NE(orders_->UpdateConflict(), nullptr);
}

TEST_F(ConflictWindow, ARecordTheOtherDeletedIsKeptAsNewOrDropped) {
    // Each choice reached by Tab and pressed by Space.
    struct Case {
        const char* button;
        const char* countAfter;
    };
    const Case cases[] = {{"keepAsNew", "1"}, {"dropEdit", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        orders_->Refresh();
        other_->Refresh();
        window_.View().Refresh();
        TypeInto("note", "typed");
        other_->Delete();
        const bool shown = PostAnswering([&](vclqt::ConflictDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Record deleted by another user");
            EXPECT_EQ(dialog.findChild<QRadioButton*>(), nullptr);
            QPushButton* button = dialog.findChild<QPushButton*>(c.button);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->accessibleDescription().isEmpty());
            ASSERT_TRUE(TabTo(dialog, c.button));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(errors_, 0);
        EXPECT_EQ(orders_->State(), vcl::dsBrowse);
        EXPECT_EQ(Held("count(*)"), std::string("integer:") + c.countAfter);
        if (std::string(c.countAfter) == "1") {
            EXPECT_EQ(Held("note"), "text:typed");
            EXPECT_EQ(Held("qty"), "integer:3");
        }
    }
}

}  // namespace
}  // namespace quelt::test
