#pragma once
// A shown form over the orders database of tests/vcl/data: a data source on
// its table and a navigator under the controls a test adds, with its tool
// buttons clicked by real mouse events and the errors of the user's
// operations counted.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "vcl/data/DBNavigator.h"
#include "vcl/data/OrdersDatabase.h"
#include "vclqt/FormWindow.h"

namespace quelt::test {

class DataFormWindow : public OrdersDatabase {
protected:
    void SetUp() override {
        OrdersDatabase::SetUp();
        form_ = vcl::New<vcl::TForm>(nullptr);
        form_->Name = "OrderForm";
        source_ = vcl::New<vcl::TDataSource>(form_);
        source_->SetDataSet(orders_.get());
        navigator_ = vcl::New<vcl::TDBNavigator>(form_);
        navigator_->Name = "Nav";
        navigator_->Top = 200;
        navigator_->SetParent(form_);
        navigator_->SetDataSource(source_);
        window_.View().SetErrorHandler([this](std::exception_ptr) { ++errors_; });
    }
    void TearDown() override {
        window_.View().Bind(nullptr);
        delete form_;
        OrdersDatabase::TearDown();
    }

    // Shown in an active window, the focus in the first control of the tab order.
    void Show() {
        window_.View().Bind(form_);
        ASSERT_TRUE(window_.ShowActive());
        form_->FocusOnShow();
        window_.View().FollowHostFocus();
        QApplication::processEvents();
    }
    bool HasKeyboardFocus(const vcl::TControl& control) {
        QWidget* focused = QApplication::focusWidget();
        QWidget& root = window_.View().PeerOf(control)->Widget();
        return focused && (focused == &root || root.isAncestorOf(focused));
    }
    QToolButton& Button(vcl::TNavigateBtn button) {
        QToolButton* found = window_.View().PeerOf(*navigator_)->Widget().findChild<QToolButton*>(
            QString::fromLatin1(vcl::EnumMemberNames(button)[button]));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    void Click(vcl::TNavigateBtn button) {
        QToolButton& tool = Button(button);
        QTest::mouseClick(&tool, Qt::LeftButton, {}, tool.rect().center());
        QApplication::processEvents();
    }

    vcl::TForm* form_ = nullptr;
    vcl::TDataSource* source_ = nullptr;
    vcl::TDBNavigator* navigator_ = nullptr;
    vclqt::FormWindow window_;
    int errors_ = 0;
};

}  // namespace quelt::test
