#include "vcl/controls/FormLoading.h"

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
template <class T>
void RegisterIfMissing() {
    if (!IsClassRegistered(T::StaticClassName)) RegisterClass<T>();
}

// A name the form gives and the program lacks, where it is first given.
struct Lacking {
    std::string name;
    int line;
};

// What the program lacks for the form: handlers its events name, and
// classes it names.
struct LackingParts {
    std::vector<Lacking> handlers;
    std::vector<Lacking> classes;
    std::set<std::string> seen;

    void Add(std::vector<Lacking>& list, const std::string& name, int line) {
        if (seen.insert(name).second) list.push_back({name, line});
    }
};

void FindLacking(const forms::FormObject& object, const std::vector<const PropertyInfo*>& published,
                 const TForm& form, LackingParts& lacking) {
    for (const forms::FormProperty& stored : object.properties) {
        if (stored.value.kind() != forms::FormValue::Kind::Identifier) continue;
        for (const PropertyInfo* property : published)
            if (property->Kind() == PropertyKind::Event && property->Name() == stored.name &&
                !form.FindMethod(stored.value.AsIdentifier()))
                lacking.Add(lacking.handlers, stored.value.AsIdentifier(), stored.line);
    }
    for (const forms::FormObject& child : object.children) {
        if (!IsClassRegistered(child.className)) {
            lacking.Add(lacking.classes, child.className, child.line);
            FindLacking(child, {}, form, lacking);
            continue;
        }
        FindLacking(child, ClassPublishedProperties(child.className), form, lacking);
    }
}

std::string Listed(const std::vector<Lacking>& names) {
    std::string text;
    for (const Lacking& lacking : names) {
        if (!text.empty()) text += ", ";
        text += lacking.name + " (line " + std::to_string(lacking.line) + ")";
    }
    return text;
}
}  // namespace

void RegisterStandardClasses() {
    RegisterIfMissing<TComboBox>();
    RegisterIfMissing<TLabel>();
    RegisterIfMissing<TButton>();
    RegisterIfMissing<TCheckBox>();
    RegisterIfMissing<TGroupBox>();
    RegisterIfMissing<TPanel>();
    RegisterIfMissing<TForm>();
}

void LoadFormText(TForm& form, std::string_view text, const std::string& label) {
    RegisterStandardClasses();
    forms::FormObject document = forms::ParseForm(text, label);
    // The designer stores a form as a TForm; the program reads it into its
    // own form class.
    if (document.className == TForm::StaticClassName) document.className = form.ClassName();
    LackingParts lacking;
    FindLacking(document, form.PublishedProperties(), form, lacking);
    std::string refusal;
    if (!lacking.handlers.empty()) refusal = "the program has no handler named " + Listed(lacking.handlers);
    if (!lacking.classes.empty())
        refusal += (refusal.empty() ? "" : "; ") + std::string("the program has not registered the class ") +
                   Listed(lacking.classes);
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
