// A form holds its connection, data set and data source as it holds its
// controls: written with their references and open states, and read back
// with the references resolved and the database opened once all is read.
#include "DataFormFile.h"

namespace quelt::test {
namespace {

TEST_F(DataFormFile, StoresTheDataComponentsAndOpensThemOnceRead) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "OrderForm";
    auto* db = vcl::New<vcl::TSQLiteConnection>(form.get());
    db->Name = "Db";
    db->SetDatabaseName(path_);
    // The data set comes before the connection it names would be written: the reference is resolved at the end.
    auto* source = vcl::New<vcl::TDataSource>(form.get());
    source->Name = "OrdersSource";
    auto* orders = vcl::New<vcl::TSQLiteDataSet>(form.get());
    orders->Name = "Orders";
    orders->SetConnection(db);
    orders->SetTableName("orders");
    source->SetDataSet(orders);
    orders->Open();
    orders->Next();

    const std::string text = Text(*form);
    EXPECT_NE(text.find("DatabaseName = '" + path_ + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("Connection = Db"), std::string::npos) << text;
    EXPECT_NE(text.find("DataSet = Orders"), std::string::npos) << text;
    EXPECT_NE(text.find("Active = True"), std::string::npos) << text;
    EXPECT_EQ(text.find("CreateIfMissing"), std::string::npos) << text;

    std::unique_ptr<vcl::TForm> read = Read(text);
    auto* readOrders = dynamic_cast<vcl::TSQLiteDataSet*>(read->FindComponent("Orders"));
    auto* readSource = dynamic_cast<vcl::TDataSource*>(read->FindComponent("OrdersSource"));
    ASSERT_TRUE(readOrders && readSource);
    EXPECT_EQ(readSource->GetDataSet(), readOrders);
    EXPECT_EQ(readOrders->State(), vcl::dsBrowse);
    EXPECT_EQ(readOrders->FieldByName("customer").AsString(), "Ada");
    // Written again, the same text.
    EXPECT_EQ(Text(*read), text);
}

TEST_F(DataFormFile, AFormWhoseDatabaseWillNotOpenIsRefusedWhole) {
    const std::string text = "object OrderForm: TForm\n"
                             "  object Db: TSQLiteConnection\n"
                             "    DatabaseName = '" + (folder_ / "missing.db").string() + "'\n"
                             "  end\n"
                             "  object Orders: TSQLiteDataSet\n"
                             "    Connection = Db\n"
                             "    TableName = 'orders'\n"
                             "    Active = True\n"
                             "  end\n"
                             "end\n";
    try {
        Read(text);
        ADD_FAILURE() << "read";
    } catch (const vcl::Exception& error) {
        EXPECT_NE(std::string(error.Message()).find("missing.db"), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
}

}  // namespace
}  // namespace quelt::test
