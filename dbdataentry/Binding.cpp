// The box's binding: its data source and field, and what it takes from the
// field's definition unless the program or the form file set it.

#include "FieldLink.h"

namespace quelt {
namespace {
TDataType BoxTypeOf(vcl::TFieldType type) {
    switch (type) {
        case vcl::ftInteger: return dtInteger;
        case vcl::ftFloat:
        case vcl::ftDecimal: return dtReal;
        case vcl::ftBoolean: return dtBoolean;
        case vcl::ftString:
        case vcl::ftUnknown: break;
    }
    return dtString;
}

// A text that every box type holds as it is, so that a change of type
// corrects nothing (and does not beep).
const String kNeutralText = "0";
}  // namespace

void TQueltDBDataEntry::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    // What the ancestor's constructor set is the box's start, not the program's.
    FExplicit = 0;
}

// The link first: every operation of the box, from the ancestor's Create on,
// may ask it.
TQueltDBDataEntry::TQueltDBDataEntry() : FLink(std::make_unique<Link>(*this)) {}

TQueltDBDataEntry::~TQueltDBDataEntry() = default;

vcl::TDataSource* TQueltDBDataEntry::GetDataSource() const { return FLink->DataSource(); }

void TQueltDBDataEntry::SetDataSource(vcl::TDataSource* source) { FLink->SetDataSource(source); }

const String& TQueltDBDataEntry::GetDataField() const { return FLink->FieldName(); }

void TQueltDBDataEntry::SetDataField(const String& name) { FLink->SetFieldName(name); }

vcl::TField* TQueltDBDataEntry::Field() const { return FLink->Field(); }

void TQueltDBDataEntry::MarkSet(ExplicitProperty property) {
    if (!FShowing) FExplicit = static_cast<std::uint8_t>(FExplicit | property);
}

// A bound box's property that came from the field is the field's to give
// again when the form is read; an unbound box stores as its ancestor does.
bool TQueltDBDataEntry::StoresUnlessFromField(ExplicitProperty property) const {
    return IsSet(property) || GetDataField().empty();
}

void TQueltDBDataEntry::SetDataType(TDataType ADataType) {
    MarkSet(kDataTypeSet);
    Inherited::SetDataType(ADataType);
}

void TQueltDBDataEntry::SetMax(Extended Value) {
    MarkSet(kMaxSet);
    Inherited::SetMax(Value);
}

void TQueltDBDataEntry::SetMin(Extended Value) {
    MarkSet(kMinSet);
    Inherited::SetMin(Value);
}

void TQueltDBDataEntry::SetCheckMax(bool Value) {
    MarkSet(kCheckMaxSet);
    Inherited::SetCheckMax(Value);
}

void TQueltDBDataEntry::SetCheckMin(bool Value) {
    MarkSet(kCheckMinSet);
    Inherited::SetCheckMin(Value);
}

void TQueltDBDataEntry::SetMaxLength(std::int32_t value) {
    MarkSet(kMaxLengthSet);
    FMaxLength = value < 0 ? 0 : value;
}

void TQueltDBDataEntry::SetRequired(bool value) {
    MarkSet(kRequiredSet);
    FRequired = value;
}

void TQueltDBDataEntry::FieldBound() {
    if (const vcl::TField* field = Field()) TakeFieldDef(*field);
}

void TQueltDBDataEntry::TakeFieldDef(const vcl::TField& field) {
    FShowing = true;
    try {
        const TDataType type = BoxTypeOf(field.DataType());
        if (!IsSet(kDataTypeSet) && type != FDataType) {
            Text = kNeutralText;
            SetDataType(type);
        }
        TakeFieldBounds(field.Def());
        if (!IsSet(kMaxLengthSet)) SetMaxLength(field.Size());
        if (!IsSet(kRequiredSet)) SetRequired(field.Required());
    } catch (...) {
        FShowing = false;
        throw;
    }
    FShowing = false;
}

// The bounds of the column's CHECK, as far as the program has not set them.
// A bound of the field that would cross one the program set is left out;
// one that would cross one the box had before moves that one first.
void TQueltDBDataEntry::TakeFieldBounds(const vcl::TFieldDef& def) {
    auto bound = [](const std::optional<vcl::TDecimal>& value) { return static_cast<Extended>(value->ToDouble()); };
    const bool takesMin = !IsSet(kMinSet) && def.minValue && !(IsSet(kMaxSet) && bound(def.minValue) > FMax);
    const bool takesMax = !IsSet(kMaxSet) && def.maxValue && !(IsSet(kMinSet) && bound(def.maxValue) < FMin);
    if (takesMin && bound(def.minValue) > FMax && !IsSet(kMaxSet))
        SetMax(takesMax ? bound(def.maxValue) : bound(def.minValue));
    if (takesMax && bound(def.maxValue) < FMin && !IsSet(kMinSet))
        SetMin(takesMin ? bound(def.minValue) : bound(def.maxValue));
    if (takesMin) SetMin(bound(def.minValue));
    if (takesMax) SetMax(bound(def.maxValue));
    // A side is checked where the column bounds it, by the column's bound or
    // the program's.
    if (!IsSet(kCheckMinSet)) SetCheckMin(def.minValue && (takesMin || IsSet(kMinSet)));
    if (!IsSet(kCheckMaxSet)) SetCheckMax(def.maxValue && (takesMax || IsSet(kMaxSet)));
}

}  // namespace quelt
