#include "InspectedProperties.h"

#include <algorithm>
#include <array>

#include "ComponentNames.h"
#include "PropertyEditing.h"
#include "vcl/controls/Form.h"

namespace formdesigner {
namespace {
constexpr std::array<std::string_view, 2> kPlaceAmongSiblings{"TabOrder", "TabStop"};

// A component that is not a form shows everything; a form hides the two names listed above.
bool ShownFor(const vcl::TComponent& component, const vcl::PropertyInfo& property) {
    if (!dynamic_cast<const vcl::TForm*>(&component)) return true;
    return std::find(kPlaceAmongSiblings.begin(), kPlaceAmongSiblings.end(), property.Name()) ==
           kPlaceAmongSiblings.end();
}

// The member's property of the name and kind, shown for it; null otherwise.
const vcl::PropertyInfo* Counterpart(const vcl::TComponent& member, const vcl::PropertyInfo& property) {
    const vcl::PropertyInfo* own = member.FindProperty(property.Name());
    if (!own || own->Kind() != property.Kind() || !ShownFor(member, *own)) return nullptr;
    return own;
}
}  // namespace

std::vector<const vcl::PropertyInfo*> SharedProperties(const Selection& selection, bool events) {
    std::vector<const vcl::PropertyInfo*> shared;
    const vcl::TComponent* primary = selection.Primary();
    if (!primary) return shared;
    const bool single = selection.Members().size() == 1;
    for (const vcl::PropertyInfo* property : primary->PublishedProperties()) {
        if ((property->Kind() == vcl::PropertyKind::Event) != events) continue;
        if (!single && property->Name() == kNameProperty) continue;
        // The primary is tested along with the rest, which is what drops TabOrder and TabStop when
        // the primary is a form.
        const bool everywhere = std::all_of(selection.Members().begin(), selection.Members().end(),
                                            [&](const vcl::TComponent* member) { return Counterpart(*member, *property); });
        if (everywhere) shared.push_back(property);
    }
    return shared;
}

std::optional<std::string> SharedText(const Selection& selection, std::string_view name) {
    std::optional<std::string> text;
    for (const vcl::TComponent* member : selection.Members()) {
        const vcl::PropertyInfo* property = member->FindProperty(name);
        if (!property) return std::nullopt;
        std::string own = EditorText(*property, property->Get(*member));
        // The first member only sets the text and later ones must match it: with 5, 5, 7 the third
        // ends the search with nothing. An empty selection gives nothing as well.
        if (text && *text != own) return std::nullopt;
        text = std::move(own);
    }
    return text;
}

bool DiffersFromDefault(const Selection& selection, std::string_view name) {
    // A member that lacks the property or declares no default counts as not differing, so an empty
    // selection gives false.
    return std::any_of(selection.Members().begin(), selection.Members().end(), [&](const vcl::TComponent* member) {
        const vcl::PropertyInfo* property = member->FindProperty(name);
        return property && property->HasDefault() && !property->EqualsDefault(*member);
    });
}

std::vector<std::string> ReferenceChoices(const vcl::TForm& form, const Selection& selection,
                                          const vcl::PropertyInfo& property) {
    std::vector<std::string> choices{""};
    for (const vcl::TComponent* component : form.Components())
        if (property.Accepts(*component) && !selection.Contains(*component))
            choices.push_back(component->Name());
    return choices;
}

vcl::PropertyValue ReferenceValue(const vcl::TForm& form, const vcl::PropertyInfo& property, const std::string& text) {
    if (text.empty()) return vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, nullptr};
    if (vcl::TComponent* found = form.FindComponent(text))
        return vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, found};
    throw PropertyInputError("the form has no component named " + text + " (property " + std::string(property.Name()) +
                             ")");
}

}  // namespace formdesigner
