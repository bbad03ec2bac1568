#include "ComponentNames.h"

#include "vcl/classes/FormText.h"
#include "vcl/rtl/CharClasses.h"
#include "vcl/rtl/SysUtils.h"

namespace formdesigner {
namespace {
bool SameName(const std::string& a, const std::string& b) { return vcl::LowerCase(a) == vcl::LowerCase(b); }

bool NameTaken(const vcl::TComponent& form, const std::string& name) {
    return form.FindComponent(name) != nullptr || SameName(form.Name(), name);
}

// Only a capital T goes, and a class named just "T" keeps it, so that the base does not become
// empty.
std::string BaseName(std::string_view className) {
    if (className.size() > 1 && className.front() == 'T') className.remove_prefix(1);
    return std::string(className);
}
}  // namespace

std::string NameKey(const std::string& name) { return vcl::LowerCase(name); }

bool ComponentNameTaken(const vcl::TComponent& form, const std::string& name, const std::set<std::string>& alsoTaken) {
    return NameTaken(form, name) || alsoTaken.contains(NameKey(name));
}

std::string UniqueComponentName(const vcl::TComponent& form, std::string_view className) {
    return UniqueComponentName(form, className, {});
}

std::string UniqueComponentName(const vcl::TComponent& form, std::string_view className,
                                const std::set<std::string>& alsoTaken) {
    const std::string base = BaseName(className);
    // Counting starts at 1 each time, so gaps are filled: beside Edit1 and Edit3 the next is
    // Edit2.
    for (int number = 1;; ++number) {
        std::string name = base + std::to_string(number);
        if (!ComponentNameTaken(form, name, alsoTaken)) return name;
    }
}

std::string ReadableClassName(std::string_view className) {
    auto capital = [](std::string_view text, std::size_t i) { return i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; };
    const std::string base(className.substr(className.size() > 1 && className[0] == 'T' && capital(className, 1) ? 1 : 0));
    auto upper = [&](std::size_t i) { return capital(base, i); };
    auto lower = [&](std::size_t i) { return i < base.size() && base[i] >= 'a' && base[i] <= 'z'; };
    std::string words;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= base.size(); ++i) {
        // A word ends before a capital that follows a small letter, or that
        // begins a word after a run of capitals ("DBNavigator").
        const bool ends = i == base.size() || (upper(i) && (lower(i - 1) || lower(i + 1)));
        if (!ends) continue;
        std::string word = base.substr(start, i - start);
        const bool acronym = word.size() > 1 && upper(start + 1);
        if (!words.empty()) {
            words += ' ';
            if (!acronym) word = vcl::LowerCase(word);
        }
        words += word;
        start = i;
    }
    return words;
}

std::string NameRefusal(const vcl::TComponent& component, const std::string& name) {
    if (!vcl::IsIdentifier(name)) return "'" + name + "' is not a valid component name";
    // A reference to the component is stored as its name, which these words
    // would read back as a real.
    if (!vcl::forms::IsIdentifierValue(name)) return "'" + name + "' would read back as a number, not a name";
    if (SameName(component.Name(), name)) return {};
    // The form's own name must differ from its components' names, and theirs
    // from each other's and from the form's.
    const vcl::TComponent* form = component.Owner() ? component.Owner() : &component;
    const bool taken = form == &component ? form->FindComponent(name) != nullptr : NameTaken(*form, name);
    if (taken) return "A component named " + name + " already exists";
    return {};
}

}  // namespace formdesigner
