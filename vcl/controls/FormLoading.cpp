#include "vcl/controls/FormLoading.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/classes/Property.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"

namespace vcl {
namespace {
// Adds a name to the list unless it is there already.
void AddOnce(std::vector<NameAt>& names, std::set<std::string>& seen, const std::string& name, int line) {
    if (seen.insert(name).second) names.push_back({name, line});
}

struct NeedsWalk {
    FormNeeds needs;
    std::set<std::string> handlersSeen, classesSeen;

    void Walk(const forms::FormObject& object, const std::vector<const PropertyInfo*>& published) {
        for (const forms::FormProperty& stored : object.properties) {
            if (stored.value.kind() != forms::FormValue::Kind::Identifier) continue;
            for (const PropertyInfo* property : published)
                if (property->Kind() == PropertyKind::Event && property->Name() == stored.name)
                    AddOnce(needs.handlers, handlersSeen, stored.value.AsIdentifier(), stored.line);
        }
        for (const forms::FormObject& child : object.children) {
            AddOnce(needs.classes, classesSeen, child.className, child.line);
            if (!child.name.empty()) needs.components.push_back({child.name, child.className, child.line});
            Walk(child, IsClassRegistered(child.className) ? ClassPublishedProperties(child.className)
                                                            : std::vector<const PropertyInfo*>{});
        }
    }
};

std::string Listed(const std::vector<NameAt>& names) {
    std::string text;
    for (const NameAt& named : names) {
        if (!text.empty()) text += ", ";
        text += named.name + " (line " + std::to_string(named.line) + ")";
    }
    return text;
}
}  // namespace

void RegisterStandardClasses() {
    RegisterClassOnce<TComboBox>();
    RegisterClassOnce<TLabel>();
    RegisterClassOnce<TButton>();
    RegisterClassOnce<TCheckBox>();
    RegisterClassOnce<TGroupBox>();
    RegisterClassOnce<TPanel>();
    RegisterClassOnce<TForm>();
}

FormNeeds NeedsOf(const forms::FormObject& document) {
    NeedsWalk walk;
    walk.Walk(document, TForm::ClassPublishedProperties());
    return std::move(walk.needs);
}

void LoadFormText(TForm& form, std::string_view text, const std::string& label) {
    RegisterStandardClasses();
    forms::FormObject document = forms::ParseForm(text, label);
    // The designer stores a form as a TForm; the program reads it into its
    // own form class.
    if (document.className == TForm::StaticClassName) document.className = form.ClassName();
    const FormNeeds needs = NeedsOf(document);
    std::vector<NameAt> handlers, classes;
    std::copy_if(needs.handlers.begin(), needs.handlers.end(), std::back_inserter(handlers),
                 [&form](const NameAt& handler) { return !form.FindMethod(handler.name); });
    std::copy_if(needs.classes.begin(), needs.classes.end(), std::back_inserter(classes),
                 [](const NameAt& named) { return !IsClassRegistered(named.name); });
    std::string refusal;
    if (!handlers.empty()) refusal = "the program has no handler named " + Listed(handlers);
    if (!classes.empty())
        refusal += (refusal.empty() ? "" : "; ") + std::string("the program has not registered the class ") +
                   Listed(classes);
    if (!refusal.empty()) throw forms::EFormError(label + ": " + refusal);
    forms::ReadComponents(
        document, form, [&form](const std::string& name) { return form.FindMethod(name); }, label);
}

void LoadFormFile(TForm& form, const std::string& path) {
    LoadFormText(form, ReadTextFile(path, kMaxFormFileBytes), path);
}

TComponent& FindNamedComponent(const TComponent& form, const std::string& name) {
    TComponent* found = form.FindComponent(name);
    if (!found) throw EComponentError(form.Name() + " has no component named " + name);
    return *found;
}

}  // namespace vcl
