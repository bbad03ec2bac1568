/*
 * Turns form files into live forms and back again. Reading goes from text to a parsed document and
 * then to components, with stored event names resolved through the methods of the new form;
 * writing takes the same path in reverse.
 */
#include "FormFiles.h"

#include <set>

#include "HostVerbs.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/classes/FormStreaming.h"

namespace formhost {
namespace {
constexpr std::string_view kTracePrefix = "Trace";
}  // namespace

std::vector<std::string> TracedEvents() {
    // Many classes can publish an event of the same name; the set keeps one of each and yields
    // them sorted.
    std::set<std::string> events;
    for (const std::string& className : vcl::RegisteredClassNames())
        for (const vcl::PropertyInfo* property : vcl::ClassPublishedProperties(className))
            if (property->Kind() == vcl::PropertyKind::Event) events.emplace(property->Name());
    return {events.begin(), events.end()};
}

std::string TraceMethodName(std::string_view event) { return std::string(kTracePrefix) + std::string(event); }

std::unique_ptr<vcl::TForm> ReadFormFile(const std::string& path, const std::function<void(vcl::TForm&)>& prepare) {
    std::string text = vcl::ReadTextFile(path, kMaxInputFileBytes);
    vcl::forms::FormObject document = vcl::forms::ParseForm(text, path);
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    // Must run before ReadComponents, which looks up stored handlers such as TraceOnChange through
    // FindMethod; a method registered later would not be found.
    prepare(*form);
    vcl::TForm* target = form.get();
    auto methods = [target](const std::string& name) { return target->FindMethod(name); };
    vcl::forms::ReadComponents(document, *form, methods, path);
    return form;
}

std::string FormFileText(const vcl::TForm& form) { return vcl::forms::WriteForm(vcl::forms::WriteComponents(form)); }

}  // namespace formhost
