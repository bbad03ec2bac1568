#include "HandlerNeeds.h"

#include "quelt/hostshared/FormFiles.h"

namespace formdesigner {
namespace {
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}
}  // namespace

void HandlerNeeds::TakeSaved(const vcl::TForm& form) {
    const std::vector<std::string> names = hostshared::HandlerNames(form);
    saved_ = {names.begin(), names.end()};
}

HandlerNeeds::Needs HandlerNeeds::Of(const vcl::TForm& form) const {
    Needs needs{hostshared::HandlerNames(form), {}};
    for (const std::string& name : needs.needed)
        if (!saved_.contains(name)) needs.fresh.push_back(name);
    return needs;
}

std::string HandlerNeeds::Line(const Needs& needs) {
    if (needs.needed.empty()) return "The form names no handler: a program that loads it needs none.";
    std::string line = "Handlers a program needs for this form: " + Joined(needs.needed) + ".";
    if (!needs.fresh.empty()) line += " New since the form was saved: " + Joined(needs.fresh) + ".";
    return line;
}

}  // namespace formdesigner
