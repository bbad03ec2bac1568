// The field's value in the box and the box's text in the field. The box
// shows numbers with the user's decimal character and an exact decimal as its
// digits; what goes back is a typed value, never a double where the column
// keeps digits. NULL is an empty bound box, and the other way round.

#include <cmath>
#include <cstdint>
#include <limits>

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

String TQueltDBDataEntry::FieldText(const vcl::TField& field, char decimal) const {
    switch (field.DataType()) {
        case vcl::ftDecimal: {
            const std::string_view decimalCharacter(&decimal, 1);
            // Held at the column's scale (as a window reads most values), it is
            // written as it is held, without a copy made at that scale.
            const auto* held = std::get_if<vcl::TDecimal>(&field.Value());
            if (held && (field.Scale() <= 0 || held->Scale() == field.Scale())) return held->ToString(decimalCharacter);
            return field.AsDecimal().ToString(decimalCharacter);
        }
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

// Whether the number filter would give the field's text back whole, so that
// showing it need not trim it again: a value held in the field's own kind,
// written with "." or "," as the decimal character, within what the box's
// type takes (an integer box takes 32 bits; a real box any whole number or
// exact decimal of fewer digits than its largest value has, and a finite
// double well below that). Anything else goes through the filter, which
// corrects it as it corrects a program's write.
bool TQueltDBDataEntry::FilterKeepsFieldText(const vcl::TField& field, char decimal) const {
    constexpr int kRealWholeDigits = 300;
    constexpr double kRealMagnitude = 1e300;
    const vcl::TFieldValue& value = field.Value();
    if (FDataType == dtInteger) {
        const auto* whole = std::get_if<std::int64_t>(&value);
        return field.DataType() == vcl::ftInteger && whole && *whole >= std::numeric_limits<std::int32_t>::min() &&
               *whole <= std::numeric_limits<std::int32_t>::max();
    }
    if (FDataType != dtReal) return false;
    if (decimal != '.' && decimal != ',') return false;
    switch (field.DataType()) {
        case vcl::ftInteger: return std::holds_alternative<std::int64_t>(value);
        case vcl::ftDecimal: {
            const auto* exact = std::get_if<vcl::TDecimal>(&value);
            return exact && exact->WholeDigits() < kRealWholeDigits;
        }
        case vcl::ftFloat: {
            const auto* real = std::get_if<double>(&value);
            return real && std::isfinite(*real) && std::fabs(*real) < kRealMagnitude;
        }
        case vcl::ftString:
        case vcl::ftBoolean:
        case vcl::ftUnknown: break;
    }
    return false;
}

void TQueltDBDataEntry::ShowFieldValue(const vcl::TField& field) {
    FShowing = true;
    try {
        // Written as the Text property writes, under its guard, with the
        // text handed over rather than copied.
        const vcl::OperationGuard writing(*this);
        // The user's decimal character, looked up once for the show and only
        // where a number is written with it.
        const bool writesDecimal = FDataType == dtReal || field.DataType() == vcl::ftDecimal;
        const char decimal = writesDecimal && !field.IsNull() ? GetDecChar() : '.';
        FShowsKeptText = !field.IsNull() && FilterKeepsFieldText(field, decimal);
        SetText(field.IsNull() ? String() : FieldText(field, decimal));
        // An unchanged text runs no filter to take the mark.
        FShowsKeptText = false;
        if (FDataType == dtBoolean && field.IsNull()) SetItemIndex(-1);
    } catch (...) {
        FShowing = false;
        FShowsKeptText = false;
        throw;
    }
    FShowing = false;
    FTyped = false;
    if (!FFieldError.empty()) SetFieldError({});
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
