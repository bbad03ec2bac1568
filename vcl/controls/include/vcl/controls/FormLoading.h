#pragma once
// A designed form loaded into a program: its stored text, from a file or
// compiled into the program, read into a form of the program's, with each
// event bound by name to one of the program's handlers, and its controls
// reached by name with their classes.
//
// The program's handlers are the methods it registered on the form
// (TForm::RegisterMethod), for example its form class's member functions.
// A form that names a handler the program does not have is refused before
// any of its components is made, with every such name listed; so is a form
// that names a class the program has not registered.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormText.h"
#include "vcl/controls/Form.h"
#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The most bytes a form file may hold, as the host and the designer read them.
inline constexpr std::size_t kMaxFormFileBytes = 16u << 20;

/// Registers class T with the class registry unless a class of its name is
/// registered already (by a package the program loaded, say).
template <class T>
void RegisterClassOnce() {
    if (!IsClassRegistered(T::StaticClassName)) RegisterClass<T>();
}

/// Registers the class library's standard controls and TForm with the class
/// registry, where they are not registered yet, so that a program's form
/// may name them; a package that a program loads registers its own.
QUELT_API void RegisterStandardClasses();

/// A name a stored form gives, and the line where it first gives it.
struct QUELT_API NameAt {
    /// The name.
    std::string name;
    /// Its first line in the form's text.
    int line = 0;
    /// Compares the name and the line.
    bool operator==(const NameAt&) const = default;
};

/// A named component of a stored form, below its root.
struct QUELT_API StoredComponent {
    /// The component's name.
    std::string name;
    /// Its class's name, as the class registry knows it.
    std::string className;
    /// The line of its object.
    int line = 0;
    /// Compares name, class and line.
    bool operator==(const StoredComponent&) const = default;
};

/// What a stored form asks of the program that loads it, each name once, in
/// the order the text gives them: the handlers its events name (events of
/// the classes the registry knows, the root's being TForm's), the classes
/// of its components, and its named components.
struct QUELT_API FormNeeds {
    /// The handlers its events name.
    std::vector<NameAt> handlers;
    /// The classes its components are of.
    std::vector<NameAt> classes;
    /// Its named components below the root.
    std::vector<StoredComponent> components;
};
/// What the stored form asks for; it reads no component.
QUELT_API FormNeeds NeedsOf(const forms::FormObject& document);

/// Reads the form's stored text into `form`: its own properties and its
/// components, owned by it. Each event names a method that the form has
/// registered. `label` names the text in errors (the form file it was
/// compiled from). The stored root's class is TForm or the form's own class.
/// Raises forms::EFormError naming the label: before anything is read for
/// every handler the form names that is not registered (each once, with the
/// line where it is first named) and every class that is not registered;
/// otherwise at the first fault, with its line; then the form is as it was.
QUELT_API void LoadFormText(TForm& form, std::string_view text, const std::string& label);
/// The same for a form file, read whole (at most kMaxFormFileBytes).
QUELT_API void LoadFormFile(TForm& form, const std::string& path);

/// The form's component of that name (compared without regard to case), as
/// class T. Raises EComponentError naming the form and the name when it has
/// none, or the component's class and T's when it is of another class.
///@{
QUELT_API TComponent& FindNamedComponent(const TComponent& form, const std::string& name);
template <class T>
T& FindControl(const TComponent& form, const std::string& name) {
    TComponent& found = FindNamedComponent(form, name);
    auto* typed = dynamic_cast<T*>(&found);
    if (!typed)
        throw EComponentError(form.Name() + "." + name + " is a " + found.ClassName() + ", not a " +
                              T::StaticClassName);
    return *typed;
}
///@}

}  // namespace vcl
