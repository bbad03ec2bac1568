#include "quelt/hostshared/FormHeader.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/FormLoading.h"

namespace hostshared {
namespace {
// Words that a name of the form may not be in C++, where it becomes a
// member's name.
const std::set<std::string>& CppKeywords() {
    static const std::set<std::string> words{
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "concept",
        "const", "consteval", "constexpr", "constinit", "continue", "co_await", "co_return", "co_yield", "decltype",
        "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
        "nullptr", "operator", "or", "private", "protected", "public", "register", "requires", "return", "short",
        "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor"};
    return words;
}

// Names the generated class uses for its own members.
const std::set<std::string>& OwnMemberNames() {
    static const std::set<std::string> names{"Create",    "kFormText", "kFormFile", "Inherited",
                                             "Self", "FindControlsReadSoFar", "controlsFound_"};
    return names;
}

void CheckMemberName(const std::string& name, int line, const std::string& formFile, const char* what) {
    if (CppKeywords().count(name) || OwnMemberNames().count(name) || name.find("__") != std::string::npos ||
        name.front() == '_')
        throw vcl::forms::FormErrorAt(formFile, line, std::string("the ") + what + " " + name +
                                                          " cannot be a member of a C++ class");
}

// The text as a C++ string literal, a line of the form a line of the literal.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char byte : text) {
        if (byte == '\n') {
            out += "\\n\"\n        \"";
        } else if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F && byte != '?') {
            out += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

CppClass CppClassOf(const vcl::NameAt& named, const ClassMap& classes, const std::string& formFile,
                    UnknownClasses unknown) {
    auto found = classes.find(named.name);
    if (found == classes.end() && unknown == UnknownClasses::NamedAsRegistered) return {named.name, ""};
    if (found == classes.end())
        throw vcl::forms::FormErrorAt(formFile, named.line,
                                      "no C++ class is known for " + named.name + ": give --class " + named.name +
                                          "=TYPE:HEADER");
    if (!vcl::IsClassRegistered(named.name))
        throw vcl::forms::FormErrorAt(formFile, named.line,
                                      "the class " + named.name + " is not registered: give the --package that has it");
    return found->second;
}
}  // namespace

ClassMap StandardClasses() {
    return {
        {"TComboBox", {"vcl::TComboBox", "vcl/controls/ComboBox.h"}},
        {"TLabel", {"vcl::TLabel", "vcl/controls/Label.h"}},
        {"TButton", {"vcl::TButton", "vcl/controls/ButtonControls.h"}},
        {"TCheckBox", {"vcl::TCheckBox", "vcl/controls/ButtonControls.h"}},
        {"TGroupBox", {"vcl::TGroupBox", "vcl/controls/Containers.h"}},
        {"TPanel", {"vcl::TPanel", "vcl/controls/Containers.h"}},
        {"TDataSource", {"vcl::TDataSource", "vcl/data/DataSource.h"}},
        {"TDBNavigator", {"vcl::TDBNavigator", "vcl/data/DBNavigator.h"}},
        // The SQLite library's: a program whose form holds them links vclsqlite.
        {"TSQLiteConnection", {"vcl::TSQLiteConnection", "vcl/sqlite/SQLiteConnection.h"}},
        {"TSQLiteDataSet", {"vcl::TSQLiteDataSet", "vcl/sqlite/SQLiteDataSet.h"}},
    };
}

std::pair<std::string, CppClass> ParseClassOption(const std::string& option) {
    // The type has colons of its own (quelt::TQueltDataEntry): the header
    // follows the last one.
    const auto equals = option.find('=');
    const auto colon = option.rfind(':');
    if (equals == std::string::npos || colon == std::string::npos || equals == 0 || colon <= equals + 1 ||
        colon + 1 == option.size())
        throw std::invalid_argument("--class takes NAME=TYPE:HEADER, not '" + option + "'");
    return {option.substr(0, equals), {option.substr(equals + 1, colon - equals - 1), option.substr(colon + 1)}};
}

std::string FormClassName(const std::string& formName) { return "T" + formName + "Form"; }

std::string FormHeader(const std::string& text, const std::string& formFile, const ClassMap& classes,
                       UnknownClasses unknown) {
    const vcl::forms::FormObject document = vcl::forms::ParseForm(text, formFile);
    if (document.name.empty())
        throw vcl::forms::FormErrorAt(formFile, document.line, "the form has no name to name its class by");
    const vcl::FormNeeds needs = vcl::NeedsOf(document);
    std::set<std::string> headers{"vcl/controls/Form.h", "vcl/controls/FormLoading.h"};
    std::map<std::string, CppClass> typeOf;
    std::vector<std::string> unnamed;
    for (const vcl::NameAt& named : needs.classes) {
        CppClass cpp = CppClassOf(named, classes, formFile, unknown);
        if (cpp.header.empty())
            unnamed.push_back(named.name);
        else
            headers.insert(cpp.header);
        typeOf[named.name] = std::move(cpp);
    }
    std::set<std::string> components;
    for (const vcl::StoredComponent& component : needs.components) {
        CheckMemberName(component.name, component.line, formFile, "component");
        components.insert(component.name);
    }
    for (const vcl::NameAt& handler : needs.handlers) {
        CheckMemberName(handler.name, handler.line, formFile, "handler");
        // Both would be members of the class.
        if (components.contains(handler.name))
            throw vcl::forms::FormErrorAt(formFile, handler.line,
                                          "the handler " + handler.name + " has the name of a component");
    }

    const std::string className = FormClassName(document.name);
    std::ostringstream out;
    out << "// Made by the form compiler from " << formFile << "; the form file is the source: do not edit.\n"
        << "#pragma once\n\n";
    out << "#include <string>\n#include <string_view>\n\n";
    for (const std::string& header : headers) out << "#include \"" << header << "\"\n";
    for (const std::string& name : unnamed)
        out << "// " << name << ": the C++ type and header its package declares (quelt_add_forms gives them)\n";
    out << "\n/// The form " << document.name << " of " << formFile << ": its controls by name, and the handlers its\n"
        << "/// events name, which a class derived from this one defines. Made with vcl::New (or an application's\n"
        << "/// CreateForm), it reads the form's text and binds each event to its handler.\n"
        << "class " << className << " : public vcl::TForm {\n"
        << "public:\n"
        << "    /// The form file the text was compiled from.\n"
        << "    static constexpr std::string_view kFormFile = " << Literal(formFile) << ";\n"
        << "    /// The form's text, as the form file holds it.\n"
        << "    static constexpr std::string_view kFormText =\n        " << Literal(text)
        << ";\n\n";
    out << "    /// The named controls of the form.\n    ///@{\n";
    for (const vcl::StoredComponent& component : needs.components)
        out << "    " << typeOf.at(component.className).type << "* " << component.name << " = nullptr;\n";
    out << "    ///@}\n\n"
        << "    /// Reads the form and binds its events. A handler that runs while the form is read (a control's\n"
        << "    /// own start, such as its data type set) finds the controls read before it; the others are\n"
        << "    /// nullptr until the whole form is read.\n"
        << "    void Create(vcl::TComponent* AOwner) override {\n"
        << "        vcl::TForm::Create(AOwner);\n";
    for (const vcl::NameAt& named : needs.classes)
        out << "        vcl::RegisterClassOnce<" << typeOf.at(named.name).type << ">();\n";
    for (const vcl::NameAt& handler : needs.handlers)
        out << "        RegisterMethod(\"" << handler.name << "\", [this](vcl::TObject* Sender) {\n"
            << "            if (!controlsFound_) FindControlsReadSoFar();\n"
            << "            " << handler.name << "(Sender);\n"
            << "        });\n";
    out << "        vcl::LoadFormText(*this, kFormText, std::string(kFormFile));\n";
    for (const vcl::StoredComponent& component : needs.components)
        out << "        " << component.name << " = &vcl::FindControl<" << typeOf.at(component.className).type
            << ">(*this, \"" << component.name << "\");\n";
    out << "        controlsFound_ = true;\n"
        << "    }\n";
    if (!needs.handlers.empty()) {
        out << "\nprotected:\n    /// The handlers the form's events name, for the program to define.\n    ///@{\n";
        for (const vcl::NameAt& handler : needs.handlers)
            out << "    virtual void " << handler.name << "(vcl::TObject* Sender) = 0;\n";
        out << "    ///@}\n";
    }
    out << "\nprivate:\n"
        << "    /// The controls read so far, while the form is being read.\n"
        << "    void FindControlsReadSoFar() {\n";
    for (const vcl::StoredComponent& component : needs.components)
        out << "        " << component.name << " = dynamic_cast<" << typeOf.at(component.className).type
            << "*>(FindComponent(\"" << component.name << "\"));\n";
    out << "    }\n"
        << "    /// Every control is found: the form is read.\n"
        << "    bool controlsFound_ = false;\n"
        << "};\n";
    return out.str();
}

}  // namespace hostshared
