#include "DataForms.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "FreeSpot.h"
#include "PropertyEditing.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/packages/Palette.h"

namespace formdesigner {
namespace {
using vcl::forms::FormObject;
using vcl::forms::FormProperty;

// What opens a copy: left out of the stored text, set once the copy is
// made for reading only.
constexpr const char* kOpening[] = {"Active", "Connected"};
constexpr const char* kLabelClass = "TLabel";
constexpr const char* kDataSourceClass = "TDataSource";
constexpr const char* kDataSetProperty = "DataSet";

vcl::TComponent* Referenced(const vcl::TComponent& component, const vcl::PropertyInfo& property) {
    if (property.Kind() != vcl::PropertyKind::Component) return nullptr;
    return std::get<vcl::TComponent*>(property.Get(component));
}

const vcl::PropertyInfo* Published(const vcl::TComponent& component, const char* name, vcl::PropertyKind kind) {
    const vcl::PropertyInfo* property = component.FindProperty(name);
    return property && property->Kind() == kind && !property->ReadOnly() ? property : nullptr;
}

// The data set and the components that are no controls it refers to, and
// those they refer to, each once, the data set first.
std::vector<const vcl::TComponent*> WithWhatItRefersTo(const vcl::TDataSet& dataSet) {
    std::vector<const vcl::TComponent*> found{&dataSet};
    for (std::size_t next = 0; next < found.size(); ++next)
        for (const vcl::PropertyInfo* property : found[next]->PublishedProperties()) {
            const vcl::TComponent* target = Referenced(*found[next], *property);
            if (target && ShownAsIcon(*target) && std::find(found.begin(), found.end(), target) == found.end())
                found.push_back(target);
        }
    return found;
}

// The component's stored text without what would open it, its events (the
// copy has no form to offer methods) and its references outside the copy.
FormObject CopyOf(const vcl::TComponent& component, const std::vector<const vcl::TComponent*>& copied) {
    FormObject object = vcl::forms::WriteComponents(component);
    object.children.clear();
    std::erase_if(object.properties, [&](const FormProperty& stored) {
        const vcl::PropertyInfo* property = component.FindProperty(stored.name);
        if (!property || property->Kind() == vcl::PropertyKind::Event) return true;
        if (std::find(std::begin(kOpening), std::end(kOpening), stored.name) != std::end(kOpening)) return true;
        const vcl::TComponent* target = Referenced(component, *property);
        return property->Kind() == vcl::PropertyKind::Component &&
               std::find(copied.begin(), copied.end(), target) == copied.end();
    });
    return object;
}

// A connection's copy reads and never writes the file (nor creates it, which
// a connection for reading only never does).
void ForReadingOnly(vcl::TComponent& copy) {
    if (const auto* readOnly = Published(copy, "ReadOnly", vcl::PropertyKind::Boolean)) readOnly->Set(copy, true);
}

std::optional<std::string> SetValue(DesignDocument& document, vcl::TComponent& component, const char* name,
                                    const vcl::PropertyValue& value) {
    const vcl::PropertyInfo* property = component.FindProperty(name);
    if (!property) return component.Name() + " has no property " + name;
    return document.SetProperty(component, *property, value);
}

vcl::PropertyValue Reference(vcl::TComponent* target) {
    return vcl::PropertyValue{std::in_place_type<vcl::TComponent*>, target};
}

void Require(std::optional<std::string> refusal) {
    if (refusal) throw vcl::Exception(*refusal);
}

// The member of the control's DataType that holds the column's values.
const char* DataTypeMember(vcl::TFieldType type) {
    switch (type) {
        case vcl::ftInteger: return "dtInteger";
        case vcl::ftFloat:
        case vcl::ftDecimal: return "dtReal";
        case vcl::ftBoolean: return "dtBoolean";
        case vcl::ftString:
        case vcl::ftUnknown: break;
    }
    return "dtString";
}

// The column's kind and bounds on the control, where it publishes them.
// What the control refuses it keeps as it was: the user sets it.
void TakeColumn(DesignDocument& document, vcl::TComponent& control, const vcl::TFieldDef& field) {
    if (const auto* dataType = Published(control, "DataType", vcl::PropertyKind::Enumeration)) {
        const auto members = dataType->EnumNames();
        const auto member = std::find_if(members.begin(), members.end(), [&](const char* name) {
            return std::string_view(name) == DataTypeMember(field.type);
        });
        if (member != members.end()) document.SetProperty(control, *dataType, std::int64_t{member - members.begin()});
    }
    if (const auto* length = Published(control, "MaxLength", vcl::PropertyKind::Integer); length && field.size > 0)
        document.SetProperty(control, *length, std::int64_t{field.size});
    if (const auto* required = Published(control, "Required", vcl::PropertyKind::Boolean); required && field.required)
        document.SetProperty(control, *required, true);
    const auto* min = Published(control, "Min", vcl::PropertyKind::Real);
    const auto* max = Published(control, "Max", vcl::PropertyKind::Real);
    if (!min || !max) return;
    auto bound = [&](const vcl::PropertyInfo& property, const std::optional<vcl::TDecimal>& value, const char* check) {
        if (!value) return;
        try {
            document.SetProperty(control, property, ValueFromEditorText(property, value->ToString()));
        } catch (const PropertyInputError&) {
            return;
        }
        if (const auto* checked = Published(control, check, vcl::PropertyKind::Boolean))
            document.SetProperty(control, *checked, true);
    };
    // Min never above Max on the way: a new Min above the Max held waits for the new Max.
    const auto heldMax = std::get<vcl::Extended>(max->Get(control));
    if (field.minValue && field.minValue->ToDouble() > heldMax) {
        bound(*max, field.maxValue, "CheckMax");
        bound(*min, field.minValue, "CheckMin");
    } else {
        bound(*min, field.minValue, "CheckMin");
        bound(*max, field.maxValue, "CheckMax");
    }
}

std::string KindName(const vcl::TFieldDef& field) {
    switch (field.type) {
        case vcl::ftString: return field.size > 0 ? "text(" + std::to_string(field.size) + ")" : "text";
        case vcl::ftInteger: return "integer";
        case vcl::ftFloat: return "real";
        case vcl::ftDecimal:
            if (field.precision == 0) return "decimal";
            return "decimal(" + std::to_string(field.precision) + "," + std::to_string(field.scale) + ")";
        case vcl::ftBoolean: return "Boolean";
        case vcl::ftUnknown: break;
    }
    return "any";
}
}  // namespace

vcl::TComponent* FocusingLabel(const vcl::TForm& form, const vcl::TComponent& control) {
    for (vcl::TComponent* component : form.Components())
        if (const vcl::PropertyInfo* focus = component->FindProperty("FocusControl"))
            if (Referenced(*component, *focus) == &control) return component;
    return nullptr;
}

vcl::TDataSet* DataSetOf(const vcl::TComponent& component) {
    if (auto* dataSet = dynamic_cast<const vcl::TDataSet*>(&component)) return const_cast<vcl::TDataSet*>(dataSet);
    if (auto* source = dynamic_cast<const vcl::TDataSource*>(&component)) return source->GetDataSet();
    if (const vcl::PropertyInfo* property = component.FindProperty(kDataSourceProperty))
        if (vcl::TComponent* source = Referenced(component, *property); source && source != &component)
            if (auto* linked = dynamic_cast<const vcl::TDataSource*>(source)) return linked->GetDataSet();
    return nullptr;
}

LiveFields ReadLiveFields(const vcl::TDataSet& dataSet, const std::string& formPath) {
    LiveFields live;
    try {
        const std::vector<const vcl::TComponent*> copied = WithWhatItRefersTo(dataSet);
        // The copies sit on a form of their own, in the form file's folder, where a
        // connection finds a relative database file.
        std::unique_ptr<vcl::TForm> scratch(vcl::New<vcl::TForm>(nullptr));
        if (!formPath.empty()) scratch->SetFileFolder(hostshared::FormFileFolder(formPath));
        FormObject document{.className = scratch->ClassName(), .name = {}, .properties = {}, .children = {}, .line = 0};
        for (const vcl::TComponent* component : copied) document.children.push_back(CopyOf(*component, copied));
        vcl::forms::ReadComponents(document, *scratch, {}, dataSet.Name());
        for (vcl::TComponent* copy : scratch->Components()) ForReadingOnly(*copy);
        auto* copy = dynamic_cast<vcl::TDataSet*>(scratch->FindComponent(dataSet.Name()));
        if (!copy) throw vcl::Exception(dataSet.Name() + " could not be copied");
        copy->Open();
        for (const auto& field : copy->Fields()) live.fields.push_back(field->Def());
    } catch (const vcl::Exception& refused) {
        live.fields.clear();
        live.problem = refused.Message();
    } catch (const std::exception& failed) {
        live.fields.clear();
        live.problem = failed.what();
    }
    return live;
}

bool NamesAField(const vcl::TComponent& component, const vcl::PropertyInfo& property) {
    if (property.Name() != kDataFieldProperty || property.Kind() != vcl::PropertyKind::Text) return false;
    const vcl::PropertyInfo* source = component.FindProperty(kDataSourceProperty);
    return source && source->Kind() == vcl::PropertyKind::Component;
}

LiveFields FieldChoices(const vcl::TComponent& component, const std::string& formPath) {
    const vcl::PropertyInfo* source = component.FindProperty(kDataSourceProperty);
    if (!source || !Referenced(component, *source)) return {{}, "No data source is chosen"};
    const vcl::TDataSet* dataSet = DataSetOf(component);
    if (!dataSet) return {{}, "The data source has no data set"};
    return ReadLiveFields(*dataSet, formPath);
}

std::optional<std::string> BoundControlClass() {
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries()) {
        if (!vcl::IsClassRegistered(entry.className)) continue;
        bool source = false, field = false;
        for (const vcl::PropertyInfo* property : vcl::ClassPublishedProperties(entry.className)) {
            source = source || (property->Name() == kDataSourceProperty && property->Kind() == vcl::PropertyKind::Component);
            field = field || (property->Name() == kDataFieldProperty && property->Kind() == vcl::PropertyKind::Text);
        }
        if (source && field) return entry.className;
    }
    return std::nullopt;
}

vcl::TDataSource* SourceShowing(const vcl::TForm& form, const vcl::TDataSet& dataSet) {
    for (vcl::TComponent* component : form.Components())
        if (auto* source = dynamic_cast<vcl::TDataSource*>(component); source && source->GetDataSet() == &dataSet)
            return source;
    return nullptr;
}

vcl::TComponent& PlaceBoundField(DesignDocument& document, vcl::TDataSet& dataSet, const vcl::TFieldDef& field,
                                 std::int32_t left, std::int32_t top, vcl::TWinControl* parent) {
    const std::optional<std::string> className = BoundControlClass();
    if (!className)
        throw vcl::Exception("No class on the palette can be bound to a column: install a package of data-aware controls");
    vcl::TDataSource* source = SourceShowing(document.Form(), dataSet);
    if (!source && !vcl::IsClassRegistered(kDataSourceClass))
        throw vcl::Exception("No data source shows " + dataSet.Name() + ", and the class TDataSource is not registered");
    ChangeBatch batch(document, "Place field " + field.name);
    if (!source) {
        const Bounds beside = BoundsOf(dataSet);
        vcl::TComponent& made = document.Place(kDataSourceClass, beside.Right() + kGridStep, beside.top);
        Require(SetValue(document, made, kDataSetProperty, Reference(&dataSet)));
        source = dynamic_cast<vcl::TDataSource*>(&made);
    }
    vcl::TComponent& control = document.Place(*className, left + kFieldControlOffset, top, parent);
    // The label beside the control where it went: a control kept inside its
    // parent keeps its label with it.
    const Bounds at = BoundsOf(control);
    vcl::TComponent& label = document.Place(kLabelClass, std::max(at.left - kFieldControlOffset, 0),
                                            at.top + kFieldLabelDrop, parent);
    Require(SetValue(document, control, kDataSourceProperty, Reference(source)));
    Require(SetValue(document, control, kDataFieldProperty, vcl::String(field.name)));
    TakeColumn(document, control, field);
    Require(SetValue(document, label, "Caption", vcl::String(field.name)));
    Require(SetValue(document, label, "Width", std::int64_t{kFieldLabelWidth}));
    Require(SetValue(document, label, "FocusControl", Reference(&control)));
    document.Select(&control);
    return control;
}

vcl::TComponent& PlaceBoundFieldAtFreeSpot(DesignDocument& document, vcl::TDataSet& dataSet,
                                           const vcl::TFieldDef& field) {
    ChangeBatch batch(document, "Place field " + field.name);
    vcl::TComponent& control = PlaceBoundField(document, dataSet, field, 0, 0);
    const std::vector<vcl::TComponent*> placed{&control, FocusingLabel(document.Form(), control)};
    const Bounds box = BoundsOf(control);
    const vcl::TForm& form = document.Form();
    const Bounds spot = FreeSpot(form.Width(), form.Height(), box.Right(), box.height,
                                 RoomTaken(form, {placed.begin(), placed.end()}));
    for (vcl::TComponent* member : placed) {
        Bounds moved = BoundsOf(*member);
        moved.left += spot.left;
        moved.top += spot.top;
        document.SetBounds(*member, moved);
    }
    return control;
}

std::string FieldSummary(const vcl::TFieldDef& field) {
    std::string summary = field.name + "  " + KindName(field);
    if (field.minValue && field.maxValue)
        summary += " " + field.minValue->ToString() + ".." + field.maxValue->ToString();
    else if (field.minValue)
        summary += " >= " + field.minValue->ToString();
    else if (field.maxValue)
        summary += " <= " + field.maxValue->ToString();
    if (field.required) summary += " required";
    if (field.readOnly) summary += " read only";
    return summary;
}

}  // namespace formdesigner
