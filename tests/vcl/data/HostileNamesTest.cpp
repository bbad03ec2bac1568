// Text written to look like SQL, given as a table name (in code and in a form
// file), as a field name and as a typed value: as a value it is stored as it
// is, as a name it names a table or column of that name or none, and nothing
// else in the database changes.
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "DataFormFile.h"

namespace quelt::test {
namespace {

// Each closes what the statement around it would quote and starts a statement of its own.
const std::vector<std::string> kHostile = {
    "'); DROP TABLE orders; --",
    "orders\"; DROP TABLE orders; --",
    "orders]; DELETE FROM orders; --",
    "orders`; UPDATE orders SET qty = 0; --",
    "orders' OR '1'='1",
    std::string("orders\0\"; DROP TABLE orders; --", 31),
    "orders\n; DROP TABLE orders; --",
};

class HostileNames : public DataFormFile {
protected:
    // Every table's definition and every row of it, read past the data layer.
    std::string Snapshot() {
        std::string all;
        std::vector<std::string> tables;
        Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", [&](sqlite3_stmt* row) {
            tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
        });
        for (const std::string& table : tables)
            Rows("SELECT * FROM \"" + Doubled(table) + "\" ORDER BY rowid", [&](sqlite3_stmt* row) {
                all += table + ":";
                for (int i = 0; i < sqlite3_column_count(row); ++i) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
                    all += std::to_string(sqlite3_column_type(row, i)) + "=" + (text ? text : "") + "|";
                }
                all += "\n";
            });
        Rows("SELECT group_concat(name || ' ' || coalesce(sql, ''), ';') FROM sqlite_master", [&](sqlite3_stmt* row) {
            all += reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        });
        return all;
    }

    template <class Each>
    void Rows(const std::string& sql, Each&& each) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw_);
        while (sqlite3_step(statement) == SQLITE_ROW) each(statement);
        sqlite3_finalize(statement);
    }
    static std::string Doubled(const std::string& name) {
        std::string doubled;
        for (char c : name) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
        return doubled;
    }

    // A form with a connection to the test's file and a data set over `table`, written as the library writes it.
    std::string FormText(const std::string& table, bool active) {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        form->Name = "OrderForm";
        auto* db = vcl::New<vcl::TSQLiteConnection>(form.get());
        db->Name = "Db";
        db->SetDatabaseName(path_);
        auto* records = vcl::New<vcl::TSQLiteDataSet>(form.get());
        records->Name = "Records";
        records->SetConnection(db);
        records->SetTableName(table);
        std::string text = Text(*form);
        // The open state as a form file of the user's holds it; the writer saw a closed data set.
        if (active) text.replace(text.find("    TableName"), 0, "    Active = True\n");
        return text;
    }
};

TEST_F(HostileNames, AsATypedValueIsStoredAsItIsAndChangesNothingElse) {
    const std::string before = Snapshot();
    orders_->Open();
    for (const std::string& value : kHostile) {
        orders_->First();
        orders_->Edit();
        orders_->FieldByName("note").SetAsString(value);
        orders_->Post();
        EXPECT_EQ(orders_->FieldByName("note").AsString(), value);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw_, "SELECT note FROM orders WHERE id = 1", -1, &statement, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))),
                  value);
        sqlite3_finalize(statement);
        // A new record with it as its every text.
        orders_->Append();
        orders_->FieldByName("customer").SetAsString(value.substr(0, 40));
        orders_->FieldByName("code").SetAsString(value);
        orders_->Post();
        EXPECT_EQ(orders_->FieldByName("code").AsString(), value);
        orders_->Delete();
    }
    // Put back, the one value edited: everything else is as it was.
    Exec("UPDATE orders SET note = '' WHERE id = 1");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HostileNames, AsANameOfNoTableOrFieldIsRefusedAndChangesNothing) {
    const std::string before = Snapshot();
    for (const std::string& name : kHostile) {
        orders_->SetTableName(name);
        EXPECT_THROW(orders_->Open(), vcl::EDatabaseError) << name;
        // In a form file: written and read back as the same name, and refused when the form opens it.
        const std::string text = FormText(name, false);
        std::unique_ptr<vcl::TForm> form = Read(text);
        auto* records = dynamic_cast<vcl::TSQLiteDataSet*>(form->FindComponent("Records"));
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(records->GetTableName(), name);
        EXPECT_THROW(Read(FormText(name, true)), vcl::Exception) << text;
    }
    orders_->SetTableName("orders");
    orders_->Open();
    std::unique_ptr<vcl::TDataSource> source(vcl::New<vcl::TDataSource>(nullptr));
    source->SetDataSet(orders_.get());
    for (const std::string& name : kHostile) {
        EXPECT_THROW(orders_->FieldByName(name), vcl::EDatabaseError);
        EXPECT_EQ(orders_->FindField(name), nullptr);
        vcl::TFieldDataLink link;
        link.SetFieldName(name);
        link.SetDataSource(source.get());
        EXPECT_EQ(link.Field(), nullptr);
        EXPECT_THROW(orders_->Locate(name, std::string("Ada")), vcl::EDatabaseError);
    }
    orders_->Close();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HostileNames, AsTheNameOfARealTableAndColumnIsOnlyThatName) {
    const std::string table = kHostile[0];
    const std::string column = kHostile[1];
    Exec("CREATE TABLE \"" + Doubled(table) + "\" (\"" + Doubled(column) + "\" TEXT, n INTEGER)");
    const std::string before = Snapshot();
    std::unique_ptr<vcl::TForm> form = Read(FormText(table, true));
    auto* records = dynamic_cast<vcl::TSQLiteDataSet*>(form->FindComponent("Records"));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->State(), vcl::dsBrowse);
    records->Append();
    records->FieldByName(column).SetAsString(kHostile[2]);
    records->Post();
    records->Edit();
    records->FieldByName(column).SetAsString(kHostile[3]);
    records->FieldByName("n").SetAsInteger(7);
    records->Post();
    EXPECT_EQ(records->RecordCount(), 1);
    EXPECT_EQ(records->FieldByName(column).AsString(), kHostile[3]);
    records->Delete();
    EXPECT_EQ(records->RecordCount(), 0);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace quelt::test
