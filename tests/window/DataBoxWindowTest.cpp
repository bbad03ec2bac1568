// The data-aware box in a shown form, driven by real key and mouse events:
// NULL shown as an empty box with a placeholder and kept through a post the
// user did not touch, an exact decimal shown with the user's decimal
// character and posted digit for digit, a locale's "1234,5" stored as a
// number, a refused post told beside its box with the focus there, and a new
// record that makes no row until it is posted.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "BoundBoxes.h"
#include "DataFormWindow.h"
#include "quelt/QueltDBDataEntry.h"
#include "vcl/rtl/Locale.h"
#include "vclqt/ColorRoles.h"

namespace quelt::test {
namespace {

class DataBoxWindow : public DataFormWindow {
protected:
    void SetUp() override {
        DataFormWindow::SetUp();
        // A REAL column beside the example's, for the locale's numbers.
        Exec("ALTER TABLE orders ADD COLUMN weight REAL");
        Exec("UPDATE orders SET price = 12345678.91 WHERE id = 1");
        vcl::SetUserDecimalSeparator(",");
        AddBoundBoxes(form_, source_, {"customer", "price", "discount", "note", "code", "weight"});
        orders_->Open();
        Show();
    }
    void TearDown() override {
        DataFormWindow::TearDown();
        vcl::SetUserDecimalSeparator(std::nullopt);
    }

    TQueltDBDataEntry& Box(const char* name) { return *dynamic_cast<TQueltDBDataEntry*>(form_->FindComponent(name)); }
    QLineEdit& Line(const char* name) {
        QLineEdit* edit = window_.View().PeerOf(Box(name))->EditLine();
        EXPECT_NE(edit, nullptr);
        return *edit;
    }
    // The message shown beside the box; empty when none is.
    std::string MessageBeside(const char* name) {
        QLabel* message = window_.View().PeerOf(Box(name))->CueMessage();
        return message ? message->text().toStdString() : std::string();
    }
    // A click into the box, then its whole text replaced by typed keys.
    void TypeInto(const char* name, const char* text) {
        QLineEdit& edit = Line(name);
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center());
        QApplication::processEvents();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QString::fromUtf8(text));
        QApplication::processEvents();
    }
};

TEST_F(DataBoxWindow, ANullFieldShowsAnEmptyBoxWithAPlaceholderAndStaysNullThroughAnUntouchedPost) {
    // The first order's discount is NULL, its note an empty text.
    EXPECT_EQ(Line("discount").text().toStdString(), "");
    EXPECT_EQ(Line("discount").placeholderText().toStdString(), "NULL");
    // Drawn dimmed, apart from a value typed in the same box.
    const QPalette& shown = Line("discount").palette();
    EXPECT_NE(shown.color(QPalette::PlaceholderText), shown.color(QPalette::Text));
    EXPECT_EQ(Line("note").text().toStdString(), "");
    EXPECT_EQ(Line("note").placeholderText().toStdString(), "");
    TypeInto("customer", "Ann");
    ASSERT_EQ(orders_->State(), vcl::dsEdit);
    Click(vcl::nbPost);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 1"), "text:Ann");
    EXPECT_EQ(Raw("SELECT discount FROM orders WHERE id = 1"), "null:");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE id = 1"), "text:");
    // The second order's discount is 0: a value, no placeholder.
    Click(vcl::nbNext);
    EXPECT_NE(Line("discount").text().toStdString(), "");
    EXPECT_EQ(Line("discount").placeholderText().toStdString(), "");
}

TEST_F(DataBoxWindow, AnExactDecimalIsShownWithTheUsersDecimalCharacterAndPostedDigitForDigit) {
    EXPECT_EQ(Line("price").text().toStdString(), "12345678,91");
    TypeInto("price", "87654321,09");
    Click(vcl::nbPost);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(Raw("SELECT price FROM orders WHERE id = 1"), "real:87654321.09");
    EXPECT_EQ(Line("price").text().toStdString(), "87654321,09");
}

TEST_F(DataBoxWindow, ALocalesNumberGoesIntoARealColumnAsANumber) {
    TypeInto("weight", "1234,5");
    Click(vcl::nbPost);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(Raw("SELECT weight FROM orders WHERE id = 1"), "real:1234.5");
}

TEST_F(DataBoxWindow, ARefusedPostIsToldBesideItsBoxWhichTakesTheFocusAndTheRecordStaysInEdit) {
    // The second order's code is B1: the first cannot take it too.
    TypeInto("code", "B1");
    TypeInto("customer", "Ann");
    ASSERT_TRUE(HasKeyboardFocus(Box("customer")));
    Click(vcl::nbPost);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_TRUE(HasKeyboardFocus(Box("code")));
    EXPECT_NE(MessageBeside("code").find("code"), std::string::npos) << MessageBeside("code");
    EXPECT_EQ(MessageBeside("customer"), "");
    // Readable in a light palette and, painted anew, in a dark one.
    const auto messageContrast = [this] {
        const QLabel& message = *window_.View().PeerOf(Box("code"))->CueMessage();
        return vclqt::ContrastRatio(message.palette().color(QPalette::WindowText),
                                    message.palette().color(QPalette::Window));
    };
    EXPECT_GE(messageContrast(), vclqt::kLeastTextContrast);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_GE(messageContrast(), vclqt::kLeastTextContrast);
    QApplication::setPalette(light);
    QApplication::processEvents();
    // Everything typed is still there, nothing was written.
    EXPECT_EQ(Line("customer").text().toStdString(), "Ann");
    EXPECT_EQ(Line("code").text().toStdString(), "B1");
    EXPECT_EQ(Raw("SELECT customer || code FROM orders WHERE id = 1"), "text:AdaA1");
    // Typed again, the box lets go of the message, and the post goes through.
    TypeInto("code", "A2");
    EXPECT_EQ(MessageBeside("code"), "");
    Click(vcl::nbPost);
    EXPECT_EQ(Raw("SELECT customer || code FROM orders WHERE id = 1"), "text:AnnA2");
}

TEST_F(DataBoxWindow, ANewRecordMakesNoRowUntilItIsPostedAndItsNotNullColumnsWaitForTheUser) {
    Click(vcl::nbInsert);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(orders_->State(), vcl::dsInsert);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:3");
    EXPECT_EQ(Line("customer").text().toStdString(), "");
    TypeInto("customer", "Dee");
    Click(vcl::nbPost);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:4");
    // The column left alone took its default, and the posted record is the current one.
    EXPECT_EQ(Raw("SELECT qty FROM orders WHERE customer = 'Dee'"), "integer:1");
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Dee");
    EXPECT_EQ(Line("customer").text().toStdString(), "Dee");
}

}  // namespace
}  // namespace quelt::test
