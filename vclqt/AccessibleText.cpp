#include "AccessibleText.h"

#include <array>
#include <string_view>
#include <utility>
#include <variant>

#include "vcl/controls/Label.h"
#include "vcl/rtl/ExactFloat.h"

namespace vclqt {
namespace {
// A caption without its accelerator marks ("&Amount" reads "Amount", "&&" is
// an ampersand), and no more of it than a name is worth hearing: a caption
// of any length names a box by its first kNameCharacters characters.
constexpr std::size_t kNameCharacters = 256;

std::string WithoutAccelerator(const std::string& caption) {
    std::string plain;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        const bool starts = (static_cast<unsigned char>(caption[i]) & 0xC0) != 0x80;
        if (starts && ++characters > kNameCharacters) break;
        plain += caption[i];
    }
    return plain;
}

// The published properties a description reads, found in one walk of the
// control's list.
struct DescribedProperties {
    const vcl::PropertyInfo* dataType = nullptr;
    const vcl::PropertyInfo* checkMin = nullptr;
    const vcl::PropertyInfo* min = nullptr;
    const vcl::PropertyInfo* checkMax = nullptr;
    const vcl::PropertyInfo* max = nullptr;

    explicit DescribedProperties(const vcl::TControl& control) {
        const std::array<std::pair<std::string_view, const vcl::PropertyInfo**>, 5> wanted{{
            {"DataType", &dataType},
            {"CheckMin", &checkMin},
            {"Min", &min},
            {"CheckMax", &checkMax},
            {"Max", &max},
        }};
        for (const vcl::PropertyInfo* property : control.PublishedProperties()) {
            const std::string_view name = property->Name();
            for (const auto& [each, found] : wanted)
                if (name == each) *found = property;
        }
    }
};

template <class T>
const T* ValueOf(const vcl::TControl& control, const vcl::PropertyInfo* property, vcl::PropertyValue& held) {
    if (!property) return nullptr;
    held = property->Get(control);
    return std::get_if<T>(&held);
}

std::string EnumerationText(const vcl::TControl& control, const vcl::PropertyInfo* property) {
    vcl::PropertyValue held;
    const std::int64_t* ordinal = ValueOf<std::int64_t>(control, property, held);
    if (!ordinal || *ordinal < 0 || static_cast<std::size_t>(*ordinal) >= property->EnumNames().size()) return {};
    return property->EnumNames()[static_cast<std::size_t>(*ordinal)];
}

// ", at least 1" when the control checks that bound.
std::string BoundText(const vcl::TControl& control, const vcl::PropertyInfo* check, const vcl::PropertyInfo* bound,
                      std::string_view words) {
    vcl::PropertyValue checkHeld;
    vcl::PropertyValue boundHeld;
    const bool* checked = ValueOf<bool>(control, check, checkHeld);
    const vcl::Extended* value = ValueOf<vcl::Extended>(control, bound, boundHeld);
    if (!checked || !*checked || !value) return {};
    return ", " + std::string(words) + " " + vcl::ExtendedToText(*value);
}
}  // namespace

std::string AccessibleNameOf(const vcl::TControl& control, const vcl::TLabel* leading) {
    if (leading) {
        std::string caption = WithoutAccelerator(leading->GetText());
        if (!caption.empty()) return caption;
    }
    return control.Name();
}

std::string AccessibleDescriptionOf(const vcl::TControl& control) {
    const DescribedProperties properties(control);
    const std::string type = EnumerationText(control, properties.dataType);
    if (type.empty()) return control.ClassName();
    return "data type " + type + BoundText(control, properties.checkMin, properties.min, "at least") +
           BoundText(control, properties.checkMax, properties.max, "at most");
}

void LeadingLabels::Rebuild(const std::vector<vcl::TControl*>& controls) {
    byTarget_.clear();
    byLabel_.clear();
    for (const vcl::TControl* control : controls)
        if (auto* label = dynamic_cast<const vcl::TLabel*>(control)) Relink(*label);
}

const vcl::TLabel* LeadingLabels::Of(const vcl::TControl& control) const {
    auto found = byTarget_.find(&control);
    return found == byTarget_.end() ? nullptr : found->second;
}

const vcl::TControl* LeadingLabels::TargetOf(const vcl::TControl& label) const {
    auto found = byLabel_.find(&label);
    return found == byLabel_.end() ? nullptr : found->second;
}

std::vector<const vcl::TControl*> LeadingLabels::Relink(const vcl::TLabel& label) {
    const vcl::TControl* before = TargetOf(label);
    const vcl::TControl* now = label.GetFocusControl();
    if (before == now) return {};
    std::vector<const vcl::TControl*> touched;
    if (before) {
        Forget(label);
        touched.push_back(before);
    }
    // A control that has a label already keeps it: the first one leads.
    if (now && byTarget_.try_emplace(now, &label).second) {
        byLabel_[&label] = now;
        touched.push_back(now);
    }
    return touched;
}

const vcl::TControl* LeadingLabels::Forget(const vcl::TControl& control) {
    if (auto led = byTarget_.find(&control); led != byTarget_.end()) {
        byLabel_.erase(led->second);
        byTarget_.erase(led);
    }
    auto leads = byLabel_.find(&control);
    if (leads == byLabel_.end()) return nullptr;
    const vcl::TControl* target = leads->second;
    byTarget_.erase(target);
    byLabel_.erase(leads);
    return target;
}

}  // namespace vclqt
