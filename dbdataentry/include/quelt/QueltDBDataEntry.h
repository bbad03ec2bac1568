#pragma once
/// \file
/// The component unit QueltDBDataEntry: TQueltDBDataEntry, the data entry box
/// bound to a column of a data set's current record. It lives in a package of
/// its own, quelt-db (generation 4) or quelt-db-legacy (generation 3), which
/// requires quelt (quelt-legacy) and the class library's data layer.

#include <cstdint>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/FieldCue.h"
#include "vcl/rtl/Export.h"

namespace quelt {

/// A TQueltDataEntry bound to a field: DataSource names the data source, DataField the column of its data set.
///
/// While it is bound, the box takes from the field what it may hold: its DataType (an integer column dtInteger, a
/// real or an exact decimal dtReal, a text dtString, a Boolean dtBoolean), its bounds (a simple CHECK range as Min
/// and Max, with CheckMin and CheckMax on), the most characters of a text (MaxLength) and whether a value is
/// needed (Required, a NOT NULL column without a default). Any of these that the program or the form file sets
/// stays as it was set, and only those are stored in a form file. Every rule of the box holds as before.
///
/// The box shows the current record's value with the user's decimal character (an exact decimal as its digits),
/// and typing puts the data set into its edit state. What the box holds goes to the field as a typed value when
/// the record is posted (a locale's "1234,5" is the number 1234.5). NULL is a state of its own: a NULL field shows
/// an empty box (IsNull), which stays NULL through a post unless the user types; a box that the user empties makes
/// a nullable field NULL, and a required one keeps the focus with the required error when the user leaves it.
///
/// A post that the database refuses on this box's field gives the box the focus and keeps the message
/// (FieldError), while the record stays in its edit state with everything typed.
///
/// IsNull and FieldError are its field cue (vcl::TFieldCue), which a window shows without knowing the class.
class QUELT_API TQueltDBDataEntry : public TQueltDataEntry, public vcl::TFieldCue {
    VCL_CLASS(TQueltDBDataEntry, TQueltDataEntry)

public:
    /// An unbound box, as TQueltDataEntry's constructor makes it; MaxLength 0 (no limit), Required False.
    void Create(TComponent* AOwner) override;
    /// Made and destroyed where its link is known.
    ///@{
    TQueltDBDataEntry();
    ~TQueltDBDataEntry() override;
    ///@}

    vcl::TDataSource* GetDataSource() const;
    void SetDataSource(vcl::TDataSource* source);
    const String& GetDataField() const;
    void SetDataField(const String& name);
    void SetMaxLength(std::int32_t value);
    void SetRequired(bool value);

    /// The field bound: of DataField's name in the data source's open data set; nullptr when there is none.
    vcl::TField* Field() const;
    /// Whether the box stands for NULL: it is bound, its field is NULL and the user has not typed since, or the user
    /// emptied it. A window shows a placeholder in it.
    bool IsNull() const;
    /// What was refused about the field, for the window to show beside the box: a post the database refused on it,
    /// a required value missing; empty when nothing is. It goes when the user types or another record is shown.
    const String& FieldError() const { return FFieldError; }
    /// Called with the box as sender when IsNull or FieldError changes (not stored; for the window's peer).
    vcl::TNotifyEvent OnFieldStateChanged;

    /// The data source and the field's name; the most characters of a text (0: no limit); whether the user
    /// may leave the box empty (False) or must give a value.
    ///@{
    VCL_PUBLISHED(vcl::TDataSource*, DataSource, vcl::Reads(&Self::GetDataSource), vcl::Writes(&Self::SetDataSource),
                  vcl::Default(nullptr));
    VCL_PUBLISHED(String, DataField, vcl::Reads(&Self::GetDataField), vcl::Writes(&Self::SetDataField),
                  vcl::Default(""));
    VCL_PUBLISHED(std::int32_t, MaxLength, vcl::Reads(&Self::FMaxLength), vcl::Writes(&Self::SetMaxLength),
                  vcl::Default(0), vcl::Stored(&Self::StoresMaxLength));
    VCL_PUBLISHED(bool, Required, vcl::Reads(&Self::FRequired), vcl::Writes(&Self::SetRequired),
                  vcl::Default(false), vcl::Stored(&Self::StoresRequired));
    ///@}
    /// As TQueltDataEntry's, stored only when set rather than taken from the field (a bound box's text is the
    /// field's).
    ///@{
    VCL_PUBLISHED(String, Text, vcl::Reads(&Self::GetText), vcl::Writes(&Self::SetText),
                  vcl::Stored(&Self::StoresText));
    VCL_PUBLISHED(TDataType, DataType, vcl::Reads(&Self::FDataType), vcl::Writes(&Self::SetDataType),
                  vcl::Default(dtString), vcl::Stored(&Self::StoresDataType));
    VCL_PUBLISHED(Extended, Max, vcl::Reads(&Self::FMax), vcl::Writes(&Self::SetMax), vcl::Stored(&Self::StoresMax));
    VCL_PUBLISHED(Extended, Min, vcl::Reads(&Self::FMin), vcl::Writes(&Self::SetMin), vcl::Stored(&Self::StoresMin));
    VCL_PUBLISHED(bool, CheckMax, vcl::Reads(&Self::FCheckMax), vcl::Writes(&Self::SetCheckMax), vcl::Default(false),
                  vcl::Stored(&Self::StoresCheckMax));
    VCL_PUBLISHED(bool, CheckMin, vcl::Reads(&Self::FCheckMin), vcl::Writes(&Self::SetCheckMin), vcl::Default(false),
                  vcl::Stored(&Self::StoresCheckMin));
    ///@}

protected:
    void SetDataType(TDataType ADataType) override;
    void SetMax(Extended Value) override;
    void SetMin(Extended Value) override;
    void SetCheckMax(bool Value) override;
    void SetCheckMin(bool Value) override;
#if VCL_GENERATION >= 4
    void TextChanged() override;
    void CheckRange() override;
#else
    void TextChanged(TObject* Sender) override;
    void CheckRange(TObject* Sender) override;
#endif
    void DoExit() override;

private:
    class Link;
    friend class Link;
    // The properties the program or the form file set, which the field does
    // not override.
    enum ExplicitProperty : std::uint8_t {
        kDataTypeSet = 1 << 0,
        kMaxSet = 1 << 1,
        kMinSet = 1 << 2,
        kCheckMaxSet = 1 << 3,
        kCheckMinSet = 1 << 4,
        kMaxLengthSet = 1 << 5,
        kRequiredSet = 1 << 6,
    };
    bool IsSet(ExplicitProperty property) const { return (FExplicit & property) != 0; }
    void MarkSet(ExplicitProperty property);
    bool StoresUnlessFromField(ExplicitProperty property) const;
    bool StoresDataType() const { return StoresUnlessFromField(kDataTypeSet); }
    bool StoresMax() const { return StoresUnlessFromField(kMaxSet); }
    bool StoresMin() const { return StoresUnlessFromField(kMinSet); }
    bool StoresCheckMax() const { return StoresUnlessFromField(kCheckMaxSet); }
    bool StoresCheckMin() const { return StoresUnlessFromField(kCheckMinSet); }
    bool StoresText() const { return GetDataField().empty(); }
    bool StoresMaxLength() const { return StoresUnlessFromField(kMaxLengthSet); }
    bool StoresRequired() const { return StoresUnlessFromField(kRequiredSet); }

    // What the link hears.
    void FieldBound();
    void RecordShown();
    void WriteToField();
    void PostRefused(const String& message);

    void TakeFieldDef(const vcl::TField& field);
    void TakeFieldBounds(const vcl::TFieldDef& def);
    void ShowFieldValue(const vcl::TField& field);
    // `decimal` is the user's decimal character, as GetDecChar gives it.
    String FieldText(const vcl::TField& field, char decimal) const;
    bool FilterKeepsFieldText(const vcl::TField& field, char decimal) const;
    void WriteTextTo(vcl::TField& field) const;
    void SetNullState(bool isNull);
    void SetFieldError(const String& message);
    void FieldStateChanged();
    void UserTyped();
    bool KeepsEmptyText() const;
    void CutToMaxLength();
    bool RequiredMissing();
    void AskFocusBack();

    std::unique_ptr<Link> FLink;
    std::int32_t FMaxLength = 0;
    bool FRequired = false;
    std::uint8_t FExplicit = 0;
    // Set while the box writes a value of its own (the field's): the
    // setters it calls record nothing and the edit is not begun.
    bool FShowing = false;
    // Set while the box writes to its field or begins an edit: what the data
    // set tells back is the box's own doing.
    bool FTalkingToField = false;
    bool FNull = false;
    // Whether the user changed the text since the record was shown.
    bool FTyped = false;
    // Set while the box writes its field's value, known to be one its
    // filter keeps whole, until the filter's turn comes.
    bool FShowsKeptText = false;
    String FFieldError;
};

/// The unit's start-up, as the package's unit table runs it: registers nothing itself (the package's Register puts
/// the class on the palette) and counts.
QUELT_API void QueltDBDataEntryStartup();
/// The unit's shut-down: counts one start-up back.
QUELT_API void QueltDBDataEntryShutdown();

}  // namespace quelt
