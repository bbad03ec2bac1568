// Data-aware forms in the designer's document, without a window: components
// that are no controls as icons (placed, moved, stored, pasted, deleted,
// undone), references that offer the components of their class, a data
// set's columns read from its live database, and a column placed as a
// labelled, bound control.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DataFormFixture.h"
#include "DataForms.h"
#include "DesignDocument.h"
#include "FreeSpot.h"
#include "InspectedProperties.h"
#include "PropertyEditing.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/FileIO.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"

namespace {
using namespace formdesigner;
using designertest::DataClasses;
using designertest::OrdersFile;
using designertest::TTestBoundBox;
using designertest::TTestTimer;

std::string Text(const vcl::TComponent& component, const char* property) {
    const vcl::PropertyInfo* info = component.FindProperty(property);
    return EditorText(*info, info->Get(component));
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DataFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterClass<vcl::TComboBox>();
        vcl::RegisterClass<vcl::TLabel>();
        formPath = (orders.Folder() / "order.qfm").string();
    }
    void TearDown() override {
        vcl::UnregisterClassFactory("TComboBox");
        vcl::UnregisterClassFactory("TLabel");
    }
    // A connection to the orders file and a data set over its table, as
    // the user places them: the file named as given.
    vcl::TSQLiteDataSet& OrdersDataSet(const std::string& databaseName) {
        vcl::TComponent& connection = document.Place("TSQLiteConnection", 8, 8);
        EXPECT_EQ(document.SetProperty(connection, *connection.FindProperty("DatabaseName"), vcl::String(databaseName)),
                  std::nullopt);
        vcl::TComponent& dataSet = document.Place("TSQLiteDataSet", 48, 8);
        EXPECT_EQ(document.SetProperty(dataSet, *dataSet.FindProperty("Connection"),
                                       vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, &connection}),
                  std::nullopt);
        EXPECT_EQ(document.SetProperty(dataSet, *dataSet.FindProperty("TableName"), vcl::String("orders")),
                  std::nullopt);
        return dynamic_cast<vcl::TSQLiteDataSet&>(dataSet);
    }
    const vcl::TFieldDef& Column(const LiveFields& live, const std::string& name) {
        auto found = std::find_if(live.fields.begin(), live.fields.end(),
                                  [&](const vcl::TFieldDef& field) { return field.name == name; });
        EXPECT_NE(found, live.fields.end()) << name;
        return *found;
    }

    DataClasses classes;
    OrdersFile orders;
    DesignDocument document;
    std::string formPath;
};

TEST_F(DataFormsTest, AComponentThatIsNoControlIsAnIconThatMovesUndoesAndKeepsItsPlaceInTheFile) {
    vcl::TComponent& box = document.Place("TComboBox", 40, 40);
    vcl::TComponent& timer = document.Place("TTestTimer", 50, 44);
    EXPECT_TRUE(ShownAsIcon(timer));
    EXPECT_FALSE(ShownAsIcon(box));
    EXPECT_EQ(BoundsOf(timer), (Bounds{50, 44, kIconExtent, kIconExtent}));
    // The icon stands above the control it covers; beside it the control is found.
    EXPECT_EQ(ComponentAt(document.Form(), 60, 50), &timer);
    EXPECT_EQ(ComponentAt(document.Form(), 45, 45), &box);
    EXPECT_EQ(ComponentAt(document.Form(), 300, 200), nullptr);
    // Placed past the form's edge, it is kept inside.
    vcl::TComponent& far = document.Place("TTestTimer", 5000, 5000);
    EXPECT_EQ(BoundsOf(far).Right(), document.Form().Width());

    const std::string placed = document.Text();
    EXPECT_TRUE(Has(placed, "object TestTimer1: TTestTimer\n    Left = 50\n    Top = 44\n")) << placed;
    document.SetBounds(timer, {80, 96, 1, 1});
    EXPECT_EQ(BoundsOf(timer), (Bounds{80, 96, kIconExtent, kIconExtent}));
    EXPECT_EQ(document.UndoName(), "Move TestTimer1");
    document.Undo();
    // A move is undone in place: the same object, where it was.
    EXPECT_EQ(document.Form().FindComponent("TestTimer1"), &timer);
    EXPECT_EQ(BoundsOf(timer).left, 50);
    EXPECT_EQ(document.Text(), placed);
    document.Redo();

    document.SaveAs(formPath);
    document.New();
    document.Open(formPath);
    EXPECT_EQ(BoundsOf(*document.Form().FindComponent("TestTimer1")), (Bounds{80, 96, kIconExtent, kIconExtent}));
    // A running form reads the place back and makes nothing of it.
    std::unique_ptr<vcl::TForm> running = hostshared::ReadFormFile(formPath, {});
    EXPECT_EQ(running->FindComponent("TestTimer1")->Left(), 80);
    EXPECT_EQ(hostshared::FormFileText(*running), document.Text());
}

TEST_F(DataFormsTest, IconsAreCopiedPastedBesideThemselvesDeletedAndBroughtBackWithTheirReferences) {
    vcl::TComponent& first = document.Place("TTestTimer", 16, 16);
    vcl::TComponent& second = document.Place("TTestTimer", 64, 16);
    ASSERT_EQ(document.SetProperty(second, *second.FindProperty("Partner"),
                                   vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, &first}),
              std::nullopt);
    document.Place("TComboBox", 16, 80);
    document.Select({&second, &first});
    EXPECT_EQ(document.SelectedControls().size(), 0u);
    ASSERT_EQ(document.SelectedComponents().size(), 2u);
    const std::string copied = document.SelectionText();
    EXPECT_TRUE(Has(copied, "Partner = TestTimer1")) << copied;

    const std::vector<vcl::TComponent*> pasted = document.Paste(copied, document.PasteTarget());
    ASSERT_EQ(pasted.size(), 2u);
    // New names, the reference among the pasted following them, a grid step aside.
    EXPECT_EQ(pasted[0]->Name(), "TestTimer3");
    EXPECT_EQ(Text(*pasted[0], "Partner"), "TestTimer4");
    EXPECT_EQ(BoundsOf(*pasted[0]).left, 64 + kGridStep);
    EXPECT_EQ(BoundsOf(*pasted[1]).top, 16 + kGridStep);
    EXPECT_EQ(document.Selected().Members().size(), 2u);

    const std::string before = document.Text();
    document.Select(&second);
    document.Delete(document.SelectedComponents());
    EXPECT_EQ(document.Form().FindComponent("TestTimer2"), nullptr);
    EXPECT_FALSE(Has(document.Text(), "TestTimer2"));
    document.Undo();
    EXPECT_EQ(Text(*document.Form().FindComponent("TestTimer2"), "Partner"), "TestTimer1");
    EXPECT_EQ(document.Primary().Name(), "TestTimer2");
    EXPECT_EQ(document.Text(), before);

    // Placed without a point, an icon takes a spot no control or icon covers.
    vcl::TComponent& free = document.PlaceAtFreeSpot("TTestTimer");
    for (vcl::TComponent* other : document.Form().Components())
        if (other != &free) {
            EXPECT_FALSE(Overlap(BoundsOf(free), BoundsOf(*other))) << other->Name();
        }
}

TEST_F(DataFormsTest, AReferenceOffersTheComponentsOfItsClassOnly) {
    vcl::TComponent& source = document.Place("TDataSource", 8, 8);
    document.Place("TSQLiteDataSet", 48, 8);
    document.Place("TTestTimer", 96, 8);
    vcl::TComponent& box = document.Place("TTestBoundBox", 8, 60);
    vcl::TComponent& other = document.Place("TComboBox", 8, 100);
    EXPECT_EQ(ReferenceChoices(document.Form(), Selection({&box}), *box.FindProperty("DataSource")),
              (std::vector<std::string>{"", "DataSource1"}));
    EXPECT_EQ(ReferenceChoices(document.Form(), Selection({&source}), *source.FindProperty("DataSet")),
              (std::vector<std::string>{"", "SQLiteDataSet1"}));
    vcl::TComponent& label = document.Place("TLabel", 8, 140);
    EXPECT_EQ(ReferenceChoices(document.Form(), Selection({&label}), *label.FindProperty("FocusControl")),
              (std::vector<std::string>{"", box.Name(), other.Name()}));
}

TEST_F(DataFormsTest, TheColumnsAreReadLiveForReadingOnlyBesideTheFormAndTheFormIsLeftAsItWas) {
    vcl::TSQLiteDataSet& dataSet = OrdersDataSet("orders.db");
    document.SaveAs(formPath);
    const std::string text = document.Text();
    const auto written = std::filesystem::last_write_time(orders.Path());

    const LiveFields live = ReadLiveFields(dataSet, document.Path());
    ASSERT_EQ(live.problem, "");
    std::vector<std::string> names;
    for (const vcl::TFieldDef& field : live.fields) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "customer", "qty", "price", "paid"}));
    EXPECT_EQ(Column(live, "customer").size, 40);
    EXPECT_TRUE(Column(live, "customer").required);
    EXPECT_EQ(Column(live, "qty").maxValue->ToString(), "99");
    EXPECT_EQ(FieldSummary(Column(live, "qty")), "qty  integer 1..99");
    EXPECT_EQ(FieldSummary(Column(live, "price")), "price  decimal(10,2) >= 0");
    EXPECT_EQ(FieldSummary(Column(live, "customer")), "customer  text(40) required");

    // The designed components stay closed, the form unmodified, the file untouched.
    EXPECT_FALSE(dataSet.GetActive());
    EXPECT_FALSE(dataSet.GetConnection()->GetConnected());
    EXPECT_EQ(document.Text(), text);
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(std::filesystem::last_write_time(orders.Path()), written);

    // A data-aware control offers the columns of its source's data set.
    vcl::TComponent& box = document.Place("TTestBoundBox", 8, 60);
    EXPECT_TRUE(NamesAField(box, *box.FindProperty("DataField")));
    EXPECT_FALSE(NamesAField(box, *box.FindProperty("Text")));
    EXPECT_EQ(FieldChoices(box, document.Path()).problem, "No data source is chosen");
    vcl::TComponent& source = document.Place("TDataSource", 96, 8);
    document.SetProperty(source, *source.FindProperty("DataSet"),
                         vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, &dataSet});
    document.SetProperty(box, *box.FindProperty("DataSource"),
                         vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, &source});
    EXPECT_EQ(DataSetOf(box), &dataSet);
    EXPECT_EQ(FieldChoices(box, document.Path()).fields.size(), 5u);
}

TEST_F(DataFormsTest, AMissingDatabaseOrTableGivesNoColumnsAndSaysWhyAndNothingIsCreated) {
    struct Case {
        const char* databaseName;
        const char* table;
        const char* told;
    };
    const Case cases[] = {
        {"missing.db", "orders", "missing.db"},
        {"orders.db", "no_such_table", "no_such_table"},
        {"", "orders", "no database file named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.databaseName);
        document.New();
        vcl::TSQLiteDataSet& dataSet = OrdersDataSet(c.databaseName);
        dataSet.TableName = c.table;
        // Asked to create it, the copy still does not.
        dataSet.GetConnection()->CreateIfMissing = true;
        const LiveFields live = ReadLiveFields(dataSet, formPath);
        EXPECT_TRUE(live.fields.empty());
        EXPECT_TRUE(Has(live.problem, c.told)) << live.problem;
        EXPECT_FALSE(std::filesystem::exists(orders.Folder() / "missing.db"));
    }
}

TEST_F(DataFormsTest, AColumnPlacedIsALabelledBoundControlOfItsTypeAndBoundsInOneStep) {
    vcl::TSQLiteDataSet& dataSet = OrdersDataSet("orders.db");
    document.SaveAs(formPath);
    const LiveFields live = ReadLiveFields(dataSet, document.Path());
    const std::string before = document.Text();

    vcl::TComponent& qty = PlaceBoundField(document, dataSet, Column(live, "qty"), 16, 80);
    EXPECT_EQ(qty.ClassName(), std::string("TTestBoundBox"));
    EXPECT_EQ(document.UndoName(), "Place field qty");
    // No data source showed the data set: one was made beside it.
    vcl::TDataSource* source = SourceShowing(document.Form(), dataSet);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Text(qty, "DataSource"), source->Name());
    EXPECT_EQ(Text(qty, "DataField"), "qty");
    EXPECT_EQ(BoundsOf(qty).left, 16 + kFieldControlOffset);
    auto* label = dynamic_cast<vcl::TLabel*>(FocusingLabel(document.Form(), qty));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(BoundsOf(*label).left, 16);
    EXPECT_EQ(document.SelectedComponents(), std::vector<vcl::TComponent*>{&qty});
    EXPECT_EQ(Text(*label, "Caption"), "qty");
    EXPECT_EQ(Text(*label, "FocusControl"), qty.Name());

    struct Case {
        const char* column;
        const char* dataType;
        const char* min;
        const char* max;
        const char* checkMin;
        const char* checkMax;
        const char* maxLength;
        const char* required;
    };
    const Case cases[] = {
        {"qty", "dtInteger", "1", "99", "True", "True", "0", "False"},
        {"price", "dtReal", "0", "0", "True", "False", "0", "False"},
        {"customer", "dtString", "0", "0", "False", "False", "40", "True"},
        {"paid", "dtBoolean", "0", "0", "False", "False", "0", "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        vcl::TComponent& placed = PlaceBoundFieldAtFreeSpot(document, dataSet, Column(live, c.column));
        EXPECT_EQ(Text(placed, "DataType"), c.dataType);
        EXPECT_EQ(Text(placed, "Min"), c.min);
        EXPECT_EQ(Text(placed, "Max"), c.max);
        EXPECT_EQ(Text(placed, "CheckMin"), c.checkMin);
        EXPECT_EQ(Text(placed, "CheckMax"), c.checkMax);
        EXPECT_EQ(Text(placed, "MaxLength"), c.maxLength);
        EXPECT_EQ(Text(placed, "Required"), c.required);
        // The same data source; a block on its own.
        EXPECT_EQ(Text(placed, "DataSource"), source->Name());
        for (vcl::TControl* other : document.Form().Controls())
            if (other != &placed && other != FocusingLabel(document.Form(), placed)) {
                EXPECT_FALSE(Overlap(BoundsOf(placed), BoundsOf(*other))) << other->Name();
            }
    }
    // The whole of a column's placing goes with one undo, the data source made with it too.
    for (int step = 0; step < 5; ++step) document.Undo();
    EXPECT_EQ(document.Text(), before);
    auto& restored = *dynamic_cast<vcl::TDataSet*>(document.Form().FindComponent("SQLiteDataSet1"));
    EXPECT_EQ(SourceShowing(document.Form(), restored), nullptr);

    // Dropped near the form's right edge, the control is kept inside and its label beside it.
    vcl::TComponent& edge = PlaceBoundField(document, restored, Column(live, "qty"), document.Form().Width() - 20, 200);
    EXPECT_EQ(BoundsOf(edge).Right(), document.Form().Width());
    EXPECT_EQ(BoundsOf(*FocusingLabel(document.Form(), edge)).left, BoundsOf(edge).left - kFieldControlOffset);
}

TEST_F(DataFormsTest, WithoutABindableClassOnThePaletteNothingIsPlaced) {
    vcl::TSQLiteDataSet& dataSet = OrdersDataSet("orders.db");
    EXPECT_EQ(BoundControlClass(), "TTestBoundBox");
    vcl::ForgetModuleComponents(nullptr);
    EXPECT_EQ(BoundControlClass(), std::nullopt);
    const std::string before = document.Text();
    vcl::TFieldDef qty;
    qty.name = "qty";
    EXPECT_THROW(PlaceBoundField(document, dataSet, qty, 8, 8), vcl::Exception);
    EXPECT_EQ(document.Text(), before);
}

}  // namespace
