#pragma once
// What the designer's data-form tests share: a component that is no control
// (a timer, with a reference to another), a data-aware box of the tests' own
// (the data layer's DataSource and DataField, and a box's DataType and
// bounds), and a real SQLite file with an orders table in a fresh folder.

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/data/DataSource.h"
#include "vcl/packages/Palette.h"
#include "vcl/sqlite/SQLiteComponents.h"
#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace designertest {

class TTestTimer : public vcl::TComponent {
    VCL_CLASS(TTestTimer, vcl::TComponent)

public:
    VCL_PUBLISHED(std::int32_t, Interval, vcl::Reads(&Self::FInterval), vcl::Writes(&Self::FInterval),
                  vcl::Default(1000));
    VCL_PUBLISHED(TTestTimer*, Partner, vcl::Reads(&Self::FPartner), vcl::Writes(&Self::FPartner),
                  vcl::Default(nullptr));

private:
    std::int32_t FInterval = 1000;
    TTestTimer* FPartner = nullptr;
};

enum TTestDataType : std::uint8_t { dtString, dtInteger, dtReal, dtBoolean };
inline std::span<const char* const> EnumMemberNames(TTestDataType) {
    static constexpr const char* names[] = {"dtString", "dtInteger", "dtReal", "dtBoolean"};
    return names;
}

class TTestBoundBox : public vcl::TComboBox {
    VCL_CLASS(TTestBoundBox, vcl::TComboBox)

public:
    vcl::TDataSource* GetDataSource() const { return FLink.DataSource(); }
    void SetDataSource(vcl::TDataSource* source) { FLink.SetDataSource(source); }
    const vcl::String& GetDataField() const { return FLink.FieldName(); }
    void SetDataField(const vcl::String& name) { FLink.SetFieldName(name); }

    VCL_PUBLISHED(vcl::TDataSource*, DataSource, vcl::Reads(&Self::GetDataSource), vcl::Writes(&Self::SetDataSource),
                  vcl::Default(nullptr));
    VCL_PUBLISHED(vcl::String, DataField, vcl::Reads(&Self::GetDataField), vcl::Writes(&Self::SetDataField),
                  vcl::Default(""));
    VCL_PUBLISHED(TTestDataType, DataType, vcl::Reads(&Self::FDataType), vcl::Writes(&Self::FDataType),
                  vcl::Default(dtString));
    VCL_PUBLISHED(vcl::Extended, Max, vcl::Reads(&Self::FMax), vcl::Writes(&Self::SetMax));
    VCL_PUBLISHED(vcl::Extended, Min, vcl::Reads(&Self::FMin), vcl::Writes(&Self::SetMin));
    VCL_PUBLISHED(bool, CheckMax, vcl::Reads(&Self::FCheckMax), vcl::Writes(&Self::FCheckMax), vcl::Default(false));
    VCL_PUBLISHED(bool, CheckMin, vcl::Reads(&Self::FCheckMin), vcl::Writes(&Self::FCheckMin), vcl::Default(false));
    VCL_PUBLISHED(std::int32_t, MaxLength, vcl::Reads(&Self::FMaxLength), vcl::Writes(&Self::FMaxLength),
                  vcl::Default(0));
    VCL_PUBLISHED(bool, Required, vcl::Reads(&Self::FRequired), vcl::Writes(&Self::FRequired), vcl::Default(false));

private:
    // As the box: a Min above Max is refused.
    void SetMax(vcl::Extended value) {
        if (value < FMin) throw vcl::EPropertyError("Max below Min");
        FMax = value;
    }
    void SetMin(vcl::Extended value) {
        if (value > FMax) throw vcl::EPropertyError("Min above Max");
        FMin = value;
    }

    vcl::TFieldDataLink FLink;
    TTestDataType FDataType = dtString;
    vcl::Extended FMax = 0;
    vcl::Extended FMin = 0;
    bool FCheckMax = false;
    bool FCheckMin = false;
    std::int32_t FMaxLength = 0;
    bool FRequired = false;
};

inline constexpr const char* kTestPage = "Data Tests";

// The data layer's classes registered, and the tests' own on a palette page
// of their own (the box only when asked: a package may bring the real one);
// taken off again when the registration goes.
class DataClasses {
public:
    explicit DataClasses(bool withBox = true) {
        vcl::RegisterSQLiteClasses();
        vcl::RegisterComponents(kTestPage, {vcl::ComponentClass::Of<TTestTimer>()});
        if (withBox) vcl::RegisterComponents(kTestPage, {vcl::ComponentClass::Of<TTestBoundBox>()});
    }
    ~DataClasses() { vcl::ForgetModuleComponents(nullptr); }
    DataClasses(const DataClasses&) = delete;
    DataClasses& operator=(const DataClasses&) = delete;
};

inline constexpr const char* kOrdersTable = R"(
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  qty INTEGER NOT NULL DEFAULT 1 CHECK (qty BETWEEN 1 AND 99),
  price NUMERIC(10,2) CHECK (price >= 0),
  paid BOOLEAN
);
INSERT INTO orders (customer, qty, price, paid) VALUES ('Ada', 3, 12.50, 1);
)";

// A folder of its own with orders.db in it, gone with the object.
class OrdersFile {
public:
    OrdersFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "designer-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        folder_ = pattern;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, kOrdersTable, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    ~OrdersFile() { std::filesystem::remove_all(folder_); }
    OrdersFile(const OrdersFile&) = delete;
    OrdersFile& operator=(const OrdersFile&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::string Path() const { return (folder_ / "orders.db").string(); }

private:
    std::filesystem::path folder_;
};

}  // namespace designertest
