// A designed form loaded into a program's own form class: its events bound
// to the program's handlers by name, a form naming handlers or classes the
// program lacks refused whole with every name listed, and its controls
// reached by name with their classes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/FormLoading.h"

namespace {

// A dialog as the designer stores it: a TForm whose events name handlers.
constexpr const char* kDialog = R"(object Order: TForm
  Width = 300
  Caption = 'Order'
  object Customer: TComboBox
    Text = 'Ada'
    OnChange = CustomerChange
    OnExit = Recompute
  end
  object Quantity: TComboBox
    OnExit = Recompute
  end
  object OK: TButton
    Caption = 'OK'
    OnClick = OKClick
  end
end
)";

// A program's form class: its handlers are member functions, registered by
// name before the form is read.
class TOrderForm : public vcl::TForm {
    VCL_CLASS(TOrderForm, vcl::TForm)

public:
    std::vector<std::string> heard;

    void CustomerChange(vcl::TObject*) { heard.push_back("CustomerChange"); }
    void Recompute(vcl::TObject* sender) { heard.push_back("Recompute " + static_cast<vcl::TComponent*>(sender)->Name()); }
    void OKClick(vcl::TObject*) { heard.push_back("OKClick"); }

    // Registers the handlers whose names are given, of the three it has.
    void Offer(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (name == "CustomerChange") RegisterMethod(name, {this, &TOrderForm::CustomerChange});
            if (name == "Recompute") RegisterMethod(name, {this, &TOrderForm::Recompute});
            if (name == "OKClick") RegisterMethod(name, {this, &TOrderForm::OKClick});
        }
    }
};

std::unique_ptr<TOrderForm> MakeForm(const std::vector<std::string>& handlers) {
    std::unique_ptr<TOrderForm> form(vcl::New<TOrderForm>(nullptr));
    form->Offer(handlers);
    return form;
}

std::string RefusalOf(TOrderForm& form, const std::string& text) {
    try {
        vcl::LoadFormText(form, text, "order.qfm");
    } catch (const vcl::forms::EFormError& refused) {
        return refused.Message();
    }
    return "loaded";
}

TEST(FormLoadingTest, EveryHandlerPresentBindsEachEventToIt) {
    auto form = MakeForm({"CustomerChange", "Recompute", "OKClick"});
    vcl::LoadFormText(*form, kDialog, "order.qfm");
    EXPECT_EQ(form->Name(), "Order");
    EXPECT_EQ(form->Caption(), "Order");
    auto& customer = vcl::FindControl<vcl::TComboBox>(*form, "Customer");
    auto& quantity = vcl::FindControl<vcl::TComboBox>(*form, "quantity");
    EXPECT_EQ(customer.Text(), "Ada");
    form->heard.clear();
    customer.OnChange()(&customer);
    customer.OnExit()(&customer);
    quantity.OnExit()(&quantity);
    vcl::FindControl<vcl::TButton>(*form, "OK").Click();
    EXPECT_EQ(form->heard,
              (std::vector<std::string>{"CustomerChange", "Recompute Customer", "Recompute Quantity", "OKClick"}));
    // A stored form names the program's handlers as it read them.
    EXPECT_EQ(customer.OnChange().MethodName(), "CustomerChange");
}

TEST(FormLoadingTest, AFormNamingHandlersTheProgramLacksIsRefusedWithEveryName) {
    struct Case {
        std::vector<std::string> offered;
        std::string refusal;
    };
    const Case cases[] = {
        {{"CustomerChange", "Recompute"}, "order.qfm: the program has no handler named OKClick (line 14)"},
        {{"OKClick"}, "order.qfm: the program has no handler named CustomerChange (line 6), Recompute (line 7)"},
        {{}, "order.qfm: the program has no handler named CustomerChange (line 6), Recompute (line 7), OKClick (line 14)"},
    };
    for (const Case& c : cases) {
        auto form = MakeForm(c.offered);
        EXPECT_EQ(RefusalOf(*form, kDialog), c.refusal);
        // Refused before anything was made or set.
        EXPECT_TRUE(form->Components().empty());
        EXPECT_EQ(form->Caption(), "");
    }
}

TEST(FormLoadingTest, AClassTheProgramHasNotRegisteredIsListedWithTheHandlers) {
    auto form = MakeForm({});
    const std::string text =
        "object Order: TForm\n  object Box: TNoSuchBox\n    OnChange = BoxChange\n  end\n"
        "  object OK: TButton\n    OnClick = OKClick\n  end\nend\n";
    EXPECT_EQ(RefusalOf(*form, text),
              "order.qfm: the program has no handler named OKClick (line 6); the program has not registered the "
              "class TNoSuchBox (line 2)");
}

TEST(FormLoadingTest, ControlsAreReachedByNameWithTheirClass) {
    auto form = MakeForm({"CustomerChange", "Recompute", "OKClick"});
    vcl::LoadFormText(*form, kDialog, "order.qfm");
    auto errorOf = [&](auto find) -> std::string {
        try {
            find();
        } catch (const vcl::EComponentError& refused) {
            return refused.Message();
        }
        return "found";
    };
    EXPECT_EQ(errorOf([&] { vcl::FindControl<vcl::TButton>(*form, "Customer"); }),
              "Order.Customer is a TComboBox, not a TButton");
    EXPECT_EQ(errorOf([&] { vcl::FindControl<vcl::TButton>(*form, "Cancel"); }),
              "Order has no component named Cancel");
    EXPECT_EQ(errorOf([&] { vcl::FindControl<vcl::TButton>(*form, "ok"); }), "found");
}

TEST(FormLoadingTest, AFormFileIsReadByItsPath) {
    const std::string path = ::testing::TempDir() + "order-loading.qfm";
    std::ofstream(path) << kDialog;
    auto form = MakeForm({"CustomerChange", "Recompute"});
    try {
        vcl::LoadFormFile(*form, path);
        ADD_FAILURE() << "a form lacking OKClick was loaded";
    } catch (const vcl::forms::EFormError& refused) {
        EXPECT_EQ(refused.Message(), path + ": the program has no handler named OKClick (line 14)");
    }
    form->Offer({"OKClick"});
    vcl::LoadFormFile(*form, path);
    EXPECT_EQ(form->Components().size(), 3u);
    std::remove(path.c_str());
    EXPECT_THROW(vcl::LoadFormFile(*form, path), vcl::Exception);
}

}  // namespace
