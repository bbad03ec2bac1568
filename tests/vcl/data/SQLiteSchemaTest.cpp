// What a table's schema gives its fields: the kind from the declared type,
// lengths, precisions, NOT NULL, and the bounds of the simple CHECKs.
#include "OrdersDatabase.h"

namespace quelt::test {
namespace {

struct ColumnCase {
    const char* declaration;
    vcl::TFieldType type;
    int size;
    int precision;
    int scale;
    bool required;
    const char* min;  // nullptr: no bound
    const char* max;
};

using SQLiteSchema = OrdersDatabase;

TEST_F(SQLiteSchema, GivesEachColumnItsKindLengthAndBounds) {
    const ColumnCase cases[] = {
        {"c INTEGER", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c BIGINT NOT NULL", vcl::ftInteger, 0, 0, 0, true, nullptr, nullptr},
        {"c INTEGER NOT NULL DEFAULT 5", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c VARCHAR(40)", vcl::ftString, 40, 0, 0, false, nullptr, nullptr},
        {"c TEXT", vcl::ftString, 0, 0, 0, false, nullptr, nullptr},
        {"c REAL", vcl::ftFloat, 0, 0, 0, false, nullptr, nullptr},
        {"c NUMERIC(10, 2)", vcl::ftDecimal, 0, 10, 2, false, nullptr, nullptr},
        {"c DECIMAL", vcl::ftDecimal, 0, 0, 0, false, nullptr, nullptr},
        {"c BOOLEAN", vcl::ftBoolean, 0, 0, 0, false, nullptr, nullptr},
        {"c BLOB", vcl::ftUnknown, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (c BETWEEN 0 AND 20)", vcl::ftInteger, 0, 0, 0, false, "0", "20"},
        {"c INTEGER CHECK (c >= -5 AND c < 10)", vcl::ftInteger, 0, 0, 0, false, "-5", "9"},
        {"c REAL CHECK (0.5 <= c)", vcl::ftFloat, 0, 0, 0, false, "0.5", nullptr},
        {"c REAL CHECK (c > 0)", vcl::ftFloat, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (c IN (0, 1))", vcl::ftBoolean, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (c IN (1, 2))", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (c >= 0 OR c <= -10)", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (length(c) < 3)", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER, CONSTRAINT small CHECK (c <= 7), CHECK (c >= 2)", vcl::ftInteger, 0, 0, 0, false, "2", "7"},
        {"c INTEGER CHECK (c BETWEEN 3 AND 3)", vcl::ftInteger, 0, 0, 0, false, "3", "3"},
        // Bounds that cross, in one CHECK or across two, allow no value but NULL: none is given.
        {"c INTEGER CHECK (c BETWEEN 5 AND 1)", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK (c > 5 AND c < 6)", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c DECIMAL(20, 4), CHECK (c >= 215), CHECK (10 >= c)", vcl::ftDecimal, 0, 20, 4, false, nullptr, nullptr},
        {"\"C\" INTEGER CHECK (\"c\" BETWEEN 1 AND 2) -- ) CHECK (c > 100", vcl::ftInteger, 0, 0, 0, false, "1", "2"},
        // Parentheses, as PostgreSQL's catalog writes a CHECK back (its casts are in the PostgreSQL tests); a quoted
        // number is a text to SQLite.
        {"c INTEGER CHECK (((c >= 1) AND (c <= 99)))", vcl::ftInteger, 0, 0, 0, false, "1", "99"},
        {"c NUMERIC(10,2) CHECK ((c >= (0)) AND ((-5) <= c) AND (c <= (7.5)))", vcl::ftDecimal, 0, 10, 2, false, "0", "7.5"},
        {"c INTEGER CHECK (c >= '5')", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
        {"c INTEGER CHECK ((c >= 1) OR (c <= -1))", vcl::ftInteger, 0, 0, 0, false, nullptr, nullptr},
    };
    int table = 0;
    for (const ColumnCase& c : cases) {
        const std::string name = "t" + std::to_string(++table);
        Exec("CREATE TABLE " + name + " (" + c.declaration + "\n)");
        orders_->Close();
        orders_->SetTableName(name);
        orders_->Open();
        const vcl::TFieldDef& def = orders_->Fields()[0]->Def();
        EXPECT_EQ(def.type, c.type) << c.declaration;
        EXPECT_EQ(def.size, c.size) << c.declaration;
        EXPECT_EQ(def.precision, c.precision) << c.declaration;
        EXPECT_EQ(def.scale, c.scale) << c.declaration;
        EXPECT_EQ(def.required, c.required) << c.declaration;
        EXPECT_EQ(def.minValue ? def.minValue->ToString() : "none", c.min ? c.min : "none") << c.declaration;
        EXPECT_EQ(def.maxValue ? def.maxValue->ToString() : "none", c.max ? c.max : "none") << c.declaration;
    }
}

TEST_F(SQLiteSchema, AnUnknownTableIsACleanError) {
    orders_->SetTableName("nothing");
    try {
        orders_->Open();
        FAIL() << "opened";
    } catch (const vcl::EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "Table 'nothing' not found");
    }
    EXPECT_EQ(orders_->State(), vcl::dsInactive);
}

}  // namespace
}  // namespace quelt::test
