// The field's value in the box and the box's text in the field. The box
// shows numbers with the user's decimal character and an exact decimal as its
// digits; what goes back is a typed value, never a double where the column
// keeps digits. NULL is an empty bound box, and the other way round.

#include "FieldLink.h"

namespace quelt {
namespace {
const String kFalseText = "False";
const String kTrueText = "True";
}  // namespace

bool TQueltDBDataEntry::IsNull() const { return Field() && FNull; }

void TQueltDBDataEntry::RecordShown() {
    // The box's own write, or the edit it began, tells it nothing new.
    if (FTalkingToField) return;
    if (const vcl::TField* field = Field()) ShowFieldValue(*field);
}

String TQueltDBDataEntry::FieldText(const vcl::TField& field) const {
    switch (field.DataType()) {
        case vcl::ftDecimal: return field.AsDecimal().ToString(std::string(1, GetDecChar()));
        case vcl::ftFloat: {
            String text = field.AsString();
            LocalizeString(text);
            return text;
        }
        case vcl::ftBoolean: return field.AsBoolean() ? kTrueText : kFalseText;
        case vcl::ftInteger:
        case vcl::ftString:
        case vcl::ftUnknown: break;
    }
    return field.AsString();
}

void TQueltDBDataEntry::ShowFieldValue(const vcl::TField& field) {
    FShowing = true;
    try {
        // Written as the Text property writes, under its guard, with the
        // text handed over rather than copied.
        const vcl::OperationGuard writing(*this);
        SetText(field.IsNull() ? String() : FieldText(field));
        if (FDataType == dtBoolean && field.IsNull()) SetItemIndex(-1);
    } catch (...) {
        FShowing = false;
        throw;
    }
    FShowing = false;
    FTyped = false;
    SetFieldError({});
    SetNullState(field.IsNull());
}

void TQueltDBDataEntry::WriteTextTo(vcl::TField& field) const {
    if (KeepsEmptyText()) {
        field.Clear();
        return;
    }
    switch (FDataType) {
        case dtInteger:
        case dtReal: {
            // Output is the value with "." whatever the locale shows.
            const String value = ReadOutput();
            if (field.DataType() == vcl::ftFloat) {
                field.SetAsFloat(static_cast<double>(LocalStrToFloat(value)));
                return;
            }
            const std::optional<vcl::TDecimal> exact = vcl::TDecimal::Parse(value);
            if (!exact) throw vcl::EDatabaseError("'" + GetText() + "' is not a number", field.FieldName());
            field.SetAsDecimal(*exact);
            return;
        }
        // The value the filter kept ("0" or "1"); the text is the item's.
        case dtBoolean: field.SetAsBoolean(FOutput == "1"); return;
        case dtCustom:
        case dtString: break;
    }
    field.SetAsString(GetText());
}

void TQueltDBDataEntry::WriteToField() {
    vcl::TField* field = Field();
    // An untouched box leaves the field as it was read, NULL included.
    if (!field || !FTyped || !FLink->Editing()) return;
    FTalkingToField = true;
    try {
        WriteTextTo(*field);
    } catch (const vcl::EDatabaseError& error) {
        FTalkingToField = false;
        PostRefused(error.Message());
        throw;
    } catch (...) {
        FTalkingToField = false;
        throw;
    }
    FTalkingToField = false;
}

void TQueltDBDataEntry::SetNullState(bool isNull) {
    if (isNull == FNull) return;
    FNull = isNull;
    FieldStateChanged();
}

void TQueltDBDataEntry::SetFieldError(const String& message) {
    if (message == FFieldError) return;
    FFieldError = message;
    FieldStateChanged();
}

void TQueltDBDataEntry::FieldStateChanged() {
    ShowFieldCue(*this, IsNull(), FFieldError);
    if (OnFieldStateChanged) OnFieldStateChanged(this);
}

}  // namespace quelt
