// new, set, get, free, loading: the script's controls and their properties.


#include "PropertyText.h"
#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/packages/Palette.h"
#include "vcl/rtl/CharClasses.h"

namespace formhost::commands {
namespace {
constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";


// `new NAME` without a class makes the package's first palette class.
std::string DefaultClass() {
    const auto& palette = vcl::PaletteEntries();
    if (palette.empty()) throw ScriptError("no class on the palette; name the class");
    return palette.front().className;
}

// Clears the tracer's name in creation however `new` ends.
class NameInCreation {
public:
    NameInCreation(Tracer& tracer, const std::string& name) : tracer_(tracer) { tracer_.SetNameInCreation(name); }
    ~NameInCreation() { tracer_.SetNameInCreation(std::nullopt); }
    NameInCreation(const NameInCreation&) = delete;
    NameInCreation& operator=(const NameInCreation&) = delete;

private:
    Tracer& tracer_;
};
}  // namespace

void New(const CommandCall& call) {
    ScriptSession& session = call.session;
    const std::string& name = call.args[0].text;
    const std::string className = call.args.size() > 1 ? call.args[1].text : DefaultClass();
    // Component names are identifiers; the library would refuse any other name
    // only after the control is made.
    if (!vcl::IsIdentifier(name)) throw ScriptError("'" + name + "' is not a valid control name");
    if (session.Form().FindComponent(name)) throw ScriptError("a control named " + name + " exists already");
    if (!vcl::IsClassRegistered(className)) throw ScriptError("unknown class " + className);

    NameInCreation naming(session.Trace(), name);
    vcl::TComponent* control = vcl::CreateComponent(className, &session.Form());
    try {
        control->Name = name;
        // A control made by the script sits on the form, as one read from a
        // form file does; a form refuses to.
        if (auto* placed = dynamic_cast<vcl::TControl*>(control)) placed->Parent = &session.Form();
    } catch (...) {
        delete control;
        throw;
    }
    for (const vcl::PropertyInfo* property : control->PublishedProperties())
        if (property->Kind() == vcl::PropertyKind::Event) session.GiveTracingHandler(*control, *property);
}

void Set(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const vcl::PropertyInfo& property = ScriptSession::Property(control, call.args[1]);
    if (property.ReadOnly()) throw ScriptError("property " + std::string(property.Name()) + " is read-only");
    vcl::PropertyValue value;
    try {
        if (property.Kind() == vcl::PropertyKind::Component)
            value = call.session.Reference(property, call.args.subspan(2));
        else
            value = ParsePropertyValue(property, call.args.subspan(2));
    } catch (const ValueSyntaxError& error) {
        throw ScriptError(error.what());
    }
    // A long text is handed over, not copied.
    property.Take(control, std::move(value));
}

void Get(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const vcl::PropertyInfo& property = ScriptSession::Property(control, call.args[1]);
    std::string shown = FormatPropertyValue(property, property.Get(control));
    call.session.Trace().Always(call.session.Trace().NameOf(control) + "." + std::string(property.Name()) + " = " +
                                shown);
}

void Free(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    if (&control == &call.session.Form()) throw ScriptError("the script's form cannot be freed");
    call.session.FreeControl(control);
}

void Loading(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const Word& state = call.args[1];
    if (state.kind != WordKind::Bare || (state.text != kOn && state.text != kOff))
        throw ScriptError("loading takes on or off, not " + state.text);
    control.SetLoading(state.text == kOn);
}

}  // namespace formhost::commands
