// Data-aware forms in the designer's window, driven with real input events
// on the offscreen platform: an icon for a component that is no control,
// the field list of a data set read from its live file, a column placed
// from it by a key and by a drop, and the inspector's lists of data sources
// and columns.

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>

#include "DataFormFixture.h"
#include "DesignerWindowFixture.h"
#include "PaletteIcon.h"
#include "PropertyEditing.h"

namespace {
using namespace designertest;

class DataFormWindowTest : public DesignerWindowTest {
protected:
    SelectionOverlay& Overlay() { return window->Surface().Overlay(); }
    vcl::TComponent* Find(const char* name) { return window->Document().Form().FindComponent(name); }
    std::string Value(const vcl::TComponent& component, const char* property) {
        const vcl::PropertyInfo* info = component.FindProperty(property);
        return EditorText(*info, info->Get(component));
    }
    // A connection to the orders file and a data set over its table.
    vcl::TComponent& OrdersDataSet() {
        DesignDocument& document = window->Document();
        vcl::TComponent& connection = document.Place("TSQLiteConnection", 16, 200);
        document.SetProperty(connection, *connection.FindProperty("DatabaseName"), vcl::String(orders.Path()));
        vcl::TComponent& dataSet = document.Place("TSQLiteDataSet", 64, 200);
        document.SetProperty(dataSet, *dataSet.FindProperty("Connection"),
                             vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, &connection});
        document.SetProperty(dataSet, *dataSet.FindProperty("TableName"), vcl::String("orders"));
        return dataSet;
    }
    int RowOf(const char* column) {
        QListWidget& list = window->Fields().Columns();
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->text().startsWith(QString(column) + "  ")) return row;
        return -1;
    }
    std::vector<std::string> Offered(const char* property) {
        auto* combo = dynamic_cast<QComboBox*>(Editor(property));
        std::vector<std::string> items;
        if (combo)
            for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
        return items;
    }

    // The box comes from the data-aware box's package.
    DataClasses classes{false};
    OrdersFile orders;
};

TEST_F(DataFormWindowTest, AnIconIsPlacedSelectedMovedDeletedAndPastedByHand) {
    QTest::mouseClick(window->Palette().ButtonOf("TTestTimer"), Qt::LeftButton);
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::AltModifier, {100, 100});
    vcl::TComponent* timer = Find("TestTimer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(BoundsOf(*timer), (Bounds{100, 100, kIconExtent, kIconExtent}));
    // Drawn on the glass as a tile framed in the palette's dark colour.
    QApplication::processEvents();
    const QImage shot = window->Surface().grab().toImage();
    EXPECT_EQ(shot.pixel(100 + kIconExtent / 2, 100), Overlay().palette().color(QPalette::Dark).rgb());

    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {300, 20});
    EXPECT_EQ(&window->Document().Primary(), &window->Document().Form());
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {110, 110});
    ASSERT_EQ(&window->Document().Primary(), timer);
    // The tree lists it under the form; the inspector shows its own values.
    QTreeWidgetItem* item = window->Tree().ItemOf(*timer);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), window->Tree().ItemOf(window->Document().Form()));
    EXPECT_EQ(Shown("Interval"), "1000");

    // The arrow key takes it to the next grid line; a drag by the grid.
    QTest::keyClick(&Overlay(), Qt::Key_Right);
    EXPECT_EQ(BoundsOf(*timer).left, 112);
    QTest::mousePress(&Overlay(), Qt::LeftButton, {}, {120, 110});
    QTest::mouseMove(&Overlay(), {140, 120});
    QTest::mouseMove(&Overlay(), {160, 130});
    QTest::mouseRelease(&Overlay(), Qt::LeftButton, {}, {160, 130});
    EXPECT_EQ(BoundsOf(*timer), (Bounds{152, 120, kIconExtent, kIconExtent}));
    EXPECT_EQ(Shown("Left"), "152");
    EXPECT_EQ(Shown("Top"), "120");

    QTest::keyClick(&Overlay(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&Overlay(), Qt::Key_V, Qt::ControlModifier);
    vcl::TComponent* copy = Find("TestTimer2");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BoundsOf(*copy).left, 152 + kGridStep);
    QTest::keyClick(&Overlay(), Qt::Key_Delete);
    EXPECT_EQ(Find("TestTimer2"), nullptr);
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, {158, 126});
    QTest::keyClick(&Overlay(), Qt::Key_Delete);
    EXPECT_EQ(Find("TestTimer1"), nullptr);
    EXPECT_EQ(window->Tree().topLevelItem(0)->childCount(), 0);
    window->Undo();
    ASSERT_NE(Find("TestTimer1"), nullptr);
    EXPECT_EQ(BoundsOf(*Find("TestTimer1")).top, 120);
    EXPECT_EQ(window->Document().Primary().Name(), "TestTimer1");
}

TEST_F(DataFormWindowTest, AColumnOfTheFieldListIsPlacedByAKeyAndByADropAndTheInspectorOffersTheLiveColumns) {
    Install();
    ASSERT_TRUE(window->InstallPackage(DB_PACKAGE)) << prompts.LastMessage().toStdString();
    vcl::TComponent& dataSet = OrdersDataSet();
    window->Document().Select(&dataSet);
    FieldList& fields = window->Fields();
    EXPECT_TRUE(fields.Status().contains("SQLiteDataSet1")) << fields.Status().toStdString();
    ASSERT_EQ(fields.Columns().count(), 5);

    // Enter on a column: a labelled box bound to it, at a free spot, one step.
    fields.Columns().setFocus();
    fields.Columns().setCurrentRow(RowOf("qty"));
    QTest::keyClick(&fields.Columns(), Qt::Key_Return);
    vcl::TComponent* qty = Find("QueltDBDataEntry1");
    ASSERT_NE(qty, nullptr) << (prompts.told.empty() ? "" : prompts.told.back());
    EXPECT_EQ(Value(*qty, "DataField"), "qty");
    EXPECT_EQ(Value(*qty, "DataSource"), "DataSource1");
    EXPECT_EQ(Value(*qty, "DataType"), "dtInteger");
    EXPECT_EQ(Value(*qty, "Max"), "99");
    EXPECT_EQ(Value(*Find("Label1"), "Caption"), "qty");
    EXPECT_EQ(Value(*Find("Label1"), "FocusControl"), "QueltDBDataEntry1");
    EXPECT_TRUE(window->Surface().Peers().PeerOf(*dynamic_cast<vcl::TControl*>(qty)));
    // The data source made for it shows on the form as its palette bitmap.
    const vcl::TComponent& source = *Find("DataSource1");
    const auto entry = std::find_if(vcl::PaletteEntries().begin(), vcl::PaletteEntries().end(),
                                    [](const vcl::PaletteEntry& e) { return e.className == "TDataSource"; });
    ASSERT_NE(entry, vcl::PaletteEntries().end());
    const std::optional<QImage> bitmap = PaletteImage(*entry);
    ASSERT_TRUE(bitmap);
    QApplication::processEvents();
    const QImage shot = window->Surface().grab().toImage();
    const QPoint corner(source.Left() + 2, source.Top() + 2);
    for (int x = 4; x < 24; ++x)
        EXPECT_EQ(shot.pixel(corner + QPoint(x, 14)), bitmap->pixel(x, 14)) << x;

    // A column dragged from the list and dropped on the form, with Alt: at the point.
    const QModelIndex price = fields.Columns().model()->index(RowOf("price"), 0);
    std::unique_ptr<QMimeData> data(fields.Columns().model()->mimeData({price}));
    ASSERT_NE(data, nullptr);
    const QPoint at(24, 120);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&Overlay(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&Overlay(), &drop);
    vcl::TComponent* priceBox = Find("QueltDBDataEntry2");
    ASSERT_NE(priceBox, nullptr);
    EXPECT_EQ(BoundsOf(*priceBox).left, at.x() + kFieldControlOffset);
    EXPECT_EQ(BoundsOf(*priceBox).top, at.y());
    EXPECT_EQ(Value(*priceBox, "DataSource"), "DataSource1");
    EXPECT_EQ(Value(*priceBox, "CheckMin"), "True");
    EXPECT_EQ(&window->Document().Primary(), priceBox);

    // The inspector: the form's data sources, and the columns of the file as it is.
    EXPECT_EQ(Offered("DataSource"), (std::vector<std::string>{"", "DataSource1"}));
    EXPECT_EQ(Offered("DataField"), (std::vector<std::string>{"", "id", "customer", "qty", "price", "paid"}));
    Choose("DataField", "customer");
    EXPECT_EQ(Value(*priceBox, "DataField"), "customer");

    // The drop's placing is one step: undone, the box and its label go.
    window->Undo();
    window->Undo();
    EXPECT_EQ(Find("QueltDBDataEntry2"), nullptr);
    EXPECT_EQ(Find("Label2"), nullptr);
    ASSERT_NE(Find("QueltDBDataEntry1"), nullptr);

    // A file that is not there: no columns, and the reason on the editor and in the list.
    vcl::TComponent& connection = *Find("SQLiteConnection1");
    window->Document().SetProperty(connection, *connection.FindProperty("DatabaseName"),
                                   vcl::String((orders.Folder() / "gone.db").string()));
    window->Document().Select(Find("QueltDBDataEntry1"));
    EXPECT_EQ(Offered("DataField"), (std::vector<std::string>{""}));
    EXPECT_EQ(Shown("DataField"), "qty");
    EXPECT_TRUE(Editor("DataField")->toolTip().contains("gone.db")) << Editor("DataField")->toolTip().toStdString();
    EXPECT_TRUE(fields.Status().contains("gone.db")) << fields.Status().toStdString();
    EXPECT_EQ(fields.Columns().count(), 0);
    EXPECT_TRUE(prompts.told.empty()) << prompts.told.front();

    // Saved beside its database and named relative to it, the form runs with the file found there.
    window->Document().SetProperty(connection, *connection.FindProperty("DatabaseName"), vcl::String("orders.db"));
    ASSERT_TRUE(window->SaveAs(QString::fromStdString((orders.Folder() / "order.qfm").string())));
    EXPECT_EQ(Offered("DataField").size(), 6u);
    ASSERT_TRUE(window->Run()) << prompts.LastMessage().toStdString();
    auto* running = dynamic_cast<vcl::TDataSet*>(window->Running()->Form().FindComponent("SQLiteDataSet1"));
    ASSERT_NE(running, nullptr);
    EXPECT_NO_THROW(running->Open());
    EXPECT_EQ(running->RecordCount(), 1);
}

}  // namespace
