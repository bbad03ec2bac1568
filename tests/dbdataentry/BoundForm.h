#pragma once
// The orders database of the data layer's tests, shown on a form: a data
// source over the orders table and a data-aware box for each column a test
// asks for, with the user's beeps counted.

#include <map>
#include <memory>
#include <string>

#include "quelt/QueltDBDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/OrdersDatabase.h"
#include "vcl/rtl/Beep.h"

namespace quelt::test {

class BoundForm : public OrdersDatabase {
protected:
    void SetUp() override {
        OrdersDatabase::SetUp();
        // A REAL column besides the orders' NUMERIC ones.
        Exec("ALTER TABLE orders ADD COLUMN weight REAL");
        Exec("UPDATE orders SET weight = 1234.5 WHERE id = 3");
        vcl::SetBeepSink([this] { ++beeps_; });
        form_.reset(vcl::New<vcl::TForm>(nullptr));
        form_->Name = "OrderForm";
        source_ = vcl::New<vcl::TDataSource>(form_.get());
        source_->Name = "OrdersSource";
        source_->SetDataSet(orders_.get());
    }
    void TearDown() override {
        form_.reset();
        vcl::SetBeepSink(nullptr);
        OrdersDatabase::TearDown();
    }

    // The box bound to the column, made on first use (named after it).
    TQueltDBDataEntry& Box(const std::string& column) {
        auto found = boxes_.find(column);
        if (found != boxes_.end()) return *found->second;
        auto* box = vcl::New<TQueltDBDataEntry>(form_.get());
        box->Name = column + "Box";
        box->SetDataSource(source_);
        box->SetDataField(column);
        boxes_[column] = box;
        return *box;
    }
    // Opens the orders on record `id` (1 to 3).
    void OpenAt(int id) {
        orders_->Open();
        orders_->MoveBy(id - 1);
    }
    // The user's hand: the focus into the box, a new text for all of it, and
    // the focus out to the form.
    void Enter(TQueltDBDataEntry& box, const std::string& text) {
        vcl::UserInput::Focus(*form_, &box);
        if (text.empty()) {
            vcl::UserInput::Key(box, vcl::EditingKey::SelectAll);
            vcl::UserInput::Key(box, vcl::EditingKey::BackSpace);
        } else {
            vcl::UserInput::Edit(box, text);
        }
        vcl::UserInput::Focus(*form_, nullptr);
    }

    std::unique_ptr<vcl::TForm> form_;
    vcl::TDataSource* source_ = nullptr;
    std::map<std::string, TQueltDBDataEntry*> boxes_;
    int beeps_ = 0;
};

}  // namespace quelt::test
