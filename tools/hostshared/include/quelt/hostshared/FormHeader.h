#pragma once
// The C++ header the form compiler makes of a form file: a class derived
// from vcl::TForm that holds the form's text, a typed pointer to each named
// control and a declaration of each handler the form's events name, which
// reads the form and binds its events as it is created. The form compiler
// writes it; the designer shows it, so that a user can start writing the
// handlers from there.

#include <map>
#include <string>

#include "vcl/classes/FormText.h"

namespace hostshared {

// A class of the class registry as C++ names it: its type and the header
// that declares it.
struct CppClass {
    std::string type;
    std::string header;
};
using ClassMap = std::map<std::string, CppClass>;

// The class library's standard classes.
ClassMap StandardClasses();

// Reads "NAME=TYPE:HEADER" (a --class option); raises std::invalid_argument.
std::pair<std::string, CppClass> ParseClassOption(const std::string& option);

// The header for the form's text, which it holds as it is, so that an
// error at load names the form file's own lines; `formFile` names it.
// Raises vcl::forms::EFormError (naming the file and the line) for a text
// that does not parse, a form without a name, a component or handler name
// that cannot be a C++ member, or a class that the registry or `classes`
// does not know.
// A class that `classes` does not know is refused, or named as the class
// registry names it (the designer, which knows no package's C++ names),
// with a line that says so.
enum class UnknownClasses { Refused, NamedAsRegistered };
std::string FormHeader(const std::string& text, const std::string& formFile, const ClassMap& classes,
                       UnknownClasses unknown = UnknownClasses::Refused);

// The class the header defines for a form of that name.
std::string FormClassName(const std::string& formName);

}  // namespace hostshared
