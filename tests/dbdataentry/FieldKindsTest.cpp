// What a bound box takes from its field: the data type, the bounds of a
// simple CHECK with their checks on, the most characters of a text and
// whether a value is needed; and what the program or the form file set,
// which stays and alone is stored.

#include "BoundForm.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/sqlite/SQLiteComponents.h"

namespace quelt::test {
namespace {

struct FieldKind {
    const char* column;
    TDataType type;
    bool checkMin, checkMax;
    double min, max;  // compared only where checked
    int maxLength;
    bool required;
};

class FieldKinds : public BoundForm, public ::testing::WithParamInterface<FieldKind> {};

TEST_P(FieldKinds, TheBoxTakesTypeBoundsLengthAndNeedFromTheColumn) {
    const FieldKind& kind = GetParam();
    TQueltDBDataEntry& box = Box(kind.column);
    OpenAt(1);
    EXPECT_EQ(box.DataType(), kind.type);
    EXPECT_EQ(box.CheckMin(), kind.checkMin);
    EXPECT_EQ(box.CheckMax(), kind.checkMax);
    if (kind.checkMin) {
        EXPECT_EQ(static_cast<double>(box.Min()), kind.min);
    }
    if (kind.checkMax) {
        EXPECT_EQ(static_cast<double>(box.Max()), kind.max);
    }
    EXPECT_EQ(box.MaxLength(), kind.maxLength);
    EXPECT_EQ(box.Required(), kind.required);
    EXPECT_EQ(beeps_, 0) << "binding corrects nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FieldKinds,
    ::testing::Values(
        // INTEGER NOT NULL DEFAULT 1 CHECK (qty BETWEEN 1 AND 99): the default makes it no need.
        FieldKind{"qty", dtInteger, true, true, 1, 99, 0, false},
        // NUMERIC(10,2) CHECK (price >= 0); NUMERIC(5,2) without one.
        FieldKind{"price", dtReal, true, false, 0, 0, 0, false},
        FieldKind{"discount", dtReal, false, false, 0, 0, 0, false},
        FieldKind{"weight", dtReal, false, false, 0, 0, 0, false},
        // INTEGER CHECK (paid IN (0, 1)) is a Boolean column.
        FieldKind{"paid", dtBoolean, false, false, 0, 0, 0, false},
        FieldKind{"customer", dtString, false, false, 0, 0, 40, true},
        FieldKind{"note", dtString, false, false, 0, 0, 0, false},
        FieldKind{"buyer", dtInteger, false, false, 0, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.column); });

TEST_F(BoundForm, WhatTheProgramSetStaysWhileTheRestFollowsTheField) {
    TQueltDBDataEntry& box = Box("qty");
    box.DataType = dtReal;
    box.Max = 50;
    OpenAt(1);
    EXPECT_EQ(box.DataType(), dtReal);
    EXPECT_EQ(box.Max(), 50);
    EXPECT_TRUE(box.CheckMax()) << "the check is the field's, the bound the program's";
    EXPECT_EQ(box.Min(), 1);
    EXPECT_TRUE(box.CheckMin());
}

TEST_F(BoundForm, AFieldBoundBelowWhatTheProgramSetIsLeftOut) {
    TQueltDBDataEntry& box = Box("qty");
    box.Max = 0;  // below the column's lower bound 1
    OpenAt(1);
    EXPECT_EQ(box.Max(), 0);
    EXPECT_EQ(box.Min(), 0);
    EXPECT_FALSE(box.CheckMin()) << "the column's 1 would cross the Max the program set";
    EXPECT_TRUE(box.CheckMax());
}

// A form file holds the binding and what was set, not what the field gives:
// read again, the box takes the field's anew and the text writes the same.
TEST_F(BoundForm, AFormFileStoresTheBindingAndWhatWasSetOnly) {
    vcl::RegisterSQLiteClasses();
    vcl::RegisterClass<vcl::TForm>();
    vcl::RegisterClass<TQueltDBDataEntry>();
    auto* db = vcl::New<vcl::TSQLiteConnection>(form_.get());
    db->Name = "Db";
    db->SetDatabaseName(path_);
    auto* orders = vcl::New<vcl::TSQLiteDataSet>(form_.get());
    orders->Name = "FormOrders";
    orders->SetConnection(db);
    orders->SetTableName("orders");
    source_->SetDataSet(orders);
    TQueltDBDataEntry& qty = Box("qty");
    qty.Max = 50;
    orders->Open();

    const std::string text = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form_));
    EXPECT_NE(text.find("DataSource = OrdersSource"), std::string::npos) << text;
    EXPECT_NE(text.find("DataField = 'qty'"), std::string::npos) << text;
    EXPECT_NE(text.find("Max = 50"), std::string::npos) << text;
    for (const char* fromField : {"Min =", "CheckMin", "CheckMax", "DataType", "Text ="})
        EXPECT_EQ(text.find(fromField), std::string::npos) << fromField << " in\n" << text;

    std::unique_ptr<vcl::TForm> read(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "orders.qfm"), *read,
                               [](const std::string&) { return std::nullopt; }, "orders.qfm");
    auto* readQty = dynamic_cast<TQueltDBDataEntry*>(read->FindComponent("qtyBox"));
    ASSERT_NE(readQty, nullptr);
    EXPECT_EQ(static_cast<vcl::TComponent*>(readQty->GetDataSource()), read->FindComponent("OrdersSource"));
    EXPECT_EQ(readQty->DataType(), dtInteger);
    EXPECT_EQ(readQty->Max(), 50);
    EXPECT_EQ(readQty->Min(), 1);
    EXPECT_EQ(readQty->Text(), "3");
    EXPECT_EQ(vcl::forms::WriteForm(vcl::forms::WriteComponents(*read)), text);
}

}  // namespace
}  // namespace quelt::test
