#include "quelt/hostshared/FormFiles.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "quelt/hostshared/InputLimits.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/classes/FormStreaming.h"

namespace hostshared {
namespace {
constexpr std::string_view kTracePrefix = "Trace";

bool IsTraceMethodName(std::string_view name) {
    for (const std::string& event : TracedEvents())
        if (name == TraceMethodName(event)) return true;
    return false;
}

// Calls `visit(component, event, handler)` for each assigned event of the
// form and of the components it owns.
template <class Visit>
void ForEachAssignedEvent(const vcl::TForm& form, Visit&& visit) {
    auto walk = [&](const vcl::TComponent& component) {
        for (const vcl::PropertyInfo* property : component.PublishedProperties()) {
            if (property->Kind() != vcl::PropertyKind::Event) continue;
            const auto handler = std::get<vcl::TNotifyEvent>(property->Get(component));
            if (handler.Assigned()) visit(component, *property, handler);
        }
    };
    walk(form);
    for (const vcl::TComponent* component : form.Components()) walk(*component);
}

// Reading binds a name the form does not offer to a placeholder, since the
// lookup knows no event; this gives each such event its own handler.
void BindOwnHandlers(vcl::TForm& form) {
    struct Binding {
        vcl::TComponent* component;
        const vcl::PropertyInfo* event;
        std::string name;
    };
    std::vector<Binding> bindings;
    ForEachAssignedEvent(form, [&](const vcl::TComponent& component, const vcl::PropertyInfo& event,
                                   const vcl::TNotifyEvent& handler) {
        if (!form.FindMethod(handler.MethodName()))
            bindings.push_back({const_cast<vcl::TComponent*>(&component), &event, handler.MethodName()});
    });
    for (const Binding& binding : bindings)
        binding.event->Set(*binding.component, OwnHandler(form, binding.event->Name(), binding.name));
}

bool Publishes(const std::vector<const vcl::PropertyInfo*>& published, const std::string& name) {
    return std::any_of(published.begin(), published.end(),
                       [&](const vcl::PropertyInfo* property) { return property->Name() == name; });
}

void DropFrom(vcl::forms::FormObject& object, const std::vector<const vcl::PropertyInfo*>& published,
              std::vector<DroppedProperty>& dropped) {
    // The predicate notes each property as it rejects it, while the stored name and line still
    // exist.
    std::erase_if(object.properties, [&](const vcl::forms::FormProperty& stored) {
        if (Publishes(published, stored.name)) return false;
        dropped.push_back({object.name, object.className, stored.name, stored.line});
        return true;
    });
}

// Leaves out of the children, and their children, every stored property
// their class does not publish. A class the registry does not know keeps its
// properties: reading it fails on the class, which is the fault to tell.
void DropUnpublishedBelow(vcl::forms::FormObject& object, std::vector<DroppedProperty>& dropped) {
    for (vcl::forms::FormObject& child : object.children) {
        if (vcl::IsClassRegistered(child.className))
            DropFrom(child, vcl::ClassPublishedProperties(child.className), dropped);
        DropUnpublishedBelow(child, dropped);
    }
}
}  // namespace

// The set merges an event that several classes publish, so OnChange appears once, and it returns
// the names sorted.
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
        // The do-nothing methods still matter: without them a stored TraceOnChange would find no
        // method on the form.
        if (!handler) {
            form.RegisterMethod(TraceMethodName(event), [](vcl::TObject*) {});
            continue;
        }
        // The closure keeps its own copies of the handler and the event name, since both
        // references end before an event fires. The cast is unchecked, so the sender must be a
        // component.
        form.RegisterMethod(TraceMethodName(event), [handler, event](vcl::TObject* sender) {
            handler(*static_cast<vcl::TComponent*>(sender), event);
        });
    }
}

vcl::TNotifyEvent OwnHandler(const vcl::TForm& form, std::string_view event, const std::string& name) {
    if (auto tracing = form.FindMethod(TraceMethodName(event))) return tracing->Named(name);
    return vcl::TNotifyEvent([](vcl::TObject*) {}).Named(name);
}

std::vector<std::string> HandlersFitting(const vcl::TForm& form, std::string_view event) {
    std::set<std::string> own;
    ForEachAssignedEvent(form, [&](const vcl::TComponent&, const vcl::PropertyInfo&, const vcl::TNotifyEvent& handler) {
        if (!handler.MethodName().empty() && !IsTraceMethodName(handler.MethodName())) own.insert(handler.MethodName());
    });
    std::vector<std::string> names{TraceMethodName(event)};
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

std::unique_ptr<vcl::TForm> FormFromText(const std::string& text, const std::string& label,
                                         const FormReading& reading) {
    vcl::forms::FormObject document = vcl::forms::ParseForm(text, label);
    std::vector<DroppedProperty> dropped;
    if (reading.dropped) {
        // The root is read into the form made here, of its class or refused.
        DropFrom(document, vcl::TForm::ClassPublishedProperties(), dropped);
        DropUnpublishedBelow(document, dropped);
    }
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    if (reading.designing) form->SetDesigning(true);
    form->SetFileFolder(reading.fileFolder);
    if (reading.offerMethods) reading.offerMethods(*form);
    vcl::TForm* target = form.get();
    // A reading that offers no methods binds no events at all.
    const bool ownHandlers = static_cast<bool>(reading.offerMethods);
    auto methods = [target, ownHandlers](const std::string& name) -> std::optional<vcl::TNotifyEvent> {
        if (auto offered = target->FindMethod(name)) return offered;
        if (!ownHandlers) return std::nullopt;
        return vcl::TNotifyEvent([](vcl::TObject*) {}).Named(name);
    };
    vcl::forms::ReadComponents(document, *form, methods, label);
    // Told only of a form that was read.
    if (reading.dropped) *reading.dropped = std::move(dropped);
    BindOwnHandlers(*form);
    return form;
}

std::unique_ptr<vcl::TForm> ReadFormFile(const std::string& path, const FormReading& reading) {
    FormReading inFolder = reading;
    inFolder.fileFolder = FormFileFolder(path);
    return FormFromText(vcl::ReadTextFile(path, kMaxInputFileBytes), path, inFolder);
}

std::string FormFileFolder(const std::string& path) {
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().parent_path().string();
}

std::string FormFileText(const vcl::TForm& form) { return vcl::forms::WriteForm(vcl::forms::WriteComponents(form)); }

}  // namespace hostshared
