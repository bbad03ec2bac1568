// A shown form over a PostgreSQL table of the test run's own server, driven
// by real key and mouse events: another clerk's change of the same field
// opens the conflict dialog and the choice made in it is what the server
// holds, and what the server refuses is told beside the box of its field,
// with the focus there and everything typed kept.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "BoundBoxes.h"
#include "ConflictDialogDriver.h"
#include "quelt/QueltDBDataEntry.h"
#include "support/PostgresSchema.h"
#include "vcl/data/DBNavigator.h"
#include "vcl/data/DataSource.h"
#include "vcl/postgres/PostgresDataSet.h"
#include "vclqt/FormWindow.h"

namespace quelt::test {
namespace {

constexpr const char* kOrders = R"(
CREATE TABLE customers (id integer PRIMARY KEY, name text NOT NULL);
INSERT INTO customers VALUES (1, 'Ada');
CREATE TABLE orders (
  id serial PRIMARY KEY,
  qty integer NOT NULL DEFAULT 1,
  note text,
  code text UNIQUE,
  buyer integer REFERENCES customers(id),
  CONSTRAINT note_not_x CHECK (note IS DISTINCT FROM 'x' OR qty > 3)
);
INSERT INTO orders (qty, code) VALUES (3, 'A1'), (4, 'B1');
)";

class PostgresWindow : public testing::Test {
protected:
    void SetUp() override {
        server_.Make();
        if (IsSkipped() || HasFatalFailure()) return;
        server_.Exec(kOrders);
        for (auto [connection, data] : {std::pair{&connection_, &orders_}, std::pair{&otherConnection_, &other_}}) {
            connection->reset(vcl::New<vcl::TPostgresConnection>(nullptr));
            (*connection)->SetConnectionString(server_.ConnInfo());
            data->reset(vcl::New<vcl::TPostgresDataSet>(nullptr));
            (*data)->SetConnection(connection->get());
            (*data)->SetTableName("orders");
        }
        orders_->Name = "Orders";
        form_ = vcl::New<vcl::TForm>(nullptr);
        form_->Name = "OrderForm";
        auto* source = vcl::New<vcl::TDataSource>(form_);
        source->SetDataSet(orders_.get());
        AddBoundBoxes(form_, source, {"qty", "note", "code", "buyer"});
        navigator_ = vcl::New<vcl::TDBNavigator>(form_);
        navigator_->Top = 200;
        navigator_->SetParent(form_);
        navigator_->SetDataSource(source);
        window_.View().SetErrorHandler([this](std::exception_ptr) { ++errors_; });
        orders_->Open();
        other_->Open();
        window_.View().Bind(form_);
        ASSERT_TRUE(window_.ShowActive());
        form_->FocusOnShow();
        window_.View().FollowHostFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        window_.View().Bind(nullptr);
        delete form_;
        other_.reset();
        orders_.reset();
        otherConnection_.reset();
        connection_.reset();
        server_.Drop();
    }

    TQueltDBDataEntry& Box(const char* name) { return *dynamic_cast<TQueltDBDataEntry*>(form_->FindComponent(name)); }
    QLineEdit& Line(const char* name) { return *window_.View().PeerOf(Box(name))->EditLine(); }
    void TypeInto(const char* name, const char* text) {
        QLineEdit& edit = Line(name);
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center());
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QString::fromUtf8(text));
        QApplication::processEvents();
    }
    void ClickPost() {
        QToolButton* post = window_.View().PeerOf(*navigator_)->Widget().findChild<QToolButton*>("nbPost");
        ASSERT_NE(post, nullptr);
        QTest::mouseClick(post, Qt::LeftButton, {}, post->rect().center());
        QApplication::processEvents();
    }
    std::string Held(const char* column, int id = 1) {
        return server_.Scalar(std::string("SELECT ") + column + "::text FROM orders WHERE id = " + std::to_string(id));
    }
    std::string MessageBeside(const char* name) {
        QLabel* message = window_.View().PeerOf(Box(name))->CueMessage();
        return message && message->isVisible() ? message->text().toStdString() : std::string();
    }

    PostgresSchema server_;
    std::unique_ptr<vcl::TPostgresConnection> connection_, otherConnection_;
    std::unique_ptr<vcl::TPostgresDataSet> orders_, other_;
    vcl::TForm* form_ = nullptr;
    vcl::TDBNavigator* navigator_ = nullptr;
    vclqt::FormWindow window_;
    int errors_ = 0;
};

TEST_F(PostgresWindow, AConflictOnTheServerIsChosenInTheDialog) {
    TypeInto("qty", "7");
    TypeInto("note", "mine");
    other_->Edit();
    other_->FieldByName("qty").SetAsInteger(5);
    other_->Post();
    const bool shown = AnswerConflictDialog([this] { ClickPost(); }, [](vclqt::ConflictDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QRadioButton*>("keepMine.note"), nullptr) << "note was not changed by the other";
        ASSERT_TRUE(TabTo(dialog, "keepMine.qty"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("takeTheirs.qty")->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(Held("qty"), "5");
    EXPECT_EQ(Held("note"), "mine");
    EXPECT_EQ(Line("qty").text().toStdString(), "5");
}

TEST_F(PostgresWindow, WhatTheServerRefusesIsToldBesideItsBox) {
    struct Case {
        const char* field;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {"code", "B1", "unique"},
        {"buyer", "42", "foreign key"},
        // A CHECK of more than bounds: the box cannot know it, the server's catalog names its column.
        {"note", "x", "check constraint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string before = Held(c.field);
        TypeInto(c.field, c.typed);
        const int errorsBefore = errors_;
        ClickPost();
        EXPECT_EQ(errors_, errorsBefore + 1);
        EXPECT_EQ(orders_->State(), vcl::dsEdit);
        EXPECT_NE(MessageBeside(c.field).find(c.said), std::string::npos) << MessageBeside(c.field);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && window_.View().PeerOf(Box(c.field))->Widget().isAncestorOf(focused));
        EXPECT_EQ(Line(c.field).text().toStdString(), c.typed);
        EXPECT_EQ(Held(c.field), before);
        QTest::keyClick(&Line(c.field), Qt::Key_Escape);
        orders_->Cancel();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace quelt::test
