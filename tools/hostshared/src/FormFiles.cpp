#include "quelt/hostshared/FormFiles.h"

#include <set>

#include "quelt/hostshared/InputLimits.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/classes/FormStreaming.h"

namespace hostshared {
namespace {
constexpr std::string_view kTracePrefix = "Trace";
}  // namespace

std::vector<std::string> TracedEvents() {
    std::set<std::string> events;
    for (const std::string& className : vcl::RegisteredClassNames())
        for (const vcl::PropertyInfo* property : vcl::ClassPublishedProperties(className))
            if (property->Kind() == vcl::PropertyKind::Event) events.emplace(property->Name());
    return {events.begin(), events.end()};
}

std::string TraceMethodName(std::string_view event) { return std::string(kTracePrefix) + std::string(event); }

std::vector<std::string> TraceMethodNames() {
    std::vector<std::string> names;
    for (const std::string& event : TracedEvents()) names.push_back(TraceMethodName(event));
    return names;
}

void OfferTracingMethods(vcl::TForm& form, const TracedEventHandler& handler) {
    for (const std::string& event : TracedEvents()) {
        if (!handler) {
            form.RegisterMethod(TraceMethodName(event), [](vcl::TObject*) {});
            continue;
        }
        form.RegisterMethod(TraceMethodName(event), [handler, event](vcl::TObject* sender) {
            handler(*static_cast<vcl::TComponent*>(sender), event);
        });
    }
}

std::unique_ptr<vcl::TForm> FormFromText(const std::string& text, const std::string& label,
                                         const FormReading& reading) {
    vcl::forms::FormObject document = vcl::forms::ParseForm(text, label);
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    if (reading.designing) form->SetDesigning(true);
    if (reading.offerMethods) reading.offerMethods(*form);
    vcl::TForm* target = form.get();
    auto methods = [target](const std::string& name) { return target->FindMethod(name); };
    vcl::forms::ReadComponents(document, *form, methods, label);
    return form;
}

std::unique_ptr<vcl::TForm> ReadFormFile(const std::string& path, const FormReading& reading) {
    return FormFromText(vcl::ReadTextFile(path, kMaxInputFileBytes), path, reading);
}

std::string FormFileText(const vcl::TForm& form) { return vcl::forms::WriteForm(vcl::forms::WriteComponents(form)); }

}  // namespace hostshared
