// A record's value shown by its box leaves the box exactly as the program's
// write of the same text leaves a box of the same type: the filter keeps the
// text, and the value, the list's item, the notices, the beeps and OnChange
// are the same, for every field kind and its edge values under each decimal
// character. The box takes the short way for the values its filter keeps
// whole; a value it does not take it for (a number out of the box's range, a
// text in a number column) goes through the filter, and must end the same.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoundForm.h"
#include "MemoryDataSet.h"
#include "support/DecimalSeparator.h"
#include "vcl/controls/PlatformObserver.h"

namespace quelt::test {
namespace {

using quelt::testing::DecimalSeparator;
using vcl::TDecimal;
using vcl::TFieldValue;

// What the platform hears of one box (and every beep), and its OnChange, one
// line each.
class BoxNotices : public vcl::IPlatformObserver {
public:
    explicit BoxNotices(TQueltDataEntry& box) : box_(box) {
        vcl::AddPlatformListener(this);
        box.OnChange = [this](TObject*) { lines.push_back("OnChange"); };
    }
    ~BoxNotices() override { vcl::RemovePlatformListener(this); }
    BoxNotices(const BoxNotices&) = delete;
    BoxNotices& operator=(const BoxNotices&) = delete;

    std::vector<std::string> lines;

    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.control != nullptr && notice.control != &box_) return;
        std::string line = std::to_string(static_cast<int>(notice.kind)) + " " +
                           std::to_string(static_cast<int>(notice.aspect));
        if (const auto* text = std::get_if<const vcl::String*>(&notice.value)) line += " '" + **text + "'";
        if (const auto* number = std::get_if<int>(&notice.value)) line += " " + std::to_string(*number);
        lines.push_back(line);
    }

private:
    TQueltDataEntry& box_;
};

vcl::TFieldDef Column(vcl::TFieldType type, int size = 0, int scale = 0) {
    vcl::TFieldDef def;
    def.name = "value";
    def.type = type;
    def.size = size;
    def.precision = scale > 0 ? 18 : 0;
    def.scale = scale;
    return def;
}

TDecimal Exact(const std::string& text) { return *TDecimal::Parse(text); }

struct ShownCase {
    const char* name;
    vcl::TFieldDef column;
    TFieldValue value;
    // Whether the box's type takes the field's text as it is.
    bool admitted = true;
    // A type the program gave the box, in place of the field's.
    std::optional<TDataType> boxType = std::nullopt;
};

// A value of each kind that the box shows first, before the case's value.
TFieldValue StartingValue(vcl::TFieldType type) {
    switch (type) {
        case vcl::ftInteger: return std::int64_t{7};
        case vcl::ftFloat: return 7.5;
        case vcl::ftDecimal: return Exact("7.25");
        case vcl::ftBoolean: return false;
        case vcl::ftString:
        case vcl::ftUnknown: break;
    }
    return vcl::String("start");
}

std::vector<ShownCase> ShownCases() {
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    const vcl::TFieldDef integer = Column(vcl::ftInteger);
    const vcl::TFieldDef money = Column(vcl::ftDecimal, 0, 2);
    const vcl::TFieldDef numeric = Column(vcl::ftDecimal);
    const vcl::TFieldDef real = Column(vcl::ftFloat);
    const vcl::TFieldDef boolean = Column(vcl::ftBoolean);
    const vcl::TFieldDef name = Column(vcl::ftString, 12);
    const std::string manyWholeDigits(299, '9');
    return {
        {"integer zero", integer, std::int64_t{0}},
        {"integer negative", integer, std::int64_t{-1}},
        {"integer largest of 32 bits", integer, std::int64_t{Limits32::max()}},
        {"integer smallest of 32 bits", integer, std::int64_t{Limits32::min()}},
        {"integer just past 32 bits", integer, std::int64_t{Limits32::max()} + 1, false},
        {"integer just below 32 bits", integer, std::int64_t{Limits32::min()} - 1, false},
        {"integer largest of 64 bits", integer, std::int64_t{Limits64::max()}, false},
        {"integer smallest of 64 bits", integer, std::int64_t{Limits64::min()}, false},
        {"text in an integer column", integer, vcl::String("12abc"), false},
        {"fraction in an integer column", integer, 2.5, false},
        {"integer in a real box", integer, std::int64_t{Limits64::min()}, true, dtReal},
        {"integer in a text box", integer, std::int64_t{-42}, true, dtString},
        {"decimal zero", money, Exact("0")},
        {"decimal negative below one", money, Exact("-0.05")},
        {"decimal at the column's scale", money, Exact("12.5")},
        {"decimal of fifteen digits", money, Exact("1234567890123.45")},
        {"decimal of twenty digits", money, Exact("-12345678901234567.89")},
        {"decimal with more places than the column", money, Exact("1.005")},
        {"decimal of many places", numeric, Exact("0.000000000000000000000000000001")},
        {"decimal of 299 whole digits", numeric, Exact(manyWholeDigits)},
        {"decimal above the largest real", numeric, Exact("1" + std::string(310, '0')), false},
        {"decimal below the most negative real", numeric, Exact("-1" + std::string(310, '0')), false},
        {"whole number in a decimal column", money, std::int64_t{-3}},
        {"text in a decimal column", money, vcl::String("4.5")},
        {"decimal in an integer box", money, Exact("12.50"), false, dtInteger},
        {"real zero", real, 0.0},
        {"real negative zero", real, -0.0},
        {"real with a fraction", real, -1234.5},
        {"real tiny", real, 1e-5},
        {"real with an exponent", real, 1.5e-10},
        {"real of seventeen digits", real, 0.1 + 0.2},
        {"real large", real, 1e299},
        {"real negative and large", real, -1e299},
        {"real smallest", real, std::numeric_limits<double>::denorm_min()},
        {"real largest", real, std::numeric_limits<double>::max(), false},
        {"real most negative", real, std::numeric_limits<double>::lowest(), false},
        {"Boolean true", boolean, true},
        {"Boolean false", boolean, false},
        {"Boolean in an integer box", boolean, true, false, dtInteger},
        {"text empty", name, vcl::String("")},
        {"text at the size limit", name, vcl::String("twelve chars")},
        {"text that looks like a number", name, vcl::String("-12.50")},
    };
}

class ShownValue : public BoundForm {
protected:
    void SetUp() override {
        BoundForm::SetUp();
        other_.reset(vcl::New<vcl::TForm>(nullptr));
    }
    void TearDown() override {
        source_->SetDataSet(nullptr);
        other_.reset();
        BoundForm::TearDown();
    }

    TQueltDBDataEntry& BoundBox(const char* name, std::optional<TDataType> type) {
        auto* box = vcl::New<TQueltDBDataEntry>(form_.get());
        box->Name = name;
        if (type) box->DataType = *type;
        box->SetDataSource(source_);
        box->SetDataField("value");
        return *box;
    }

    // The box showing the case's value after a starting value, against a
    // box of the same type that the program writes the same texts into: the
    // field's texts as a box that filters nothing (dtCustom) shows them.
    void Check(const ShownCase& shown) {
        SCOPED_TRACE(shown.name);
        TMemoryDataSet records;
        records.columns = {shown.column};
        records.rows = {{StartingValue(shown.column.type)}, {shown.value}};
        source_->SetDataSet(&records);
        TQueltDBDataEntry& bound = BoundBox("Box", shown.boxType);
        const TQueltDBDataEntry& unfiltered = BoundBox("Unfiltered", dtCustom);
        records.Open();
        auto* written = vcl::New<TQueltDataEntry>(other_.get());
        written->Name = "Box";
        written->DataType = bound.DataType();
        written->Text = unfiltered.Text();
        ASSERT_EQ(written->Text(), bound.Text()) << "the starting value";

        beeps_ = 0;
        std::vector<std::string> boundLines;
        {
            BoxNotices notices(bound);
            records.Next();
            boundLines = notices.lines;
        }
        const int boundBeeps = std::exchange(beeps_, 0);
        const vcl::String fieldText = unfiltered.Text();
        std::vector<std::string> writtenLines;
        {
            BoxNotices notices(*written);
            written->Text = fieldText;
            writtenLines = notices.lines;
        }
        if (shown.admitted) {
            EXPECT_EQ(written->Text(), fieldText) << "the filter keeps the field's text";
        }
        EXPECT_EQ(bound.Text(), written->Text());
        EXPECT_EQ(bound.Output(), written->Output());
        EXPECT_EQ(bound.ItemIndex(), written->ItemIndex());
        EXPECT_EQ(boundLines, writtenLines);
        EXPECT_EQ(boundBeeps, beeps_);
        EXPECT_FALSE(bound.IsNull());
        EXPECT_EQ(bound.FieldError(), "");
        EXPECT_EQ(records.State(), vcl::dsBrowse) << "a shown value is no edit";
        records.Close();
        delete &bound;
        delete &unfiltered;
        delete written;
    }

    std::unique_ptr<vcl::TForm> other_;
};

TEST_F(ShownValue, EveryKindAndEdgeValueShowsAsTheFilterLeavesIt) {
    for (const char* separator : {".", ",", ";"}) {
        SCOPED_TRACE(std::string("decimal separator ") + separator);
        const DecimalSeparator decimal(separator);
        for (const ShownCase& shown : ShownCases()) Check(shown);
    }
}

// NULL after a value: the box is empty and stands for NULL, its value gone,
// whatever the field's kind; the next value shows as any value does.
TEST_F(ShownValue, NullBetweenValuesEmptiesTheBoxAndTheNextValueShows) {
    for (const ShownCase& shown : ShownCases()) {
        SCOPED_TRACE(shown.name);
        TMemoryDataSet records;
        records.columns = {shown.column};
        records.rows = {{shown.value}, {std::monostate{}}, {shown.value}};
        source_->SetDataSet(&records);
        auto* bound = vcl::New<TQueltDBDataEntry>(form_.get());
        bound->Name = "Box";
        if (shown.boxType) bound->DataType = *shown.boxType;
        bound->SetDataSource(source_);
        bound->SetDataField("value");
        records.Open();
        const vcl::String first = bound->Text();
        const vcl::String firstOutput = bound->Output();
        records.Next();
        EXPECT_TRUE(bound->IsNull());
        EXPECT_EQ(bound->Text(), "");
        EXPECT_EQ(bound->Output(), "");
        if (bound->DataType() == dtBoolean) {
            EXPECT_EQ(bound->ItemIndex(), -1);
        }
        records.Next();
        EXPECT_FALSE(bound->IsNull());
        EXPECT_EQ(bound->Text(), first);
        EXPECT_EQ(bound->Output(), firstOutput);
        EXPECT_EQ(records.State(), vcl::dsBrowse);
        records.Close();
        delete bound;
    }
}

}  // namespace
}  // namespace quelt::test
