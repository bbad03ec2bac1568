// The PostgreSQL data set against the test run's own server: every type the
// box edits round trip exactly, NULL kept apart from "" and 0, refusals told
// on their field with nothing written, a new record that makes no row until
// it is posted, records paged by their key, and form files that never hold a
// password.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/DatabaseRefusal.h"
#include "support/PostgresSchema.h"
#include "support/TwoClerks.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/Form.h"
#include "vcl/postgres/PostgresComponents.h"
#include "vcl/postgres/PostgresConnection.h"
#include "vcl/postgres/PostgresDataSet.h"

namespace quelt::test {
namespace {
using vcl::EDatabaseError;
using vcl::TDecimal;

// A schema of its own on the test server for each test, dropped after it; Exec and Scalar check what the server
// holds, past the data layer.
class PostgresDataSet : public testing::Test {
protected:
    void SetUp() override {
        server_.Make();
        if (IsSkipped() || HasFatalFailure()) return;
        schema_ = server_.Name();
        base_ = server_.Base();
        connection_.reset(vcl::New<vcl::TPostgresConnection>(nullptr));
        connection_->Name = "Db";
        connection_->SetConnectionString(ConnInfo());
        data_.reset(vcl::New<vcl::TPostgresDataSet>(nullptr));
        data_->Name = "Orders";
        data_->SetConnection(connection_.get());
    }
    void TearDown() override {
        data_.reset();
        connection_.reset();
        server_.Drop();
    }
    std::string ConnInfo() const { return server_.ConnInfo(); }
    void Exec(const std::string& sql) { server_.Exec(sql); }
    std::string Scalar(const std::string& sql) { return server_.Scalar(sql); }
    void OpenTable(const std::string& name) {
        data_->SetTableName(name);
        data_->Open();
    }

    PostgresSchema server_;
    std::string schema_;
    std::string base_;
    std::unique_ptr<vcl::TPostgresConnection> connection_;
    std::unique_ptr<vcl::TPostgresDataSet> data_;
};

constexpr const char* kOrders = R"(
CREATE TABLE customers (id integer PRIMARY KEY, name text NOT NULL);
INSERT INTO customers VALUES (1, 'Ada');
CREATE TABLE orders (
  id serial PRIMARY KEY,
  customer varchar(40) NOT NULL,
  qty integer NOT NULL DEFAULT 1 CHECK (qty BETWEEN 1 AND 99),
  price numeric(10,2) CONSTRAINT price_not_negative CHECK (price >= 0),
  discount numeric(5,2) CHECK (discount >= -5 AND discount <= 50),
  note text,
  code text UNIQUE,
  buyer integer REFERENCES customers(id)
);
INSERT INTO orders (customer, qty, price, code) VALUES ('Ada', 3, 12.50, 'A1');
)";

TEST_F(PostgresDataSet, RoundTripsEveryTypeExactly) {
    Exec("CREATE TABLE kinds (id bigint PRIMARY KEY, small smallint, whole integer, big bigint, amount numeric(20,2), "
         "single real, doubled double precision, name varchar(12), body text, flag boolean)");
    OpenTable("kinds");
    EXPECT_EQ(data_->FieldByName("amount").DataType(), vcl::ftDecimal);
    EXPECT_EQ(data_->FieldByName("amount").Precision(), 20);
    EXPECT_EQ(data_->FieldByName("amount").Scale(), 2);
    EXPECT_EQ(data_->FieldByName("name").Size(), 12);
    EXPECT_EQ(data_->FieldByName("body").Size(), 0);
    EXPECT_EQ(data_->FieldByName("flag").DataType(), vcl::ftBoolean);
    EXPECT_EQ(data_->FieldByName("single").DataType(), vcl::ftFloat);
    EXPECT_EQ(data_->FieldByName("small").DataType(), vcl::ftInteger);
    EXPECT_TRUE(data_->FieldByName("id").Required());

    data_->Insert();
    data_->FieldByName("id").SetAsInteger(1);
    data_->FieldByName("small").SetAsInteger(-32768);
    data_->FieldByName("whole").SetAsInteger(2147483647);
    data_->FieldByName("big").SetAsInteger(std::numeric_limits<std::int64_t>::min());
    data_->FieldByName("amount").SetAsDecimal(*TDecimal::Parse("12345678901234567.89"));
    data_->FieldByName("single").SetAsFloat(0.1f);
    data_->FieldByName("doubled").SetAsFloat(0.1 + 0.2);
    data_->FieldByName("name").SetAsString("Zoë Ångström");
    data_->FieldByName("body").SetAsString("line\n'quoted' \"twice\" \\ ;");
    data_->FieldByName("flag").SetAsBoolean(true);
    data_->Post();

    // What the server holds, past the data layer: the digits as typed, no double on the way.
    EXPECT_EQ(Scalar("SELECT amount::text FROM " + schema_ + ".kinds"), "12345678901234567.89");
    EXPECT_EQ(Scalar("SELECT big::text FROM " + schema_ + ".kinds"), "-9223372036854775808");
    EXPECT_EQ(Scalar("SELECT doubled = 0.1::float8 + 0.2::float8 FROM " + schema_ + ".kinds"), "t");

    data_->Close();
    data_->Open();
    EXPECT_EQ(data_->FieldByName("amount").AsDecimal().ToString(), "12345678901234567.89");
    EXPECT_EQ(data_->FieldByName("small").AsInteger(), -32768);
    EXPECT_EQ(data_->FieldByName("whole").AsInteger(), 2147483647);
    EXPECT_EQ(data_->FieldByName("big").AsInteger(), std::numeric_limits<std::int64_t>::min());
    // A real reads as the shortest digits of its single-precision value, as typed.
    EXPECT_EQ(data_->FieldByName("single").AsFloat(), 0.1);
    EXPECT_EQ(data_->FieldByName("doubled").AsFloat(), 0.1 + 0.2);
    EXPECT_EQ(data_->FieldByName("name").AsString(), "Zoë Ångström");
    EXPECT_EQ(data_->FieldByName("body").AsString(), "line\n'quoted' \"twice\" \\ ;");
    EXPECT_TRUE(data_->FieldByName("flag").AsBoolean());
}

TEST_F(PostgresDataSet, KeepsNullEmptyTextAndZeroApart) {
    Exec("CREATE TABLE n (id integer PRIMARY KEY, t text, i integer, d numeric(5,2), b boolean)");
    Exec("INSERT INTO n VALUES (1, '', 0, 0, false), (2, NULL, NULL, NULL, NULL)");
    OpenTable("n");
    for (const char* name : {"t", "i", "d", "b"}) EXPECT_FALSE(data_->FieldByName(name).IsNull()) << name;
    data_->Next();
    for (const char* name : {"t", "i", "d", "b"}) EXPECT_TRUE(data_->FieldByName(name).IsNull()) << name;
    // Written the other way round: the NULLs become values and the values NULLs.
    data_->Edit();
    data_->FieldByName("t").SetAsString("");
    data_->FieldByName("i").SetAsInteger(0);
    data_->Post();
    data_->First();
    data_->Edit();
    data_->FieldByName("t").Clear();
    data_->FieldByName("d").Clear();
    data_->Post();
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".n WHERE t IS NULL AND d IS NULL AND id = 1"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".n WHERE t = '' AND i = 0 AND id = 2"), "1");
}

TEST_F(PostgresDataSet, ReadsTheBoundsOfSimpleChecksFromTheCatalog) {
    Exec(kOrders);
    OpenTable("orders");
    const vcl::TField& qty = data_->FieldByName("qty");
    ASSERT_TRUE(qty.Def().minValue && qty.Def().maxValue);
    EXPECT_EQ(qty.Def().minValue->ToString(), "1");
    EXPECT_EQ(qty.Def().maxValue->ToString(), "99");
    const vcl::TField& price = data_->FieldByName("price");
    ASSERT_TRUE(price.Def().minValue);
    EXPECT_EQ(price.Def().minValue->ToString(), "0");
    EXPECT_FALSE(price.Def().maxValue);
    // A negative bound, which the catalog writes as a quoted constant cast to the column's type.
    const vcl::TField& discount = data_->FieldByName("discount");
    ASSERT_TRUE(discount.Def().minValue && discount.Def().maxValue);
    EXPECT_EQ(discount.Def().minValue->ToString(), "-5");
    EXPECT_EQ(discount.Def().maxValue->ToString(), "50");
    EXPECT_FALSE(data_->FieldByName("note").Def().minValue);
    // A serial key is filled by the server: a new record needs no value for it; qty has its default.
    EXPECT_FALSE(data_->FieldByName("id").Required());
    EXPECT_FALSE(qty.Required());
    EXPECT_TRUE(data_->FieldByName("customer").Required());
    EXPECT_EQ(data_->FieldByName("customer").Size(), 40);
}

TEST_F(PostgresDataSet, RefusalsNameTheirFieldAndWriteNothing) {
    Exec(kOrders);
    Exec("INSERT INTO orders (customer, code) VALUES ('Bob', 'B1')");
    OpenTable("orders");
    struct Case {
        const char* field;
        std::function<void(vcl::TField&)> write;
        const char* refusedField;
    };
    const Case cases[] = {
        {"customer", [](vcl::TField& f) { f.Clear(); }, "customer"},
        {"qty", [](vcl::TField& f) { f.SetAsInteger(0); }, "qty"},
        {"price", [](vcl::TField& f) { f.SetAsDecimal(*TDecimal::Parse("-1")); }, "price"},
        {"code", [](vcl::TField& f) { f.SetAsString("B1"); }, "code"},
        {"buyer", [](vcl::TField& f) { f.SetAsInteger(42); }, "buyer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        data_->First();
        data_->Edit();
        data_->FieldByName("note").SetAsString("typed");
        c.write(data_->FieldByName(c.field));
        const auto [field, message] = Refusal([&] { data_->Post(); });
        EXPECT_EQ(field, c.refusedField) << message;
        EXPECT_EQ(data_->State(), vcl::dsEdit);
        EXPECT_EQ(data_->FieldByName("note").AsString(), "typed");
        data_->Cancel();
        EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".orders WHERE note IS NOT NULL"), "0");
    }
    // A new record refused stays in insert, with what was typed.
    data_->Insert();
    data_->FieldByName("qty").SetAsInteger(2);
    EXPECT_EQ(Refusal([&] { data_->Post(); }).first, "customer");
    EXPECT_EQ(data_->State(), vcl::dsInsert);
    EXPECT_EQ(data_->FieldByName("qty").AsInteger(), 2);
}

TEST_F(PostgresDataSet, ANewRecordMakesNoRowUntilItIsPosted) {
    Exec(kOrders);
    OpenTable("orders");
    data_->Insert();
    data_->FieldByName("customer").SetAsString("Cy");
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".orders"), "1");
    data_->Cancel();
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".orders"), "1");
    data_->Append();
    data_->FieldByName("customer").SetAsString("Cy");
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".orders"), "1");
    data_->Post();
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + schema_ + ".orders"), "2");
    // The record posted is current as the server holds it: its new key and its default.
    EXPECT_EQ(data_->FieldByName("customer").AsString(), "Cy");
    EXPECT_EQ(data_->FieldByName("qty").AsInteger(), 1);
    EXPECT_EQ(data_->FieldByName("id").AsInteger(), 2);
    EXPECT_EQ(data_->RecNo(), 2);
    EXPECT_EQ(data_->RecordCount(), 2);
}

TEST_F(PostgresDataSet, PagesThroughALargeTableByItsKeyBothWays) {
    // Keys with gaps and a key of two columns, past many pages.
    Exec("CREATE TABLE big (a integer, b text, v integer, PRIMARY KEY (a, b)); "
         "INSERT INTO big SELECT i / 2, CASE WHEN i % 2 = 0 THEN 'x' ELSE 'y' END, i FROM generate_series(1, 3001) i");
    OpenTable("big");
    ASSERT_EQ(data_->RecordCount(), 3001);
    std::int64_t expected = 1;
    for (; !data_->Eof(); data_->Next()) ASSERT_EQ(data_->FieldByName("v").AsInteger(), expected++);
    EXPECT_EQ(expected, 3002);
    for (; !data_->Bof(); data_->Prior()) ASSERT_EQ(data_->FieldByName("v").AsInteger(), --expected);
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(data_->MoveBy(2000), 2000);
    EXPECT_EQ(data_->FieldByName("v").AsInteger(), 2001);
    data_->Prior();
    EXPECT_EQ(data_->FieldByName("v").AsInteger(), 2000);
    data_->Last();
    EXPECT_EQ(data_->FieldByName("v").AsInteger(), 3001);
    data_->Prior();
    EXPECT_EQ(data_->FieldByName("v").AsInteger(), 3000);
    // An edit in the middle finds its record by the whole key.
    data_->MoveBy(-1000);
    data_->Edit();
    data_->FieldByName("v").SetAsInteger(-1);
    data_->Post();
    EXPECT_EQ(data_->RecNo(), 2000);
    EXPECT_EQ(Scalar("SELECT a::text || b FROM " + schema_ + ".big WHERE v = -1"), "1000x");
}

TEST_F(PostgresDataSet, AnEditOfTheKeyMovesTheRecordToItsPlace) {
    Exec("CREATE TABLE k (id integer PRIMARY KEY, v text); INSERT INTO k SELECT i, 'v' || i FROM generate_series(1, 5) i");
    OpenTable("k");
    data_->Next();
    data_->Edit();
    data_->FieldByName("id").SetAsInteger(10);
    data_->Post();
    EXPECT_EQ(data_->RecNo(), 5);
    EXPECT_EQ(data_->FieldByName("v").AsString(), "v2");
    data_->First();
    data_->Next();
    EXPECT_EQ(data_->FieldByName("id").AsInteger(), 3);
}

TEST_F(PostgresDataSet, QueriesTakeTheirParametersAsValuesAndNamesStayNames) {
    const std::string hostile = "od\"d ta;ble";
    Exec("CREATE TABLE \"od\"\"d ta;ble\" (\"sel\"\"ect\" integer PRIMARY KEY, \"what; DROP\" text)");
    Exec("INSERT INTO \"od\"\"d ta;ble\" VALUES (1, 'one'), (2, 'two'), (3, ':low')");
    OpenTable(hostile);
    data_->Last();
    EXPECT_EQ(data_->FieldByName("what; DROP").AsString(), ":low");
    data_->Edit();
    data_->FieldByName("what; DROP").SetAsString("'); DROP TABLE customers; --");
    data_->Post();
    EXPECT_EQ(Scalar("SELECT \"what; DROP\" FROM " + schema_ + ".\"od\"\"d ta;ble\" WHERE \"sel\"\"ect\" = 3"),
              "'); DROP TABLE customers; --");
    data_->Close();
    data_->SetTableName("");
    data_->SetSQL("SELECT \"sel\"\"ect\"::bigint AS n, \"what; DROP\" AS w FROM \"od\"\"d ta;ble\" "
                  "WHERE \"sel\"\"ect\" >= :low AND \"what; DROP\" <> ':low' ORDER BY 1");
    data_->SetParam("low", std::int64_t{2});
    data_->Open();
    ASSERT_EQ(data_->RecordCount(), 2);
    EXPECT_EQ(data_->FieldByName("n").AsInteger(), 2);
    EXPECT_FALSE(data_->CanModify());
}

TEST_F(PostgresDataSet, APostAfterTheServerDroppedTheSessionKeepsWhatWasTypedAndGoesThroughOnceBack) {
    Exec(kOrders);
    // Options of libpq's pass through: the name the server shows picks out this data set's session.
    const std::string name = "lost_" + std::to_string(::getpid());
    connection_->SetConnectionString(ConnInfo() + " application_name=" + name + " sslmode=disable");
    OpenTable("orders");
    data_->Edit();
    data_->FieldByName("note").SetAsString("typed");
    EXPECT_EQ(Scalar("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '" +
                     name + "'"),
              "1");
    const auto [field, message] = Refusal([&] { data_->Post(); });
    EXPECT_NE(message.find("connection to the server was lost"), std::string::npos) << message;
    EXPECT_EQ(data_->State(), vcl::dsEdit);
    EXPECT_EQ(data_->FieldByName("note").AsString(), "typed");
    data_->Post();
    EXPECT_EQ(Scalar("SELECT note FROM " + schema_ + ".orders"), "typed");
}

// Two clerks on the same orders: this test's data set, and another one with a connection of its own, each on
// the first record as both read it (qty 3, price 12.50, note NULL).
class TwoClerks : public PostgresDataSet {
protected:
    void SetUp() override {
        PostgresDataSet::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(kOrders);
        otherConnection_.reset(vcl::New<vcl::TPostgresConnection>(nullptr));
        otherConnection_->SetConnectionString(ConnInfo());
        other_.reset(vcl::New<vcl::TPostgresDataSet>(nullptr));
        other_->Name = "Other";
        other_->SetConnection(otherConnection_.get());
        other_->SetTableName("orders");
        other_->Open();
        OpenTable("orders");
    }
    void TearDown() override {
        other_.reset();
        otherConnection_.reset();
        PostgresDataSet::TearDown();
    }
    // The other clerk writes and posts first.
    void OtherPosts(const char* field, const vcl::TFieldValue& value) { Clerks().OtherPosts(field, value); }
    std::string Held(const char* column) { return Scalar(std::string("SELECT ") + column + "::text FROM " + schema_ + ".orders"); }
    quelt::test::TwoClerkCases Clerks() {
        return {*data_, *other_, [this](const char* column) { return Held(column); },
                [this](const std::string& sql) { Exec(sql); }};
    }

    std::unique_ptr<vcl::TPostgresConnection> otherConnection_;
    std::unique_ptr<vcl::TPostgresDataSet> other_;
};

TEST_F(TwoClerks, ChangesOfDifferentFieldsAreBothKept) {
    data_->Edit();
    data_->FieldByName("note").SetAsString("mine");
    OtherPosts("qty", std::int64_t{5});
    data_->Post();
    EXPECT_EQ(Held("qty"), "5");
    EXPECT_EQ(Held("note"), "mine");
    // The record shown is the merged one.
    EXPECT_EQ(data_->FieldByName("qty").AsInteger(), 5);
    EXPECT_EQ(data_->FieldByName("note").AsString(), "mine");
}

TEST_F(TwoClerks, TheSameChangeByBothIsNoConflict) {
    data_->Edit();
    data_->FieldByName("qty").SetAsInteger(5);
    OtherPosts("qty", std::int64_t{5});
    data_->Post();
    EXPECT_EQ(Held("qty"), "5");
}

TEST_F(TwoClerks, ASameFieldChangedTwoWaysIsAConflictWithTheThreeValues) {
    Clerks().ASameFieldChangedTwoWaysIsAConflictWithTheThreeValues({
        {"qty", std::int64_t{5}, std::int64_t{7}, "3"},
        {"price", *TDecimal::Parse("13.00"), *TDecimal::Parse("11.25"), "12.50"},
        // Changed from NULL: the original compares as NULL, not as "".
        {"note", vcl::String("theirs"), vcl::String("mine"), ""},
    });
}

TEST_F(TwoClerks, EachChoiceOfAConflictPostsItsValue) { Clerks().EachChoiceOfAConflictPostsItsValue(); }

TEST_F(TwoClerks, ARecordDeletedMeanwhileIsKeptAsNewOrDropped) { Clerks().ARecordDeletedMeanwhileIsKeptAsNewOrDropped(); }

TEST_F(TwoClerks, AVersionColumnDecidesWhetherTheRecordChanged) { Clerks().AVersionColumnDecidesWhetherTheRecordChanged(); }

TEST_F(TwoClerks, TakingTheirValueAfterAConflictPostsTheRest) { Clerks().TakingTheirValueAfterAConflictPostsTheRest(); }

TEST_F(TwoClerks, ARecordDeletedMeanwhileIsSaidSoAndTheEditStays) {
    Clerks().ARecordDeletedMeanwhileIsSaidSoAndTheEditStays();
}

TEST_F(TwoClerks, ADeleteOfARecordChangedMeanwhileIsRefusedOnce) {
    Clerks().ADeleteOfARecordChangedMeanwhileIsRefusedOnce();
}

// A form file's text with a connection whose properties are `properties`.
std::string FormWithConnection(const std::string& properties) {
    return "object Form1: TForm\n  object Db: TPostgresConnection\n" + properties + "  end\nend\n";
}

std::unique_ptr<vcl::TForm> ReadForm(const std::string& text) {
    vcl::RegisterClass<vcl::TForm>();
    vcl::RegisterPostgresClasses();
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "orders.qfm"), *form,
                               [](const std::string&) { return std::nullopt; }, "orders.qfm");
    return form;
}

TEST_F(PostgresDataSet, FormFilesNeverHoldAPassword) {
    const char* secret = "s3cr3t-W0rd";
    for (const std::string& holder : {
             "    ConnectionString = 'host=/tmp dbname=orders password=" + std::string(secret) + "'\n",
             "    ConnectionString = 'postgresql://clerk:" + std::string(secret) + "@db/orders'\n",
             "    Password = '" + std::string(secret) + "'\n",
         }) {
        SCOPED_TRACE(holder);
        try {
            ReadForm(FormWithConnection(holder));
            ADD_FAILURE() << "a form file with a password was read";
        } catch (const vcl::Exception& error) {
            EXPECT_NE(std::string(error.Message()).find("password"), std::string::npos) << error.Message();
            EXPECT_EQ(std::string(error.Message()).find(secret), std::string::npos) << error.Message();
        }
    }
    // A form read without one connects through what libpq finds (here the server's trust on its socket), and
    // what a program gives as a password is never written back.
    std::string conninfo = ConnInfo();
    std::unique_ptr<vcl::TForm> form =
        ReadForm(FormWithConnection("    ConnectionString = '" + conninfo + "'\n    Connected = True\n"));
    auto* db = dynamic_cast<vcl::TPostgresConnection*>(form->FindComponent("Db"));
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->GetConnected());
    db->Close();
    db->SetPassword(secret);
    const std::string written = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form));
    EXPECT_EQ(written.find(secret), std::string::npos) << written;
    EXPECT_NE(written.find("ConnectionString"), std::string::npos) << written;
}

TEST_F(PostgresDataSet, OnLoginSuppliesThePasswordTheServerAsksForAndNoErrorShowsIt) {
    // The test server asks the members of quelt_password_users for a password (scripts/pg-test-server.sh).
    Exec("DO $$ BEGIN CREATE ROLE quelt_password_users; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    const std::string clerk = schema_ + "_clerk";
    Exec("CREATE ROLE " + clerk + " LOGIN PASSWORD 'right-one' IN ROLE quelt_password_users");
    connection_->SetConnectionString(base_ + " user=" + clerk);
    // Without OnLogin (and no password file), the server's demand is the reason given.
    EXPECT_NE(Refusal([&] { connection_->Open(); }).second.find("password"), std::string::npos);
    std::vector<std::string> given = {"wrong-one", "right-one"};
    int asked = 0;
    connection_->OnLogin = vcl::TNotifyEvent([&](vcl::TObject*) { connection_->SetPassword(given[asked++]); });
    const std::string refused = Refusal([&] { connection_->Open(); }).second;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(refused.find("wrong-one"), std::string::npos) << refused;
    EXPECT_FALSE(connection_->GetConnected());
    connection_->Open();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(connection_->GetConnected());
    connection_->Close();
    Exec("DROP ROLE " + clerk);
}

}  // namespace
}  // namespace quelt::test
