// Parent chains are made in code, by scripts and by the designer, not only
// by form files: each way stops at the form file's depth, with the form
// counted, and refuses a form inside a control and objects inside a label.
// A parent that goes releases what sits in it without a frame per level,
// and one whose operation runs keeps its children until it goes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/classes/FormText.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"

namespace {

constexpr int kMostLevels = vcl::forms::kMaxFormDepth;

std::vector<vcl::TPanel*> Panels(vcl::TForm& form, int count) {
    std::vector<vcl::TPanel*> panels;
    for (int i = 0; i < count; ++i) panels.push_back(vcl::New<vcl::TPanel>(&form));
    return panels;
}

bool RefusedAsTooDeep(const std::function<void()>& nest) {
    try {
        nest();
    } catch (const vcl::EInvalidOperation& error) {
        return error.Message() == "Controls nested deeper than 64 levels";
    }
    return false;
}

TEST(NestingLimit, AChainOfParentsStopsAtTheFormFilesDepthBuiltFromTheTopOrFromTheBottom) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    // From the top: the form is level 1, the deepest panel level 64.
    std::vector<vcl::TPanel*> down = Panels(*form, kMostLevels);
    vcl::TWinControl* parent = form.get();
    for (int i = 0; i + 1 < kMostLevels; ++i) {
        down[i]->Parent = parent;
        parent = down[i];
    }
    EXPECT_TRUE(RefusedAsTooDeep([&] { down.back()->Parent = parent; }));
    EXPECT_EQ(down.back()->GetParent(), nullptr);
    EXPECT_EQ(parent->Controls().size(), 0u);

    // From the bottom: a chain without a form may be 64 levels deep, and
    // then cannot go onto the form.
    std::vector<vcl::TPanel*> up = Panels(*form, kMostLevels);
    for (int i = 1; i < kMostLevels; ++i) up[i - 1]->Parent = up[i];
    EXPECT_TRUE(RefusedAsTooDeep([&] { up.back()->Parent = form.get(); }));
    // One level less goes on.
    up.front()->Parent = nullptr;
    up.back()->Parent = form.get();
    EXPECT_EQ(up.back()->GetParent(), form.get());
    // The form goes with both chains.
}

TEST(NestingLimit, AFormSitsInNoControlAndALabelHoldsNoObjectsInAFormFile) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    auto* inner = vcl::New<vcl::TForm>(form.get());
    inner->Name = "Inner";
    EXPECT_THROW(inner->Parent = form.get(), vcl::EInvalidOperation);
    EXPECT_EQ(inner->GetParent(), nullptr);

    vcl::RegisterClass<vcl::TLabel>();
    vcl::RegisterClass<vcl::TPanel>();
    const char* text = "object F: TForm\n  object Caption: TLabel\n    object Inside: TPanel\n    end\n  end\nend\n";
    std::unique_ptr<vcl::TForm> read(vcl::New<vcl::TForm>(nullptr));
    try {
        vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "label.qfm"), *read, nullptr, "label.qfm");
        ADD_FAILURE() << "an object inside a label was read";
    } catch (const vcl::forms::EFormError& error) {
        EXPECT_EQ(error.Message(), "label.qfm:3: Caption is a TLabel, which holds no other objects");
    }
    EXPECT_TRUE(read->Components().empty());
    vcl::UnregisterClassFactory("TLabel");
    vcl::UnregisterClassFactory("TPanel");
}

TEST(NestingLimit, APanelWhoseOperationRunsKeepsItsChildrenUntilItGoes) {
    auto* form = vcl::New<vcl::TForm>(nullptr);
    std::vector<vcl::TPanel*> chain = Panels(*form, 3);
    chain[0]->Parent = form;
    chain[1]->Parent = chain[0];
    chain[2]->Parent = chain[1];
    auto* beside = vcl::New<vcl::TPanel>(form);
    beside->Parent = chain[1];
    {
        vcl::OperationGuard running(chain[1]);
        delete chain[0];
        // Released, it left its parent and still holds its own.
        EXPECT_TRUE(chain[1]->ReleasePending());
        EXPECT_EQ(chain[1]->GetParent(), nullptr);
        EXPECT_EQ(chain[1]->Controls().size(), 2u);
        EXPECT_EQ(chain[2]->GetParent(), chain[1]);
    }
    // Gone with its children once its operation ended.
    EXPECT_EQ(form->Components().size(), 0u);
    delete form;
}

}  // namespace
