/*
 * Derives a control's accessible name and description. The name comes from a label whose focus
 * control is this one, searched for through the whole owner tree, with the control's own name as
 * the fallback. The description is put together from properties looked up by name at run time, so
 * a control without a readable data type is described by its class name.
 */
#include "AccessibleText.h"

#include <variant>

#include "vcl/controls/Label.h"
#include "vcl/rtl/ExactFloat.h"

namespace vclqt {
namespace {
// Searches depth first: a label is tested before the components it owns, and the first match wins
// when several labels point at the control.
const vcl::TLabel* LabelLeadingTo(const vcl::TComponent& owner, const vcl::TControl& control) {
    for (const vcl::TComponent* component : owner.Components()) {
        if (auto* label = dynamic_cast<const vcl::TLabel*>(component))
            if (label->GetFocusControl() == &control) return label;
        if (const vcl::TLabel* inner = LabelLeadingTo(*component, control)) return inner;
    }
    return nullptr;
}

// A caption without its accelerator marks: "&Amount" reads "Amount", "&&" is
// an ampersand.
std::string WithoutAccelerator(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Stepping over the mark copies whatever follows it, so a second "&" survives: "A&&B&"
        // gives "A&B", the lone last mark being dropped.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        plain += caption[i];
    }
    return plain;
}

// The result points into `held`, so `held` must outlive it; null means there is no such property
// or its value has another type.
template <class T>
const T* ValueOf(const vcl::TControl& control, std::string_view name, vcl::PropertyValue& held) {
    const vcl::PropertyInfo* property = control.FindProperty(name);
    if (!property) return nullptr;
    held = property->Get(control);
    return std::get_if<T>(&held);
}

std::string EnumerationText(const vcl::TControl& control, std::string_view name) {
    vcl::PropertyValue held;
    const vcl::PropertyInfo* property = control.FindProperty(name);
    const std::int64_t* ordinal = ValueOf<std::int64_t>(control, name, held);
    if (!property || !ordinal || *ordinal < 0 || static_cast<std::size_t>(*ordinal) >= property->EnumNames().size())
        return {};
    return property->EnumNames()[static_cast<std::size_t>(*ordinal)];
}

// ", at least 1" when the control checks that bound.
std::string BoundText(const vcl::TControl& control, std::string_view check, std::string_view bound,
                      std::string_view words) {
    vcl::PropertyValue checkHeld;
    vcl::PropertyValue boundHeld;
    const bool* checked = ValueOf<bool>(control, check, checkHeld);
    const vcl::Extended* value = ValueOf<vcl::Extended>(control, bound, boundHeld);
    if (!checked || !*checked || !value) return {};
    return ", " + std::string(words) + " " + vcl::ExtendedToText(*value);
}
}  // namespace

std::string AccessibleNameOf(const vcl::TControl& control) {
    const vcl::TComponent* top = &control;
    while (top->Owner()) top = top->Owner();
    if (top != &control)
        if (const vcl::TLabel* label = LabelLeadingTo(*top, control)) {
            std::string caption = WithoutAccelerator(label->GetText());
            // A caption with nothing left once its marks are gone cannot name the control.
            if (!caption.empty()) return caption;
        }
    return control.Name();
}

std::string AccessibleDescriptionOf(const vcl::TControl& control) {
    const std::string type = EnumerationText(control, "DataType");
    if (type.empty()) return control.ClassName();
    return "data type " + type + BoundText(control, "CheckMin", "Min", "at least") +
           BoundText(control, "CheckMax", "Max", "at most");
}

}  // namespace vclqt
