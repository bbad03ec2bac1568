// The data type and the combo style keep each other consistent: a number or
// string type wants a simple box, a Boolean one a drop-down list of "False"
// and "True", and the owner-draw and drop-down styles take any text.

#include <array>

#include "quelt/QueltDataEntry.h"

#include "vcl/rtl/Beep.h"

namespace quelt {
namespace {
const String kFalseItem = "False";
const String kTrueItem = "True";
}  // namespace

std::span<const char* const> EnumMemberNames(TDataType) {
    static constexpr std::array<const char*, 5> names{"dtCustom", "dtString", "dtInteger", "dtReal", "dtBoolean"};
    return names;
}

void TQueltDataEntry::SetDataType(TDataType ADataType) {
    if (ADataType == FDataType) return;
    // First, so that every nested call sees the new type.
    FDataType = ADataType;
    switch (ADataType) {
        case dtCustom: FOutput = ReadText(); break;
        case dtString:
            SetStyle(vcl::csSimple);
            FOutput = ReadText();
            break;
        case dtInteger:
        case dtReal:
            SetStyle(vcl::csSimple);
            FOutput = ADataType == dtInteger ? ChangeTextToInteger() : ChangeTextToReal();
            if (ReadText() != FOutput) {
                vcl::Beep();
                PlaceCaretAtEnd();
            }
            WriteText(FOutput);
            Change();
            RunCheckRange();
            break;
        case dtBoolean:
            SetStyle(vcl::csDropDownList);
            FOutput = ChangeTextToBoolean();
            GetItems()->Clear();
            GetItems()->Add(kFalseItem);
            GetItems()->Add(kTrueItem);
            SelectBooleanItem();
            Change();
            break;
    }
    Update();
    DataTypeChanged();
}

void TQueltDataEntry::SetStyle(TComboBoxStyle Value) {
    Inherited::SetStyle(Value);
    if (Value != FStyle) {
        FStyle = Value;
        switch (Value) {
            case vcl::csDropDown:
            case vcl::csOwnerDrawFixed:
            case vcl::csOwnerDrawVariable: SetDataType(dtCustom); break;
            case vcl::csSimple:
                if (FDataType == dtBoolean) SetDataType(dtCustom);
                break;
            case vcl::csDropDownList:
                if (FDataType != dtBoolean && FDataType != dtCustom) SetDataType(dtCustom);
                break;
        }
        StyleChanged();
    }
    Update();
    StyleChanged();
}

}  // namespace quelt
