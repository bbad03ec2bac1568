#pragma once
// The orders database with the data layer's components registered for form
// files, and a form's text written and read as the host does.

#include "OrdersDatabase.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/Form.h"
#include "vcl/data/DataSource.h"

namespace quelt::test {

class DataFormFile : public OrdersDatabase {
protected:
    void SetUp() override {
        OrdersDatabase::SetUp();
        vcl::RegisterClass<vcl::TForm>();
        vcl::RegisterClass<vcl::TSQLiteConnection>();
        vcl::RegisterClass<vcl::TSQLiteDataSet>();
        vcl::RegisterClass<vcl::TDataSource>();
    }
    static std::string Text(const vcl::TComponent& form) {
        return vcl::forms::WriteForm(vcl::forms::WriteComponents(form));
    }
    static std::unique_ptr<vcl::TForm> Read(const std::string& text) {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "orders.qfm"), *form,
                                   [](const std::string&) { return std::nullopt; }, "orders.qfm");
        return form;
    }
};

}  // namespace quelt::test
