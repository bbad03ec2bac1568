#include "vcl/classes/FormStreaming.h"

#include <memory>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ValueNames.h"

namespace vcl::forms {
namespace {

// The component's name is part of its object header, not a stored property.
const char* const kNameProperty = "Name";

std::optional<FormValue> StoredValue(const PropertyInfo& property, const TPersistent& object) {
    if (property.ReadOnly() || property.Name() == kNameProperty || !property.IsStored(object)) return std::nullopt;
    if (property.HasDefault() && property.EqualsDefault(object)) return std::nullopt;
    PropertyValue value = property.Get(object);
    switch (property.Kind()) {
        case PropertyKind::Integer: return FormValue::FromInteger(std::get<std::int64_t>(value));
        case PropertyKind::Real: return FormValue::FromReal(std::get<Extended>(value));
        case PropertyKind::Boolean: return FormValue::FromIdentifier(std::string(BooleanName(std::get<bool>(value))));
        case PropertyKind::Enumeration: {
            auto ordinal = std::get<std::int64_t>(value);
            if (auto name = EnumMemberName(property, ordinal)) return FormValue::FromIdentifier(std::string(*name));
            return FormValue::FromInteger(ordinal);
        }
        case PropertyKind::Color: {
            auto color = std::get<std::int64_t>(value);
            if (auto idents = property.Idents())
                if (auto name = idents->toIdent(color)) return FormValue::FromIdentifier(*name);
            return FormValue::FromColor(static_cast<std::uint32_t>(color));
        }
        case PropertyKind::Text: return FormValue::FromString(std::get<String>(value));
        case PropertyKind::Event: {
            const auto& handler = std::get<TNotifyEvent>(value);
            // Handlers set in code have no name a form could bind again.
            if (!handler.Assigned() || handler.MethodName().empty()) return std::nullopt;
            return FormValue::FromIdentifier(handler.MethodName());
        }
        case PropertyKind::TextList: return FormValue::FromStringList(std::get<StringList>(value));
        case PropertyKind::Component: {
            // A component without a name cannot be named again by a reader.
            const TComponent* referenced = std::get<TComponent*>(value);
            if (!referenced || referenced->Name().empty()) return std::nullopt;
            return FormValue::FromIdentifier(referenced->Name());
        }
    }
    return std::nullopt;
}

FormObject WriteObject(const TComponent& component) {
    FormObject object;
    object.className = component.ClassName();
    object.name = component.Name();
    for (const PropertyInfo* property : component.PublishedProperties())
        if (auto value = StoredValue(*property, component))
            object.properties.push_back({std::string(property->Name()), *value, 0});
    return object;
}

std::string KindName(FormValue::Kind kind) {
    switch (kind) {
        case FormValue::Kind::Identifier: return "a name";
        case FormValue::Kind::Integer: return "a whole number";
        case FormValue::Kind::Real: return "a real number";
        case FormValue::Kind::String: return "a text";
        case FormValue::Kind::Color: return "a colour";
        case FormValue::Kind::StringList: return "a list of texts";
    }
    return "a value";
}

// The stored value as the property's kind needs it; raises with a message
// that the caller places at the property's line.
PropertyValue ToPropertyValue(const PropertyInfo& property, const FormValue& stored, const MethodLookup& methods) {
    using Kind = FormValue::Kind;
    auto wrongKind = [&](const char* expected) {
        return EPropertyError(std::string("expected ") + expected + ", found " + KindName(stored.kind()));
    };
    switch (property.Kind()) {
        case PropertyKind::Integer:
            if (stored.kind() != Kind::Integer) throw wrongKind("a whole number");
            return stored.AsInteger();
        case PropertyKind::Real:
            if (stored.kind() == Kind::Real) return stored.AsReal();
            if (stored.kind() == Kind::Integer) return static_cast<Extended>(stored.AsInteger());
            throw wrongKind("a real number");
        case PropertyKind::Boolean:
            if (stored.kind() == Kind::Identifier)
                if (auto boolean = BooleanFromName(stored.AsIdentifier())) return *boolean;
            throw wrongKind("True or False");
        case PropertyKind::Enumeration: {
            if (stored.kind() != Kind::Identifier) throw wrongKind("an enumeration member");
            if (auto ordinal = EnumMemberOrdinal(property, stored.AsIdentifier())) return *ordinal;
            throw EPropertyError("'" + stored.AsIdentifier() + "' is not a member of the property's enumeration");
        }
        case PropertyKind::Color:
            if (stored.kind() == Kind::Color) return static_cast<std::int64_t>(stored.AsColor());
            if (stored.kind() == Kind::Identifier) {
                if (auto idents = property.Idents())
                    if (auto color = idents->fromIdent(stored.AsIdentifier())) return *color;
                throw EPropertyError("'" + stored.AsIdentifier() + "' is not a colour");
            }
            throw wrongKind("a colour");
        case PropertyKind::Text:
            if (stored.kind() != Kind::String) throw wrongKind("a text");
            return stored.AsString();
        case PropertyKind::Event: {
            if (stored.kind() != Kind::Identifier) throw wrongKind("a method name");
            auto method = methods ? methods(stored.AsIdentifier()) : std::nullopt;
            if (!method) throw EPropertyError("the form has no method named " + stored.AsIdentifier());
            return *method;
        }
        case PropertyKind::TextList:
            if (stored.kind() != Kind::StringList) throw wrongKind("a list of texts");
            return stored.AsStringList();
        case PropertyKind::Component: break;  // resolved once the whole form is read
    }
    throw wrongKind("a value");
}

// What a read changed in a component that existed before it, so that a read
// that fails can put it back as it was.
class ChangedValues {
public:
    explicit ChangedValues(TComponent& component) : component_(component), name_(component.Name()) {}

    void Remember(const PropertyInfo& property) { saved_.push_back({&property, property.Get(component_)}); }

    // Writes the old values back, the last change first, so that values that
    // depend on each other go back through states that were valid before.
    void Restore() noexcept {
        for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
            try {
                saved->property->Set(component_, saved->value);
            } catch (...) {
                // the value was the component's own a moment ago
            }
        }
        try {
            if (component_.Name() != name_) component_.Name = name_;
        } catch (...) {
        }
    }

private:
    struct Saved {
        const PropertyInfo* property;
        PropertyValue value;
    };
    TComponent& component_;
    String name_;
    std::vector<Saved> saved_;
};

// A reference read from the form, to be set once every component it may
// name has been made.
struct PendingReference {
    TComponent* component;
    const PropertyInfo* property;
    const FormObject* object;
    const FormProperty* stored;
};

EFormError PropertyErrorAt(const std::string& fileName, const FormObject& object, const FormProperty& stored,
                           const std::string& what) {
    return FormErrorAt(fileName, stored.line, "property " + stored.name + " of " + object.name + ": " + what);
}

void ApplyProperties(TComponent& component, const FormObject& object, const MethodLookup& methods,
                     const std::string& fileName, std::vector<PendingReference>& references,
                     ChangedValues* changed = nullptr) {
    for (const FormProperty& stored : object.properties) {
        const PropertyInfo* property = component.FindProperty(stored.name);
        try {
            if (!property || stored.name == kNameProperty)
                throw EPropertyError(std::string("class ") + component.ClassName() +
                                     " has no stored property of that name");
            if (property->ReadOnly()) throw EPropertyError("the property is read-only");
            if (property->Kind() == PropertyKind::Component) {
                if (stored.value.kind() != FormValue::Kind::Identifier)
                    throw EPropertyError("expected a component's name, found " + KindName(stored.value.kind()));
                references.push_back({&component, property, &object, &stored});
                continue;
            }
            PropertyValue value = ToPropertyValue(*property, stored.value, methods);
            if (changed) changed->Remember(*property);
            property->Take(component, std::move(value));
        } catch (const Exception& e) {
            throw PropertyErrorAt(fileName, object, stored, e.Message());
        }
    }
}

}  // namespace

FormObject WriteComponents(const TComponent& root) {
    // Children are nested objects; the document's depth limit keeps
    // the walk shallow.
    std::function<FormObject(const TComponent&, int)> write = [&](const TComponent& component, int depth) {
        if (depth > kMaxFormDepth) throw EFormError("components nested deeper than " + std::to_string(kMaxFormDepth));
        FormObject object = WriteObject(component);
        for (const TComponent* child : component.StoredChildren()) object.children.push_back(write(*child, depth + 1));
        return object;
    };
    return write(root, 1);
}

namespace {

// What a read has made so far, to end the loading state and call Loaded
// when all is read, or to destroy it all when something fails.
struct ReadComponentsState {
    TComponent& root;
    const MethodLookup& methods;
    const std::string& fileName;
    std::vector<PendingReference> references;
    std::vector<std::unique_ptr<TComponent>> made;
    std::vector<int> lines;  // of each made component's object
};

// Creates the components of the object's children inside `parent`, owned by
// the one it names, each with its stored properties and then its own
// children.
void ReadChildren(const FormObject& object, TComponent& parent, ReadComponentsState& state, int depth) {
    for (const FormObject& child : object.children) {
        if (depth >= kMaxFormDepth)
            throw FormErrorAt(state.fileName, child.line,
                              "objects nested deeper than " + std::to_string(kMaxFormDepth) + " levels");
        TComponent* component = nullptr;
        try {
            component = CreateComponent(child.className, &parent.ChildOwner(state.root));
            state.made.emplace_back(component);
            state.lines.push_back(child.line);
            component->SetLoading(true);
            component->Name = child.name;
            component->SetParentComponent(&parent);
        } catch (const Exception& e) {
            throw FormErrorAt(state.fileName, child.line, e.Message());
        }
        ApplyProperties(*component, child, state.methods, state.fileName, state.references);
        ReadChildren(child, *component, state, depth + 1);
    }
}

// Sets the references once every component is made: a name that is not on
// the form is an error at the reference's line.
void ResolveReferences(ReadComponentsState& state, ChangedValues& rootBefore) {
    for (const PendingReference& pending : state.references) {
        const std::string& name = pending.stored->value.AsIdentifier();
        TComponent* target = state.root.FindComponent(name);
        if (!target)
            throw PropertyErrorAt(state.fileName, *pending.object, *pending.stored,
                                  "the form has no component named " + name);
        try {
            if (pending.component == &state.root) rootBefore.Remember(*pending.property);
            pending.property->Set(*pending.component, target);
        } catch (const Exception& e) {
            throw PropertyErrorAt(state.fileName, *pending.object, *pending.stored, e.Message());
        }
    }
}

}  // namespace

void ReadComponents(const FormObject& document, TComponent& owner, const MethodLookup& methods,
                    const std::string& fileName) {
    if (document.className != owner.ClassName())
        throw FormErrorAt(fileName, document.line,
                          "the form is of class " + document.className + ", expected " + owner.ClassName());
    ReadComponentsState state{owner, methods, fileName, {}, {}, {}};
    ChangedValues ownerBefore(owner);
    try {
        if (!document.name.empty() && owner.Name() != document.name) owner.Name = document.name;
        ApplyProperties(owner, document, methods, fileName, state.references, &ownerBefore);
        ReadChildren(document, owner, state, 1);
        ResolveReferences(state, ownerBefore);
        for (std::size_t i = 0; i < state.made.size(); ++i) {
            TComponent& component = *state.made[i];
            component.SetLoading(false);
            try {
                component.Loaded();
            } catch (const Exception& e) {
                throw FormErrorAt(fileName, state.lines[i], component.Name() + ": " + e.Message());
            }
        }
    } catch (...) {
        // Newest first, so that owned components go before their owners.
        while (!state.made.empty()) state.made.pop_back();
        ownerBefore.Restore();
        throw;
    }
    for (auto& component : state.made) component.release();  // their owners have them
}

}  // namespace vcl::forms
