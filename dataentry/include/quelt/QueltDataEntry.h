#pragma once
// The component unit QueltDataEntry: TQueltDataEntry, a combo box that keeps
// its text valid for a data type while the user types, shows numbers with the
// user's decimal character, and holds optional bounds.
//
// One class declaration serves both builds. The generation-3 (legacy) build
// differs in the class's shape: no colour fields or properties, no text
// accessors of its own, TextChanged and CheckRange with a Sender, and its own
// order of the overridable operations. Where the two builds behave
// differently, the build compiles the variant from control/current or legacy/.

#include <array>
#include <span>
#include <string_view>

#include "vcl/controls/ComboBox.h"
#include "vcl/rtl/Exception.h"

namespace quelt {

using vcl::Extended;
using vcl::String;
using vcl::TColor;
using vcl::TComboBoxStyle;
using vcl::TComponent;
using vcl::TNotifyEvent;
using vcl::TObject;

enum TDataType : std::uint8_t { dtCustom, dtString, dtInteger, dtReal, dtBoolean };

// The member names of TDataType: its type information, which the package
// exports with the class.
std::span<const char* const> EnumMemberNames(TDataType);

// Raised for bounds that the program sets inconsistently.
VCL_DECLARE_EXCEPTION(EQueltMinMaxError, vcl::Exception);

class TQueltDataEntry : public vcl::TComboBox {
    VCL_CLASS(TQueltDataEntry, vcl::TComboBox)

public:
    // Overridden operations, in the order of the host's tables.
    void Create(TComponent* AOwner) override;
#if VCL_GENERATION >= 4
protected:
    void SetEnabled(bool value) override;
#endif
protected:
    void SetStyle(TComboBoxStyle Value) override;

    // Operations the class introduces, in slot order.
    virtual void SetDataType(TDataType ADataType);
    virtual void SetMax(Extended Value);
    virtual void SetMin(Extended Value);
    virtual void SetCheckMax(bool Value);
    virtual void SetCheckMin(bool Value);
#if VCL_GENERATION >= 4
    virtual void TextChanged();

public:
    virtual String ChangeTextToInteger();
    virtual String ChangeTextToReal();
    virtual String ChangeTextToBoolean();

protected:
    virtual void CheckRange();
#else
    virtual void TextChanged(TObject* Sender);
    virtual void CheckRange(TObject* Sender);

public:
    virtual String ChangeTextToInteger();
    virtual String ChangeTextToReal();
    virtual String ChangeTextToBoolean();

protected:
#endif

    // Notifications: the two inherited ones overridden, then the introduced
    // ones in index order.
    void DoExit() override;
    void Change() override;
    virtual void StyleChanged();
    virtual void DataTypeChanged();
    virtual void ExceedingBounds();
    virtual void ExceededBounds();

    void Loaded() override;

    // Plain operations.
    char GetDecChar() const;
    void LocalizeString(String& ANumberString) const;
    // Where LocalizeString would put the decimal character, or String::npos
    // when it would change nothing.
    std::size_t DotToLocalize(std::string_view ANumberString) const;
    Extended LocalStrToFloat(const String& S) const;
    String ReadOutput() const;
#if VCL_GENERATION >= 4
    String GetText() const;
    void SetText(const String& Value);
    void SetChangeDisabledColor(bool Value);
    void SetDisabledColor(TColor Value);
    void SetEnabledColor(TColor Value);
    void ChangeColor();
#endif

    // Fields, in declaration order.
    String FOutput;
    TDataType FDataType = dtCustom;
    Extended FMax = 0;
    Extended FMin = 0;
    bool FCheckMax = false;
    bool FCheckMin = false;
    TNotifyEvent FOnStyleChanged;
    TNotifyEvent FOnDataTypeChanged;
    TNotifyEvent FOnExceededBounds;
    TNotifyEvent FOnExceedingBounds;
    TComboBoxStyle FStyle = vcl::csDropDown;
#if VCL_GENERATION >= 4
    bool FChangeDisabledColor = false;
    TColor FDisabledColor = vcl::clBlack;
    TColor FEnabledColor = vcl::clBlack;
#endif

public:
    VCL_PUBLISHED(TDataType, DataType, vcl::Reads(&Self::FDataType), vcl::Writes(&Self::SetDataType),
                  vcl::Default(dtString));
    VCL_PUBLISHED(Extended, Max, vcl::Reads(&Self::FMax), vcl::Writes(&Self::SetMax));
    VCL_PUBLISHED(Extended, Min, vcl::Reads(&Self::FMin), vcl::Writes(&Self::SetMin));
    VCL_PUBLISHED(bool, CheckMax, vcl::Reads(&Self::FCheckMax), vcl::Writes(&Self::SetCheckMax), vcl::Default(false));
    VCL_PUBLISHED(bool, CheckMin, vcl::Reads(&Self::FCheckMin), vcl::Writes(&Self::SetCheckMin), vcl::Default(false));
    VCL_PUBLISHED(String, Output, vcl::Reads(&Self::ReadOutput));
    VCL_PUBLISHED(TComboBoxStyle, Style, vcl::Reads(&Self::FStyle), vcl::Writes(&Self::SetStyle),
                  vcl::Default(vcl::csSimple));
    VCL_PUBLISHED(TNotifyEvent, OnStyleChanged, vcl::Reads(&Self::FOnStyleChanged),
                  vcl::Writes(&Self::FOnStyleChanged));
    VCL_PUBLISHED(TNotifyEvent, OnDataTypeChanged, vcl::Reads(&Self::FOnDataTypeChanged),
                  vcl::Writes(&Self::FOnDataTypeChanged));
    VCL_PUBLISHED(TNotifyEvent, OnExceededBounds, vcl::Reads(&Self::FOnExceededBounds),
                  vcl::Writes(&Self::FOnExceededBounds));
    VCL_PUBLISHED(TNotifyEvent, OnExceedingBounds, vcl::Reads(&Self::FOnExceedingBounds),
                  vcl::Writes(&Self::FOnExceedingBounds));
#if VCL_GENERATION >= 4
    VCL_PUBLISHED(String, Text, vcl::Reads(&Self::GetText), vcl::Writes(&Self::SetText));
    VCL_PUBLISHED(bool, ChangeDisabledColor, vcl::Reads(&Self::FChangeDisabledColor),
                  vcl::Writes(&Self::SetChangeDisabledColor));
    VCL_PUBLISHED(TColor, DisabledColor, vcl::Reads(&Self::FDisabledColor), vcl::Writes(&Self::SetDisabledColor),
                  vcl::Default(vcl::clBtnFace));
    VCL_PUBLISHED(TColor, EnabledColor, vcl::Reads(&Self::FEnabledColor), vcl::Writes(&Self::SetEnabledColor),
                  vcl::Default(vcl::clWindow));
#endif

private:
    // The seams between the shared operations and the build's variants.
    String ReadText() const;
    void WriteText(const String& text);
    // Whether a text that the number sanitiser refuses stays on screen.
    bool KeepsRefusedText(std::string_view text) const;
    void RunTextChanged();
    void RunCheckRange();

    // The shared bodies of TextChanged and CheckRange.
    void FilterText();
    void CheckRangePass();
    bool EndsUnfinishedNumber(const String& text) const;
    bool WithinActiveBounds() const;
    bool IsNumeric() const { return FDataType == dtInteger || FDataType == dtReal; }
    void SelectBooleanItem();
    void PlaceCaretAtEnd();
#if VCL_GENERATION >= 4
    // The number sanitisers' shared course: localise the text shown, write
    // it back (which runs Change, nested), and trim the localised text.
    String TrimLocalizedText(String (*trim)(std::string_view localized));
#endif
};

// The unit's start-up and shut-down, as the package's unit table runs them:
// the first start-up does the unit's work; later ones only count, until as
// many shut-downs have brought the counter back.
void QueltDataEntryStartup();
void QueltDataEntryShutdown();

}  // namespace quelt
