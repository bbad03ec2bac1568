// What happens when the text changes, and the coupling of data type and
// combo style.

#include "control/QueltDataEntry.h"

#include "vcl/rtl/Beep.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const String kFalseItem = "False";
const String kTrueItem = "True";
const String kFalseValue = "0";
}  // namespace

void TQueltDataEntry::Change() {
    RunTextChanged();
    Inherited::Change();
}

// Brings FOutput in line with the text. For numbers FOutput is the longest leading part that
// converts: with dtInteger, "12x" gives "12", which replaces the text with a beep unless
// KeepsRefusedText lets "12x" stand.
void TQueltDataEntry::FilterText() {
    switch (FDataType) {
        case dtCustom:
        case dtString: FOutput = ReadText(); break;
        case dtInteger:
        case dtReal: {
            FOutput = FDataType == dtInteger ? ChangeTextToInteger() : ChangeTextToReal();
            // Read after the sanitiser, which writes the localised text back; an earlier copy
            // could still hold "." where FOutput has the locale's character.
            String shown = ReadText();
            if (shown != FOutput && !KeepsRefusedText(shown)) {
                WriteText(FOutput);
                vcl::Beep();
                PlaceCaretAtEnd();
            }
            break;
        }
        case dtBoolean: {
            FOutput = ChangeTextToBoolean();
            String shown = ReadText();
            String lower = vcl::LowerCase(shown);
            // Judged on the text from before SelectBooleanItem, which puts an item in its place.
            // "1" passes because it equals FOutput; "yes" also selects True, but beeps.
            bool accepted = shown == FOutput || lower == "true" || lower == "false";
            SelectBooleanItem();
            if (!accepted) {
                vcl::Beep();
                PlaceCaretAtEnd();
            }
            break;
        }
    }
    Update();
}

void TQueltDataEntry::SetDataType(TDataType ADataType) {
    if (ADataType == FDataType) return;
    // First, so that every nested call sees the new type.
    FDataType = ADataType;
    switch (ADataType) {
        // Leaves the style alone, so a SetStyle that falls back to dtCustom does not start another
        // style change.
        case dtCustom: FOutput = ReadText(); break;
        case dtString:
            SetStyle(vcl::csSimple);
            FOutput = ReadText();
            break;
        case dtInteger:
        case dtReal:
            SetStyle(vcl::csSimple);
            FOutput = ADataType == dtInteger ? ChangeTextToInteger() : ChangeTextToReal();
            // Compared before the write below, after which refused characters could no longer be
            // noticed.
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
            // The order matters: SelectBooleanItem relies on False being item 0 and True item 1.
            GetItems()->Add(kFalseItem);
            GetItems()->Add(kTrueItem);
            SelectBooleanItem();
            Change();
            break;
    }
    Update();
    DataTypeChanged();
}

// Drops to dtCustom when the new style does not suit the current type, as when a dtInteger box
// becomes csDropDown. Called from SetDataType, it finds the new type already stored and matching,
// so the type stays.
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

void TQueltDataEntry::SelectBooleanItem() { SetItemIndex(FOutput == kFalseValue ? 0 : 1); }

void TQueltDataEntry::PlaceCaretAtEnd() { SetSelStart(static_cast<int>(ReadText().size())); }

// Everything except empty text, "0" and "false" in any case counts as true, so "no" gives "1".
String TQueltDataEntry::ChangeTextToBoolean() {
    if (ReadText().empty()) return "0";
    if (ReadText() == "0") return "0";
    if (vcl::LowerCase(ReadText()) == "false") return "0";
    return "1";
}

}  // namespace quelt
