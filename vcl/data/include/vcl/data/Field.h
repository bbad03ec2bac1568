#pragma once
// TField: a column of a data set's current record, with what the database
// says of the column (type, length, exact precision, NOT NULL, bounds) and
// typed access to its value. NULL is a state of its own: an empty text and
// zero are values.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "vcl/data/Decimal.h"
#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

class TDataSet;

/// What the database refused or what a data set cannot do, naming the field it concerns when there is one, so that
/// a form can take the user to that field's control.
class QUELT_API EDatabaseError : public Exception {
public:
    explicit EDatabaseError(std::string message, std::string fieldName = {})
        : Exception(std::move(message)), fieldName_(std::move(fieldName)) {}
    QUELT_API ~EDatabaseError() override = default;
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
    /// The field the error is about; empty when it is about no one field.
    const std::string& FieldName() const noexcept { return fieldName_; }

private:
    std::string fieldName_;
};

/// The error of a field that needs a value and has none (a NOT NULL column left NULL): "Field 'NAME' must have a
/// value", naming the field.
QUELT_API EDatabaseError RequiredValueError(const std::string& fieldName);

/// The kinds of value a field holds: text, a 64-bit whole number, a binary floating number, an exact decimal, a
/// Boolean; ftUnknown for a column whose values have no single kind.
enum TFieldType : std::uint8_t { ftUnknown, ftString, ftInteger, ftFloat, ftDecimal, ftBoolean };

/// The names of TFieldType's members, as form files and traces write them.
inline std::span<const char* const> EnumMemberNames(TFieldType) {
    static constexpr const char* names[] = {"ftUnknown", "ftString", "ftInteger", "ftFloat", "ftDecimal", "ftBoolean"};
    return names;
}

/// A field's value: NULL (std::monostate) or a value of the field's kind.
using TFieldValue = std::variant<std::monostate, std::int64_t, double, TDecimal, String, bool>;

/// What a data set learns of a column when it opens.
struct QUELT_API TFieldDef {
    String name;
    TFieldType type = ftUnknown;
    /// The most characters a text holds; 0 for no limit.
    int size = 0;
    /// Digits in all and after the point of an exact decimal; 0 when the column says none.
    int precision = 0;
    int scale = 0;
    /// NOT NULL without a default: a new record needs a value.
    bool required = false;
    bool readOnly = false;
    /// The column's DEFAULT as the schema writes it; empty for none.
    String defaultExpression;
    /// The bounds of a simple CHECK on the column, inclusive.
    std::optional<TDecimal> minValue;
    std::optional<TDecimal> maxValue;
};

/// One column of the current record of its data set, which owns it. Reading gives the current record's value;
/// writing needs the data set in its edit or insert state and checks the value against the column (its kind,
/// length, precision, read-only state), raising EDatabaseError and keeping the old value when it does not fit.
/// AsString writes numbers with "." whatever the locale: a control that shows the user's decimal character
/// converts its text to a typed value first.
class QUELT_API TField {
public:
    TField(TDataSet& dataSet, TFieldDef def);

    TDataSet& DataSet() const { return dataSet_; }
    const TFieldDef& Def() const { return def_; }
    const String& FieldName() const { return def_.name; }
    TFieldType DataType() const { return def_.type; }
    int Size() const { return def_.size; }
    int Precision() const { return def_.precision; }
    int Scale() const { return def_.scale; }
    bool Required() const { return def_.required; }
    bool ReadOnly() const { return def_.readOnly; }
    const String& DefaultExpression() const { return def_.defaultExpression; }

    /// The value as it is, NULL included.
    const TFieldValue& Value() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    /// The value as each kind; NULL reads as "", 0, false. A value that is not of that kind is converted when it
    /// can be exactly (a whole decimal as an integer, a numeric text), else EDatabaseError.
    ///@{
    String AsString() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    TDecimal AsDecimal() const;
    bool AsBoolean() const;
    ///@}
    /// Writes the value converted to the field's kind. For a text field "" is a value, not NULL.
    ///@{
    void SetAsString(const String& value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsDecimal(const TDecimal& value);
    void SetAsBoolean(bool value);
    void SetValue(const TFieldValue& value);
    ///@}
    /// Makes the field NULL.
    void Clear() { SetValue(std::monostate{}); }

    /// Whether the value was written since the record was read or made.
    bool Modified() const { return modified_; }

private:
    friend class TDataSet;
    // The data set's own writes: what it read, and its edit buffer restored.
    void Load(const TFieldValue& value) {
        value_ = value;
        modified_ = false;
    }
    TFieldValue Converted(const TFieldValue& value) const;
    [[noreturn]] void Refuse(const String& text, const char* kind) const;
    std::optional<TDecimal> AtColumnScale() const;

    TDataSet& dataSet_;
    TFieldDef def_;
    TFieldValue value_;
    bool modified_ = false;
};

/// The text of a value as AsString gives it, without a field: "" for NULL.
QUELT_API String FieldValueText(const TFieldValue& value);

}  // namespace vcl
