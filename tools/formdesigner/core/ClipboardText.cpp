#include "ClipboardText.h"

#include <algorithm>
#include <map>
#include <set>

#include "Arrangement.h"
#include "ComponentNames.h"
#include "FormGeometry.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/rtl/CharClasses.h"

namespace formdesigner {
namespace {
using vcl::forms::FormObject;
constexpr const char* kClipboardLabel = "the clipboard";
constexpr const char* kTabOrder = "TabOrder";

// The objects of the text: one object or several in a row; a form's
// objects when the text is a form of the class being pasted into.
std::vector<FormObject> ObjectsOf(const std::string& text, const std::string& formClass) {
    // The wrapping line is line 0: an error names the line of the text.
    FormObject wrapped =
        vcl::forms::ParseForm("object " + formClass + "\n" + text + "\nend\n", kClipboardLabel, 0);
    if (!wrapped.properties.empty() || wrapped.children.empty())
        throw vcl::forms::EFormError("The clipboard holds no controls");
    if (wrapped.children.size() == 1 && wrapped.children.front().className == formClass)
        return std::move(wrapped.children.front().children);
    return std::move(wrapped.children);
}

// Gives every object a name the form does not have, keeping a free one.
void Rename(std::vector<FormObject>& objects, const vcl::TForm& form, std::set<std::string>& given,
            std::map<std::string, std::string>& renamed) {
    for (FormObject& object : objects) {
        const std::string old = object.name;
        // A name given earlier in this paste counts as taken too. With Edit1 on the form, a pasted
        // TEdit named Edit1 becomes Edit2, and an Edit2 later in the same text then becomes Edit3.
        if (old.empty() || !vcl::IsIdentifier(old) || ComponentNameTaken(form, old, given))
            object.name = UniqueComponentName(form, object.className, given);
        given.insert(NameKey(object.name));
        // If the text uses an old name twice, emplace keeps the first entry, so references go to
        // the first object of that name.
        if (!old.empty()) renamed.emplace(NameKey(old), object.name);
        Rename(object.children, form, given, renamed);
    }
}

// Names compare without regard to case. A property the class does not publish is no reference, so
// Rebind leaves it in place for the reader to deal with.
bool IsReference(const std::string& className, const std::string& property) {
    for (const vcl::PropertyInfo* info : vcl::ClassPublishedProperties(className))
        if (NameKey(std::string(info->Name())) == NameKey(property))
            return info->Kind() == vcl::PropertyKind::Component;
    return false;
}

// References follow the renamed components; those to nothing left out.
void Rebind(std::vector<FormObject>& objects, const vcl::TForm& form, const std::map<std::string, std::string>& renamed) {
    for (FormObject& object : objects) {
        auto& properties = object.properties;
        for (auto it = properties.begin(); it != properties.end();) {
            if (!IsReference(object.className, it->name) || it->value.kind() != vcl::forms::FormValue::Kind::Identifier) {
                ++it;
                continue;
            }
            const std::string target = it->value.AsIdentifier();
            // The text's own components come before the form's: when both have an Edit1, a pasted
            // reference follows the pasted copy under its new name.
            if (auto found = renamed.find(NameKey(target)); found != renamed.end()) {
                it->value = vcl::forms::FormValue::FromIdentifier(found->second);
                ++it;
            } else if (form.FindComponent(target)) {
                ++it;
            } else {
                it = properties.erase(it);
            }
        }
        Rebind(object.children, form, renamed);
    }
}

// The pasted control (or icon) steps aside from one of its siblings (the
// parent's controls, or the form's icons) in the same place, and stays
// inside the parent (the form).
template <class Sibling>
void Settle(vcl::TComponent& component, const std::vector<Sibling*>& siblings, const vcl::TWinControl& parent,
            const std::vector<vcl::TComponent*>& pasted) {
    Bounds bounds = BoundsOf(component);
    auto occupied = [&](const Bounds& at) {
        return std::any_of(siblings.begin(), siblings.end(), [&](const Sibling* sibling) {
            if (sibling == &component || std::find(pasted.begin(), pasted.end(), sibling) != pasted.end()) return false;
            const Bounds other = BoundsOf(*sibling);
            return other.left == at.left && other.top == at.top;
        });
    };
    while (occupied(bounds)) {
        bounds.left += kGridStep;
        bounds.top += kGridStep;
    }
    const Bounds kept = KeptInside(bounds, parent.Width(), parent.Height());
    // Only the place: a pasted control keeps its size.
    if (auto* control = dynamic_cast<vcl::TControl*>(&component)) {
        control->Left = kept.left;
        control->Top = kept.top;
    } else {
        component.Left = kept.left;
        component.Top = kept.top;
    }
}
}  // namespace

std::string ComponentsText(const std::vector<vcl::TComponent*>& components) {
    std::string text;
    for (const vcl::TComponent* component : Outermost(components))
        text += vcl::forms::WriteForm(vcl::forms::WriteComponents(*component));
    return text;
}

std::vector<hostshared::DroppedProperty> ClipboardLeavesOut(const std::string& text, const vcl::TForm& form) {
    FormObject wrapper{.className = form.ClassName(), .name = {}, .properties = {},
                       .children = ObjectsOf(text, form.ClassName()), .line = 0};
    std::vector<hostshared::DroppedProperty> dropped;
    hostshared::DropUnpublishedBelow(wrapper, dropped);
    return dropped;
}

std::vector<vcl::TComponent*> PasteComponents(vcl::TForm& form, vcl::TWinControl& parent, const std::string& text,
                                              const vcl::forms::MethodLookup& methods, bool leavingOut) {
    std::vector<FormObject> objects = ObjectsOf(text, form.ClassName());
    std::set<std::string> given;
    std::map<std::string, std::string> renamed;
    Rename(objects, form, given, renamed);
    Rebind(objects, form, renamed);
    // Each takes the next place in its new parent's tab order.
    for (FormObject& object : objects)
        std::erase_if(object.properties, [](const vcl::forms::FormProperty& p) { return p.name == kTabOrder; });

    FormObject document{.className = form.ClassName(), .name = {}, .properties = {}, .children = objects, .line = 0};
    if (leavingOut) {
        std::vector<hostshared::DroppedProperty> dropped;
        hostshared::DropUnpublishedBelow(document, dropped);
    }
    hostshared::CheckHandlersFit(document, kClipboardLabel);
    vcl::forms::ReadComponents(document, form, methods, kClipboardLabel);
    std::vector<vcl::TComponent*> pasted;
    for (const FormObject& object : document.children) pasted.push_back(form.FindComponent(object.name));
    const std::vector<vcl::TComponent*> icons = IconComponents(form);
    try {
        for (vcl::TComponent* component : pasted) {
            if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
                // Refused for a parent too deep to hold what is pasted.
                control->SetParent(&parent);
                Settle(*control, parent.Controls(), parent, pasted);
            } else {
                Settle(*component, icons, form, pasted);
            }
        }
    } catch (...) {
        for (vcl::TComponent* component : pasted) delete component;
        throw;
    }
    return pasted;
}

}  // namespace formdesigner
