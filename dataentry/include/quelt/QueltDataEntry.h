#pragma once
/// \file
/// The component unit QueltDataEntry: TQueltDataEntry, a combo box that keeps
/// its text valid for a data type while the user types, shows numbers with the
/// user's decimal character, and holds optional bounds.
///
/// One class declaration serves both builds. The generation-3 (legacy) build
/// differs in the class's shape: no colour fields or properties, no text
/// accessors of its own, TextChanged and CheckRange with a Sender, and its own
/// order of the overridable operations. This reference shows the current
/// (generation-4) build and says where the legacy build differs.

#include <array>
#include <span>
#include <string_view>

#include "vcl/controls/ComboBox.h"
#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"

/// The Quelt data entry control and what belongs to it.
namespace quelt {

using vcl::Extended;
using vcl::String;
using vcl::TColor;
using vcl::TComboBoxStyle;
using vcl::TComponent;
using vcl::TNotifyEvent;
using vcl::TObject;

/// What a TQueltDataEntry holds, and so what it lets the user type.
enum TDataType : std::uint8_t {
    dtCustom,   ///< Any text, as typed; the program may give the box any combo style.
    dtString,   ///< Any text, as typed; the box becomes a simple combo box (csSimple).
    dtInteger,  ///< A whole number: the text is cut back to the longest number it begins with.
    dtReal,     ///< A real number, written with the user's decimal character.
    dtBoolean   ///< A drop-down list of "False" and "True".
};

/// The member names of TDataType ("dtCustom" ... "dtBoolean"), in ordinal
/// order: its type information, which the package exports with the class.
QUELT_API std::span<const char* const> EnumMemberNames(TDataType);

/// Raised by the writers of Max and Min when the new bound would put Min
/// above Max, and after a form is read whose Min is above its Max. Its
/// message is "EQueltMinMaxError: TQueltDataEntry.Max must be greater than or
/// equal to than TQueltDataEntry.Min"; the bound keeps its old value.
VCL_DECLARE_EXCEPTION(EQueltMinMaxError, vcl::Exception);

/// A combo box for typed data entry.
///
/// The program chooses a data type (DataType). While the user types, the box
/// reduces its text to what that type admits, writes numbers with the
/// decimal character of the user's locale, and sounds the system beep and
/// puts the caret at the end whenever it has to correct the text; it never
/// raises for the user's input. Output gives the value with "." as the
/// decimal point. For the numeric types the box holds an upper and a lower
/// bound (Max, Min), each switched on by its own flag (CheckMax, CheckMin);
/// when the user leaves the box with a value beyond an active bound, it
/// reports this (OnExceedingBounds), replaces the text by the bound and
/// reports that (OnExceededBounds). For Boolean data it becomes a drop-down
/// list of "False" and "True". The current build also gives the box one
/// background colour while enabled and another while disabled.
///
/// Create one with vcl::New<quelt::TQueltDataEntry>(owner); the owner
/// destroys it. A program that links the package needs no start-up call:
/// the package starts its unit as the program loads it, and a host's
/// package loader starts it through the package's unit table.
///
/// Legacy build (generation 3, libquelt-legacy.so): no colour properties,
/// Text is the inherited property, and TextChanged and CheckRange take a
/// Sender.
class QUELT_API TQueltDataEntry : public vcl::TComboBox {
    VCL_CLASS(TQueltDataEntry, vcl::TComboBox)

public:
    /// How many passes of the range check may nest on one box: the first,
    /// its re-runs after corrections, and passes that handlers start. See
    /// CheckRange.
    static constexpr int kMaxRangePasses = 16;

    // Overridden operations, in the order of the host's tables.

    /// The constructor: a string box (DataType dtString, Style csSimple),
    /// bounds 0 to 1 and not checked, Height 22, enabled, no handlers, value
    /// "0"; in the current build ChangeDisabledColor True, DisabledColor
    /// clBtnFace and EnabledColor the box's Color (clWindow). It fires no
    /// event. Descendants call Inherited::Create first.
    void Create(TComponent* AOwner) override;
#if VCL_GENERATION >= 4
protected:
    /// Writer of the inherited Enabled: enables or disables the box, then
    /// applies the colour of the new state (ChangeColor), on every
    /// assignment. Legacy build: not overridden.
    void SetEnabled(bool value) override;
#endif
protected:
    /// Writer of Style: hands every style to the combo box, then, for a
    /// new style, records it, couples the data type to it and fires
    /// OnStyleChanged; it repaints and fires OnStyleChanged once more.
    void SetStyle(TComboBoxStyle Value) override;

    // Operations the class introduces, in slot order.

    /// Writer of DataType; see DataType. An unchanged type does nothing.
    virtual void SetDataType(TDataType ADataType);
    /// Writer of Max; raises vcl::EPropertyError ("Invalid property value")
    /// for a value that is not a number, also while loading, and
    /// EQueltMinMaxError below Min; checks the bounds when CheckMax is set.
    virtual void SetMax(Extended Value);
    /// Writer of Min; raises vcl::EPropertyError for a value that is not a
    /// number and EQueltMinMaxError above Max; checks the bounds when
    /// CheckMin is set.
    virtual void SetMin(Extended Value);
    /// Writer of CheckMax; setting it (again) checks the bounds at once.
    virtual void SetCheckMax(bool Value);
    /// Writer of CheckMin; setting it (again) checks the bounds at once.
    virtual void SetCheckMin(bool Value);
#if VCL_GENERATION >= 4
    /// The edit-time filter that Change runs: reduces the text to what the
    /// data type admits, keeps the result as the value and, when the text
    /// had to change, writes it back, beeps and puts the caret at the end.
    virtual void TextChanged();

public:
    /// The text reduced to an integer: in the locale form, cut from its end
    /// until it is a number, "0" when nothing is left. Writes the locale form
    /// into the box but not the result.
    virtual String ChangeTextToInteger();
    /// The text reduced to a real number, as ChangeTextToInteger does; a
    /// value above the largest real the box accepts is cut back too.
    virtual String ChangeTextToReal();
    /// "0" for an empty text, for "0" and for "false" in any case; "1" for
    /// any other text. Reads the text only.
    virtual String ChangeTextToBoolean();

protected:
    /// Compares the value with the active bounds; a value beyond one fires
    /// OnExceedingBounds, is replaced by the bound (with a beep) and fires
    /// OnExceededBounds, and the check then runs once more. An unfinished
    /// number (ending in a sign, or a real ending in e) is not compared: the
    /// box asks for the focus back. At most kMaxRangePasses passes nest on
    /// one box (a handler that breaks the bound again after every correction
    /// would make them repeat for ever): the pass after those raises
    /// vcl::EInvalidOperation, naming the box, and the text stays as the
    /// last correction and its handler left it.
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

    /// The user leaves the box: checks the bounds (CheckRange), asks for the
    /// focus back with a beep when the text is an unfinished number, then
    /// fires the inherited OnExit in every case.
    void DoExit() override;
    /// The text changed: runs the edit-time filter (TextChanged), then the
    /// inherited notification, which fires OnChange.
    void Change() override;
    /// Fires OnStyleChanged when a handler is assigned.
    virtual void StyleChanged();
    /// Fires OnDataTypeChanged when a handler is assigned.
    virtual void DataTypeChanged();
    /// Fires OnExceedingBounds when a handler is assigned.
    virtual void ExceedingBounds();
    /// Fires OnExceededBounds when a handler is assigned.
    virtual void ExceededBounds();

    /// A form has been read: raises EQueltMinMaxError when it gave Min above
    /// Max (while reading, the pair may pass through such a state).
    void Loaded() override;

    // Plain operations.

    /// The decimal character of the user's locale: the first character of
    /// its decimal separator, "." when the locale cannot be asked.
    char GetDecChar() const;
    /// Turns a number text in the "." form into the locale form, in place.
    void LocalizeString(String& ANumberString) const;
    /// Where LocalizeString would put the decimal character, or String::npos
    /// when it would change nothing.
    std::size_t DotToLocalize(std::string_view ANumberString) const;
    /// The value of a number text in either form; raises the runtime's
    /// conversion error for a text that is no number.
    Extended LocalStrToFloat(const String& S) const;
    /// Reader of Output.
    String ReadOutput() const;
    /// The filter's course for a text that the data type admits as it stands (a data-aware box showing its
    /// field's own value): the text becomes the value and the box repaints, as TextChanged's filter would leave
    /// it, without the number sanitiser trimming it again. For dtBoolean and the text types it is the filter
    /// itself, which only reads the text.
    void KeepAdmittedText();
#if VCL_GENERATION >= 4
    /// Reader of Text: the text on screen.
    String GetText() const;
    /// Writer of Text: a write that changes the text runs Change at once,
    /// before it returns. The text moves into the buffer.
    void SetText(String Value);
    /// Writer of ChangeDisabledColor: only stores; takes effect at the next
    /// ChangeColor.
    void SetChangeDisabledColor(bool Value);
    /// Writer of DisabledColor: a new colour is stored and applied.
    void SetDisabledColor(TColor Value);
    /// Writer of EnabledColor: a new colour is stored and applied.
    void SetEnabledColor(TColor Value);
    /// With ChangeDisabledColor set, sets Color to EnabledColor or
    /// DisabledColor by Enabled; otherwise does nothing.
    void ChangeColor();
#endif

    // Fields, in declaration order.
    String FOutput;                           ///< The last accepted value as text ("0" or "1" for Boolean data).
    TDataType FDataType = dtCustom;           ///< Behind DataType.
    Extended FMax = 0;                        ///< Behind Max.
    Extended FMin = 0;                        ///< Behind Min.
    bool FCheckMax = false;                   ///< Behind CheckMax.
    bool FCheckMin = false;                   ///< Behind CheckMin.
    TNotifyEvent FOnStyleChanged;             ///< Behind OnStyleChanged.
    TNotifyEvent FOnDataTypeChanged;          ///< Behind OnDataTypeChanged.
    TNotifyEvent FOnExceededBounds;           ///< Behind OnExceededBounds.
    TNotifyEvent FOnExceedingBounds;          ///< Behind OnExceedingBounds.
    TComboBoxStyle FStyle = vcl::csDropDown;  ///< Behind Style: the style as this class last recorded it.
#if VCL_GENERATION >= 4
    bool FChangeDisabledColor = false;     ///< Behind ChangeDisabledColor.
    TColor FDisabledColor = vcl::clBlack;  ///< Behind DisabledColor.
    TColor FEnabledColor = vcl::clBlack;   ///< Behind EnabledColor.
#endif

public:
    /// The kind of value the box holds; default dtString.
    ///
    /// Setting a new type: dtCustom keeps the text and the style as they
    /// are. dtString makes the box a simple combo box (csSimple) and keeps
    /// the text. dtInteger and dtReal make it a simple combo box, reduce the
    /// text at once to a number (with a beep when that changes it, "0" for
    /// an empty text) and check the bounds. dtBoolean makes it a drop-down
    /// list holding just "False" and "True" (whatever Items held is lost)
    /// and selects "False" when the text was empty, "0" or "false" in any
    /// case, otherwise "True".
    /// OnDataTypeChanged fires once, last; setting the present type does
    /// nothing.
    VCL_PUBLISHED(TDataType, DataType, vcl::Reads(&Self::FDataType), vcl::Writes(&Self::SetDataType),
                  vcl::Default(dtString));
    /// The upper bound, 1 after construction (no declared default, so always
    /// stored). While CheckMax is set, the user cannot leave the box with a
    /// larger value: it is replaced by Max, with a beep. Setting a value
    /// below Min raises EQueltMinMaxError and keeps the old bound; setting a
    /// value that is not a number (NaN) raises vcl::EPropertyError
    /// ("Invalid property value: TQueltDataEntry.Max is not a number") and
    /// keeps it too; setting a new value while CheckMax is set checks the
    /// text at once.
    VCL_PUBLISHED(Extended, Max, vcl::Reads(&Self::FMax), vcl::Writes(&Self::SetMax));
    /// The lower bound, 0 after construction (always stored); the mirror of
    /// Max, switched on by CheckMin. Setting a value above Max raises
    /// EQueltMinMaxError with the same message; a NaN raises
    /// vcl::EPropertyError, as for Max.
    VCL_PUBLISHED(Extended, Min, vcl::Reads(&Self::FMin), vcl::Writes(&Self::SetMin));
    /// Whether Max is enforced, for dtInteger and dtReal; default False.
    /// Setting it to True (also again) checks the text at once; False only
    /// switches the check off. The user may type beyond the bound: the check
    /// runs when the focus leaves the box and when a bound or flag is set.
    VCL_PUBLISHED(bool, CheckMax, vcl::Reads(&Self::FCheckMax), vcl::Writes(&Self::SetCheckMax), vcl::Default(false));
    /// Whether Min is enforced; default False. As CheckMax, for the lower
    /// bound.
    VCL_PUBLISHED(bool, CheckMin, vcl::Reads(&Self::FCheckMin), vcl::Writes(&Self::SetCheckMin), vcl::Default(false));
    /// The text as a program reads it, read-only and never stored: for
    /// dtInteger and dtReal with "." as the decimal point whatever the user's
    /// locale shows ("12,5" on screen under a decimal comma is "12.5" here);
    /// for the other types the text as shown.
    VCL_PUBLISHED(String, Output, vcl::Reads(&Self::ReadOutput));
    /// The combo style; default csSimple (an edit field with its list always
    /// shown). The style and the data type follow each other: csDropDown or
    /// an owner-drawn style makes the type dtCustom; csSimple leaves the type
    /// unless it is dtBoolean (which becomes dtCustom); csDropDownList makes
    /// a string or number box dtCustom. Every assignment fires
    /// OnStyleChanged, twice when the style changes.
    VCL_PUBLISHED(TComboBoxStyle, Style, vcl::Reads(&Self::FStyle), vcl::Writes(&Self::SetStyle),
                  vcl::Default(vcl::csSimple));
    /// Called with the box as sender each time Style is assigned (twice for
    /// a new style, once for the present one). No handler by default.
    VCL_PUBLISHED(TNotifyEvent, OnStyleChanged, vcl::Reads(&Self::FOnStyleChanged),
                  vcl::Writes(&Self::FOnStyleChanged));
    /// Called with the box as sender once for each real change of DataType,
    /// after the box has adapted its style, text and list. No handler by
    /// default.
    VCL_PUBLISHED(TNotifyEvent, OnDataTypeChanged, vcl::Reads(&Self::FOnDataTypeChanged),
                  vcl::Writes(&Self::FOnDataTypeChanged));
    /// Called with the box as sender after the box has replaced a value
    /// beyond an active bound by the bound and beeped: the text now shows the
    /// bound. No handler by default.
    VCL_PUBLISHED(TNotifyEvent, OnExceededBounds, vcl::Reads(&Self::FOnExceededBounds),
                  vcl::Writes(&Self::FOnExceededBounds));
    /// Called with the box as sender when the value is found beyond an
    /// active bound, before the box corrects it; a handler may correct the
    /// text itself, and the box replaces it only if it is still beyond the
    /// bound. No handler by default.
    VCL_PUBLISHED(TNotifyEvent, OnExceedingBounds, vcl::Reads(&Self::FOnExceedingBounds),
                  vcl::Writes(&Self::FOnExceedingBounds));
#if VCL_GENERATION >= 4
    /// The text on screen (no declared default). Writing a different text
    /// filters it at once, as if the user had entered it: the box may show
    /// less than was written, with a beep. Legacy build: the inherited Text.
    VCL_PUBLISHED(String, Text, vcl::Reads(&Self::GetText), vcl::Writes(&Self::SetText));
    /// Whether the box switches its background between EnabledColor and
    /// DisabledColor as Enabled changes; True after construction (no
    /// declared default, so always stored). Switching it only takes effect
    /// at the next assignment of Enabled or of a colour. Current build only.
    VCL_PUBLISHED(bool, ChangeDisabledColor, vcl::Reads(&Self::FChangeDisabledColor),
                  vcl::Writes(&Self::SetChangeDisabledColor));
    /// The background while disabled; default clBtnFace (the colour of
    /// buttons). A new colour shows at once on a disabled box. Current build
    /// only.
    VCL_PUBLISHED(TColor, DisabledColor, vcl::Reads(&Self::FDisabledColor), vcl::Writes(&Self::SetDisabledColor),
                  vcl::Default(vcl::clBtnFace));
    /// The background while enabled; default clWindow (the colour of edit
    /// fields). A new colour shows at once on an enabled box; a colour set
    /// through Color directly gives way to it at the next assignment of
    /// Enabled. Current build only.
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
    // How many passes of the range check are running on this box.
    int FRangePassDepth = 0;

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

/// The unit's start-up, as the package's unit table runs it: the first call
/// does the unit's work (the largest real a box accepts); later ones only
/// count. The package calls it itself (as a program that links it loads it,
/// or through its unit table when a host loads it); only code that compiles
/// the unit in without the package calls it, once before the first box.
QUELT_API void QueltDataEntryStartup();
/// The unit's shut-down: counts one start-up back.
QUELT_API void QueltDataEntryShutdown();

}  // namespace quelt
