// The SQLite data set on a real file: records browsed and edited, NULL kept
// apart from "" and 0, exact decimals, a new record that makes no row until
// it is posted, refusals told on their field with nothing written, and
// names and values that never become SQL.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "OrdersDatabase.h"
#include "support/DatabaseRefusal.h"

namespace quelt::test {
namespace {
using vcl::EDatabaseError;
using vcl::TDecimal;

using SQLiteDataSet = OrdersDatabase;

TEST_F(SQLiteDataSet, BrowsesRecordByRecordWithBofAndEof) {
    orders_->Open();
    EXPECT_EQ(orders_->RecordCount(), 3);
    EXPECT_TRUE(orders_->Bof());
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Ada");
    orders_->Next();
    orders_->Next();
    EXPECT_EQ(orders_->RecNo(), 3);
    EXPECT_FALSE(orders_->Eof());
    orders_->Next();
    EXPECT_TRUE(orders_->Eof());
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Cy");
    orders_->Prior();
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Bob");
    EXPECT_EQ(orders_->MoveBy(-5), -1);
    EXPECT_TRUE(orders_->Bof());
    orders_->Last();
    EXPECT_EQ(orders_->RecNo(), 3);
    EXPECT_TRUE(orders_->Locate("code", std::string("B1")));
    EXPECT_EQ(orders_->RecNo(), 2);
    EXPECT_FALSE(orders_->Locate("code", std::string("Z9")));
    EXPECT_EQ(orders_->RecNo(), 2);
}

TEST_F(SQLiteDataSet, ScrollsEveryRecordOfALargeTableInOrderBothWays) {
    // Rowids with gaps, past several windows of records read at once.
    Exec("CREATE TABLE n (v INTEGER); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 500) "
         "INSERT INTO n (rowid, v) SELECT i * 3, i FROM c");
    orders_->SetTableName("n");
    orders_->Open();
    ASSERT_EQ(orders_->RecordCount(), 500);
    std::int64_t expected = 1;
    for (; !orders_->Eof(); orders_->Next()) EXPECT_EQ(orders_->FieldByName("v").AsInteger(), expected++);
    EXPECT_EQ(expected, 501);
    for (; !orders_->Bof(); orders_->Prior()) EXPECT_EQ(orders_->FieldByName("v").AsInteger(), --expected);
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(orders_->MoveBy(300), 300);
    EXPECT_EQ(orders_->FieldByName("v").AsInteger(), 301);
    orders_->Prior();
    EXPECT_EQ(orders_->FieldByName("v").AsInteger(), 300);
    orders_->Last();
    orders_->Prior();
    EXPECT_EQ(orders_->FieldByName("v").AsInteger(), 499);
    EXPECT_EQ(orders_->RecNo(), 499);
}

TEST_F(SQLiteDataSet, KeepsNullEmptyTextAndZeroApartThroughAnUntouchedPost) {
    orders_->Open();
    vcl::TField& discount = orders_->FieldByName("discount");
    vcl::TField& note = orders_->FieldByName("note");
    EXPECT_TRUE(discount.IsNull());
    EXPECT_FALSE(note.IsNull());
    EXPECT_EQ(note.AsString(), "");
    orders_->Edit();
    orders_->FieldByName("qty").SetAsInteger(4);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT discount FROM orders WHERE code = 'A1'"), "null:");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE code = 'A1'"), "text:");
    orders_->Next();
    EXPECT_FALSE(orders_->FieldByName("discount").IsNull());
    EXPECT_TRUE(orders_->FieldByName("note").IsNull());
    orders_->Edit();
    orders_->FieldByName("discount").Clear();
    orders_->FieldByName("note").SetAsString("");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT discount FROM orders WHERE code = 'B1'"), "null:");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE code = 'B1'"), "text:");
}

TEST_F(SQLiteDataSet, ReadsAndWritesExactDecimalsAtTheColumnsScale) {
    orders_->Open();
    vcl::TField& price = orders_->FieldByName("price");
    EXPECT_EQ(price.DataType(), vcl::ftDecimal);
    EXPECT_EQ(price.AsString(), "12.50");
    orders_->Edit();
    price.SetAsDecimal(*TDecimal::Parse("98765432.10"));
    orders_->Post();
    EXPECT_EQ(orders_->FieldByName("price").AsString(), "98765432.10");
    EXPECT_EQ(Raw("SELECT price FROM orders WHERE code = 'A1'"), "real:98765432.1");
    // More places than the column keeps is refused, not rounded.
    orders_->Edit();
    EXPECT_EQ(Refusal([&] { price.SetAsString("1.005"); }).first, "price");
    EXPECT_EQ(price.AsString(), "98765432.10");
    orders_->Cancel();
}

// A fraction SQLite holds as a double reads as its 15 significant digits,
// correctly rounded, as printf's %.15g writes them; one that %.15g writes
// with an exponent stays the double it is. Edge values of the rounding and
// of the choice of exponent, and doubles of every size from 1e-7 to 1e17.
TEST_F(SQLiteDataSet, ReadsADoubleInANumericColumnAsItsFifteenSignificantDigits) {
    std::vector<double> values = {0.1 + 0.2, 1.0 / 3, 2.0 / 3, 0.5, -0.05, 12.5, 1e-4, 1.5e-4, 9.99999999999999e-5,
                                  1e-5, 123456789012345.6, 999999999999999.9, 99999999999999.95, 0.1234567890123455,
                                  1.000000000000005, 5e-324, 1e300, -1234.5678, 4.35, 2.675, 1e15 + 0.5, 1e16 + 2};
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-7, 17);
    for (int i = 0; i < 4000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, power(random));
        values.push_back(i % 2 ? value : -value);
        // Fewer digits, as amounts have them.
        values.push_back(std::round(value * 100) / 100);
    }
    Exec("CREATE TABLE ledger (amount NUMERIC)");
    Exec("BEGIN");
    for (double value : values) {
        char literal[40];
        std::snprintf(literal, sizeof literal, "%.17g", value);
        Exec(std::string("INSERT INTO ledger VALUES (") + literal + ")");
    }
    Exec("COMMIT");
    orders_->SetTableName("ledger");
    orders_->Open();
    const vcl::TField& amount = orders_->FieldByName("amount");
    for (std::size_t row = 0; row < values.size(); ++row, orders_->Next()) {
        const std::string stored = Raw("SELECT amount FROM ledger WHERE rowid = " + std::to_string(row + 1));
        SCOPED_TRACE(stored);
        // SQLite makes a whole number of a NUMERIC column an integer.
        if (stored.starts_with("integer:")) continue;
        char rounded[40];
        std::snprintf(rounded, sizeof rounded, "%.15g", values[row]);
        if (const std::optional<TDecimal> digits = TDecimal::Parse(rounded)) {
            ASSERT_TRUE(std::holds_alternative<TDecimal>(amount.Value()));
            EXPECT_EQ(amount.AsString(), digits->ToString());
        } else {
            ASSERT_TRUE(std::holds_alternative<double>(amount.Value()));
            EXPECT_EQ(std::get<double>(amount.Value()), values[row]);
        }
    }
    EXPECT_TRUE(orders_->Eof());
}

TEST_F(SQLiteDataSet, RefusesADecimalThatSQLiteCannotKeepExactly) {
    Exec("CREATE TABLE ledger (amount NUMERIC(20,2))");
    orders_->SetTableName("ledger");
    orders_->Open();
    orders_->Insert();
    orders_->FieldByName("amount").SetAsString("12345678901234567.89");
    EXPECT_EQ(Refusal([&] { orders_->Post(); }).first, "amount");
    EXPECT_EQ(orders_->State(), vcl::dsInsert);
    EXPECT_EQ(orders_->FieldByName("amount").AsString(), "12345678901234567.89");
    EXPECT_EQ(Raw("SELECT count(*) FROM ledger"), "integer:0");
    // A whole number of as many digits is kept exactly.
    orders_->FieldByName("amount").SetAsString("12345678901234567");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT amount FROM ledger"), "integer:12345678901234567");
    EXPECT_EQ(orders_->FieldByName("amount").AsString(), "12345678901234567.00");
}

TEST_F(SQLiteDataSet, MakesNoRowForANewRecordUntilItIsPosted) {
    orders_->Open();
    orders_->Next();
    orders_->Insert();
    EXPECT_EQ(orders_->State(), vcl::dsInsert);
    EXPECT_EQ(orders_->RecNo(), 0);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:3");
    EXPECT_EQ(Refusal([&] { orders_->Post(); }), std::make_pair(std::string("customer"),
                                                                std::string("Field 'customer' must have a value")));
    orders_->FieldByName("customer").SetAsString("Dee");
    orders_->FieldByName("price").SetAsString("7.5");
    orders_->Post();
    // The posted record is current, as the database holds it: its key and the default quantity.
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(orders_->RecNo(), 4);
    EXPECT_EQ(orders_->FieldByName("id").AsInteger(), 4);
    EXPECT_EQ(orders_->FieldByName("qty").AsInteger(), 1);
    EXPECT_EQ(orders_->FieldByName("price").AsString(), "7.50");
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 4"), "text:Dee");
}

TEST_F(SQLiteDataSet, CancelBringsBackWhatWasRead) {
    orders_->Open();
    orders_->Edit();
    orders_->FieldByName("customer").SetAsString("Changed");
    orders_->FieldByName("discount").SetAsString("1");
    orders_->Cancel();
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Ada");
    EXPECT_TRUE(orders_->FieldByName("discount").IsNull());
    orders_->Insert();
    orders_->Cancel();
    EXPECT_EQ(orders_->RecNo(), 1);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:3");
}

struct ConstraintCase {
    const char* field;
    const char* value;
    const char* refusedField;
};

TEST_F(SQLiteDataSet, TellsEachRefusedConstraintOnItsFieldAndWritesNothing) {
    const ConstraintCase cases[] = {
        {"qty", "100", "qty"},          // an unnamed CHECK
        {"price", "-1.00", "price"},    // a named CHECK
        {"code", "B1", "code"},         // UNIQUE
        {"buyer", "42", "buyer"},       // FOREIGN KEY
        {"paid", "True", nullptr},      // a Boolean column takes True
    };
    orders_->Open();
    for (const ConstraintCase& c : cases) {
        orders_->First();
        orders_->Edit();
        orders_->FieldByName("customer").SetAsString("Edited");
        orders_->FieldByName(c.field).SetAsString(c.value);
        if (!c.refusedField) {
            orders_->Post();
            continue;
        }
        const auto [field, message] = Refusal([&] { orders_->Post(); });
        EXPECT_EQ(field, c.refusedField) << message;
        // The record stays in edit with what was typed, and nothing of it reached the file.
        EXPECT_EQ(orders_->State(), vcl::dsEdit) << c.field;
        EXPECT_EQ(orders_->FieldByName(c.field).AsString(), c.value);
        EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 1"), "text:Ada") << c.field;
        orders_->Cancel();
    }
    EXPECT_EQ(Raw("SELECT paid || customer FROM orders WHERE id = 1"), "text:1Edited");
}

TEST_F(SQLiteDataSet, OnPostErrorHearsTheRefusalBeforeItIsRaised) {
    std::string heard;
    orders_->OnPostError = vcl::TNotifyEvent([&](vcl::TObject*) { heard = orders_->PostError()->FieldName(); });
    orders_->Open();
    orders_->Edit();
    orders_->FieldByName("qty").SetAsInteger(0);
    EXPECT_THROW(orders_->Post(), EDatabaseError);
    EXPECT_EQ(heard, "qty");
    EXPECT_EQ(orders_->PostError(), nullptr);
}

// Texts reach the field as UTF-8 whatever encoding the database stores them
// in, and a blob as its bytes, a zero byte among them; both read record by
// record in a window and again on the way back.
TEST_F(SQLiteDataSet, ReadsTextsOfEveryStoredEncodingAndBlobsAsTheirBytes) {
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC";
    const std::string bytes("a\0b", 3);
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        const std::string file = (folder_ / (std::string(encoding) + ".db")).string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string fill = std::string("PRAGMA encoding = '") + encoding +
                                 "'; CREATE TABLE t (s TEXT, b BLOB); INSERT INTO t VALUES ('" + text +
                                 "', x'610062'), ('', x''), (NULL, NULL), ('" + text + "" + text + "', x'00');";
        ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        connection_->Close();
        connection_->SetDatabaseName(file);
        orders_->SetTableName("t");
        orders_->Open();
        const struct {
            std::string s;
            std::string b;
            bool isNull;
        } expected[] = {{text, bytes, false}, {"", "", false}, {"", "", true}, {text + text, std::string(1, '\0'), false}};
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 4; ++i) {
                const auto& row = expected[pass == 0 ? i : 3 - i];
                EXPECT_EQ(orders_->FieldByName("s").IsNull(), row.isNull);
                EXPECT_EQ(orders_->FieldByName("s").AsString(), row.s);
                EXPECT_EQ(orders_->FieldByName("b").AsString(), row.b);
                if (pass == 0) orders_->Next(); else orders_->Prior();
            }
        }
        orders_->Close();
    }
}

TEST_F(SQLiteDataSet, NamesAndValuesNeverBecomeSql) {
    const std::string hostile = "'); DROP TABLE orders; --";
    orders_->Open();
    orders_->Edit();
    orders_->FieldByName("customer").SetAsString(hostile);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 1"), "text:" + hostile);
    orders_->Close();
    orders_->SetTableName("orders\"; DROP TABLE orders; --");
    EXPECT_THROW(orders_->Open(), EDatabaseError);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:3");
    // A table whose name needs quoting is a table like any other.
    Exec("CREATE TABLE \"odd \"\" name\" (\"a b\" TEXT)");
    orders_->SetTableName("odd \" name");
    orders_->Open();
    orders_->Insert();
    orders_->FieldByName("a b").SetAsString("x");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT \"a b\" FROM \"odd \"\" name\""), "text:x");
}

TEST_F(SQLiteDataSet, FindsRecordsByTheRowidWhateverTheColumnsAreNamed) {
    // A column that takes the name "rowid": the rowid is reached as _rowid_.
    Exec("CREATE TABLE shadowed (rowid TEXT, v INTEGER); INSERT INTO shadowed VALUES ('a', 1), ('b', 2)");
    orders_->SetTableName("shadowed");
    orders_->Open();
    orders_->Last();
    orders_->Edit();
    orders_->FieldByName("v").SetAsInteger(20);
    orders_->Post();
    EXPECT_EQ(orders_->FieldByName("rowid").AsString(), "b");
    EXPECT_EQ(Raw("SELECT group_concat(v) FROM shadowed"), "text:1,20");
    orders_->Close();
    // A table without a rowid reads, in its own order, and is not edited.
    Exec("CREATE TABLE keyed (k TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID; INSERT INTO keyed VALUES ('x', 1), ('y', 2)");
    orders_->SetTableName("keyed");
    orders_->Open();
    orders_->Next();
    EXPECT_EQ(orders_->FieldByName("k").AsString(), "y");
    EXPECT_TRUE(orders_->FieldByName("v").ReadOnly());
    orders_->Edit();
    EXPECT_THROW(orders_->FieldByName("v").SetAsInteger(3), EDatabaseError);
}

TEST_F(SQLiteDataSet, DeletesTheCurrentRecordAndShowsTheNext) {
    orders_->Open();
    orders_->Next();
    orders_->Delete();
    EXPECT_EQ(orders_->RecordCount(), 2);
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Cy");
    orders_->Delete();
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Ada");
    orders_->Delete();
    EXPECT_TRUE(orders_->Bof() && orders_->Eof());
    EXPECT_EQ(orders_->RecNo(), 0);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:0");
}

TEST_F(SQLiteDataSet, AQueryReadsWithParametersAndRefusesEdits) {
    orders_->SetTableName("");
    orders_->SetSQL("SELECT customer, qty FROM orders WHERE qty >= :least ORDER BY qty");
    orders_->SetParam("least", std::int64_t{3});
    orders_->Open();
    EXPECT_EQ(orders_->RecordCount(), 2);
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Ada");
    orders_->Last();
    EXPECT_EQ(orders_->FieldByName("qty").AsInteger(), 99);
    orders_->Edit();
    EXPECT_THROW(orders_->FieldByName("qty").SetAsInteger(5), EDatabaseError);
}

TEST_F(SQLiteDataSet, WritesOnlyInEditOrInsertState) {
    orders_->Open();
    EXPECT_EQ(Refusal([&] { orders_->FieldByName("qty").SetAsInteger(5); }).second,
              "Dataset not in edit or insert mode");
    orders_->Edit();
    EXPECT_EQ(Refusal([&] { orders_->FieldByName("qty").SetAsString("five"); }).second,
              "'five' is not a valid integer value for field 'qty'");
    EXPECT_EQ(Refusal([&] { orders_->FieldByName("customer").SetAsString(std::string(41, 'x')); }).first, "customer");
    orders_->FieldByName("customer").SetAsString(std::string(40, 'x'));
}

TEST_F(SQLiteDataSet, OpensOnlyAFileThatIsADatabase) {
    connection_->SetDatabaseName((folder_ / "missing.db").string());
    EXPECT_NE(Refusal([&] { connection_->Open(); }).second.find("missing.db"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
    connection_->CreateIfMissing = true;
    connection_->Open();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "missing.db"));
    connection_->Close();

    std::ofstream(folder_ / "garbage.db") << std::string(4096, 'q');
    connection_->SetDatabaseName((folder_ / "garbage.db").string());
    EXPECT_NE(Refusal([&] { connection_->Open(); }).second.find("not a database"), std::string::npos);
}

// A program's schema: every statement runs, comments and all; a refused
// statement leaves nothing of the script, the earlier statements included.
TEST_F(SQLiteDataSet, RunsAScriptWholeOrNotAtAll) {
    connection_->SetDatabaseName((folder_ / "new.db").string());
    connection_->CreateIfMissing = true;
    const std::string schema =
        "-- the schema\nCREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL);\n"
        "INSERT INTO notes (text) VALUES ('first');  /* trailing comment */ ";
    connection_->ExecuteScript(schema);
    connection_->ExecuteScript(schema);
    orders_->SetTableName("notes");
    orders_->Open();
    EXPECT_EQ(orders_->RecordCount(), 2);
    orders_->Close();

    const std::string message = Refusal([&] {
        connection_->ExecuteScript("CREATE TABLE more (id INTEGER); INSERT INTO notes (text) VALUES (NULL);");
    }).second;
    EXPECT_NE(message.find("NOT NULL constraint failed: notes.text"), std::string::npos) << message;
    EXPECT_NE(Refusal([&] { connection_->ExecuteScript("CREATE TABLE more (id INTEGER); SELEC 1;"); })
                  .second.find("syntax error"),
              std::string::npos);
    orders_->SetTableName("more");
    EXPECT_THROW(orders_->Open(), EDatabaseError);
    orders_->SetTableName("notes");
    orders_->Open();
    EXPECT_EQ(orders_->RecordCount(), 2);
}

TEST_F(SQLiteDataSet, AReadOnlyDatabaseRefusesAPostAndKeepsTheEdit) {
    connection_->ReadOnly = true;
    orders_->Open();
    orders_->Edit();
    orders_->FieldByName("qty").SetAsInteger(7);
    EXPECT_EQ(Refusal([&] { orders_->Post(); }).second, "The database is read-only; nothing was written");
    EXPECT_EQ(orders_->FieldByName("qty").AsInteger(), 7);
    EXPECT_EQ(Raw("SELECT qty FROM orders WHERE id = 1"), "integer:3");
}

// A jump to a record another connection deleted meanwhile shows the last
// one that is left, read whole, with the records counted again.
TEST_F(SQLiteDataSet, AJumpPastWhatAnotherConnectionDeletedShowsTheLastRecordLeft) {
    Exec("CREATE TABLE n (v INTEGER, t TEXT); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE "
         "i < 100) INSERT INTO n (v, t) SELECT i, 'row ' || i FROM c");
    orders_->SetTableName("n");
    orders_->Open();
    ASSERT_EQ(orders_->RecordCount(), 100);
    Exec("DELETE FROM n WHERE v > 40");
    orders_->MoveBy(70);
    EXPECT_EQ(orders_->RecordCount(), 40);
    EXPECT_EQ(orders_->RecNo(), 40);
    EXPECT_EQ(orders_->FieldByName("v").AsInteger(), 40);
    EXPECT_EQ(orders_->FieldByName("t").AsString(), "row 40");
}

TEST_F(SQLiteDataSet, AnOpenDataSetLetsAnotherConnectionWrite) {
    orders_->Open();
    orders_->Next();
    // Another clerk's write commits while this data set shows a record.
    Exec("UPDATE orders SET qty = 42 WHERE id = 3");
    orders_->Refresh();
    orders_->Next();
    EXPECT_EQ(orders_->FieldByName("qty").AsInteger(), 42);
}

TEST_F(SQLiteDataSet, APostedRecordTakesItsPlaceAmongWhatOthersWrote) {
    orders_->Open();
    // Another clerk adds two orders and removes one while this data set is open.
    Exec("INSERT INTO orders (id, customer) VALUES (10, 'Jo'), (11, 'Kai'); DELETE FROM orders WHERE id = 2");
    struct Case {
        std::optional<std::int64_t> id;  // chosen by SQLite when not given
        std::int64_t postedId;
        int recNo;
        int recordCount;
    };
    // Records 1, 3, 10 and 11 are there: a new one goes last, or among them by the key it was given.
    const Case cases[] = {{std::nullopt, 12, 5, 5}, {5, 5, 3, 6}, {std::nullopt, 13, 7, 7}, {0, 0, 1, 8}};
    for (const Case& c : cases) {
        orders_->Append();
        orders_->FieldByName("customer").SetAsString("new");
        if (c.id) orders_->FieldByName("id").SetAsInteger(*c.id);
        orders_->Post();
        EXPECT_EQ(orders_->FieldByName("id").AsInteger(), c.postedId);
        EXPECT_EQ(orders_->RecNo(), c.recNo) << c.postedId;
        EXPECT_EQ(orders_->RecordCount(), c.recordCount) << c.postedId;
    }
    // And one more written past the data set between two of its posts.
    Exec("INSERT INTO orders (id, customer) VALUES (20, 'Lu')");
    orders_->Append();
    orders_->FieldByName("customer").SetAsString("new");
    orders_->Post();
    EXPECT_EQ(orders_->FieldByName("id").AsInteger(), 21);
    EXPECT_EQ(orders_->RecNo(), 10);
    EXPECT_EQ(orders_->RecordCount(), 10);
}

TEST_F(SQLiteDataSet, ALockedDatabaseRefusesAPostAndKeepsTheEdit) {
    orders_->Open();
    orders_->Edit();
    orders_->FieldByName("qty").SetAsInteger(8);
    Exec("BEGIN IMMEDIATE");
    EXPECT_EQ(Refusal([&] { orders_->Post(); }).second,
              "The database is locked by another connection; nothing was written");
    Exec("ROLLBACK");
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT qty FROM orders WHERE id = 1"), "integer:8");
}

TEST_F(SQLiteDataSet, ClosingTheConnectionClosesItsDataSets) {
    orders_->Open();
    connection_->Close();
    EXPECT_EQ(orders_->State(), vcl::dsInactive);
    orders_->Open();
    connection_.reset();
    EXPECT_EQ(orders_->State(), vcl::dsInactive);
    EXPECT_EQ(orders_->GetConnection(), nullptr);
}

}  // namespace
}  // namespace quelt::test
