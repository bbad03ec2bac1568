// Every published property of every class a host knows reads back as it was
// written, whatever order the stored properties come in: each class gets a
// non-default value in every property, set front to back and back to front
// (so that a setter that changes another property runs before or after it),
// and the form's text is read into a new form and compared value by value.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "quelt/QueltDataEntry.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/Form.h"
#include "vcl/packages/StandardPalette.h"

namespace {

const char* const kFile = "round-trip.qfm";
const char* const kComponentName = "Probe";

bool Writable(const vcl::PropertyInfo& property) {
    return !property.ReadOnly() && property.Name() != "Name" && property.Kind() != vcl::PropertyKind::Event &&
           property.Kind() != vcl::PropertyKind::Component;
}

// A value unlike the current one, of the property's kind; colours differ
// from one another by the property's place, so that one colour copied into
// another shows.
vcl::PropertyValue OtherValue(const vcl::PropertyInfo& property, const vcl::PropertyValue& now, int place) {
    switch (property.Kind()) {
        case vcl::PropertyKind::Integer: return std::get<std::int64_t>(now) + 3;
        case vcl::PropertyKind::Real: return std::get<vcl::Extended>(now) + vcl::Extended{1.25L};
        case vcl::PropertyKind::Boolean: return !std::get<bool>(now);
        case vcl::PropertyKind::Enumeration:
            return (std::get<std::int64_t>(now) + 1) % static_cast<std::int64_t>(property.EnumNames().size());
        case vcl::PropertyKind::Color: return std::int64_t{0x00102030 + 0x010101 * place};
        case vcl::PropertyKind::Text: return vcl::String("t") + std::string(property.Name());
        case vcl::PropertyKind::TextList:
            return vcl::StringList(std::vector<vcl::String>{"first", vcl::String(property.Name())});
        default: return now;
    }
}

bool SameValue(const vcl::PropertyValue& a, const vcl::PropertyValue& b) {
    if (a.index() != b.index()) return false;
    if (std::holds_alternative<vcl::TNotifyEvent>(a) || std::holds_alternative<vcl::TComponent*>(a)) return true;
    return std::visit(
        [&](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            if constexpr (std::is_same_v<T, vcl::TNotifyEvent> || std::is_same_v<T, vcl::TComponent*>) return true;
            else return left == std::get<T>(b);
        },
        a);
}

std::unique_ptr<vcl::TForm> ReadBack(const std::string& text) {
    std::unique_ptr<vcl::TForm> read(vcl::New<vcl::TForm>(nullptr));
    auto noMethods = [](const std::string&) { return std::optional<vcl::TNotifyEvent>{}; };
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, kFile), *read, noMethods, kFile);
    return read;
}

class EveryPropertyRoundTrip : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        vcl::RegisterStandardPalette();
        if (!vcl::IsClassRegistered(quelt::TQueltDataEntry::StaticClassName))
            vcl::RegisterClass<quelt::TQueltDataEntry>();
    }
};

TEST_P(EveryPropertyRoundTrip, EachClassReadsBackEveryValueItWrote) {
    const bool backToFront = GetParam();
    const std::vector<std::string> classes = vcl::RegisteredClassNames();
    ASSERT_TRUE(std::find(classes.begin(), classes.end(), quelt::TQueltDataEntry::StaticClassName) != classes.end());
    for (const std::string& className : classes) {
        if (className == vcl::TForm::StaticClassName) continue;
        SCOPED_TRACE(className);
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        form->Name = "Form1";
        vcl::TComponent* component = vcl::CreateComponent(className, form.get());
        component->Name = kComponentName;
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) control->Parent = form.get();
        std::vector<const vcl::PropertyInfo*> properties = component->PublishedProperties();
        if (backToFront) std::reverse(properties.begin(), properties.end());
        int place = 0;
        int writable = 0;
        int changed = 0;
        for (const vcl::PropertyInfo* property : properties) {
            if (!Writable(*property)) continue;
            ++writable;
            try {
                property->Set(*component, OtherValue(*property, property->Get(*component), place++));
                ++changed;
            } catch (const vcl::Exception&) {
                // A value this class refuses here; the others still count.
            }
        }
        // A class of references only (a data source) has nothing to change
        // here; it still has to read back as written.
        if (writable > 0) {
            EXPECT_GT(changed, 0);
        }
        const std::string text = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form));
        std::unique_ptr<vcl::TForm> read = ReadBack(text);
        vcl::TComponent* again = read->FindComponent(kComponentName);
        ASSERT_NE(again, nullptr) << text;
        for (const vcl::PropertyInfo* property : component->PublishedProperties())
            EXPECT_TRUE(SameValue(property->Get(*component), property->Get(*again)))
                << property->Name() << " in\n" << text;
        EXPECT_EQ(vcl::forms::WriteForm(vcl::forms::WriteComponents(*read)), text);
    }
}

INSTANTIATE_TEST_SUITE_P(InBothOrders, EveryPropertyRoundTrip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& order) { return order.param ? "BackToFront" : "FrontToBack"; });

}  // namespace
