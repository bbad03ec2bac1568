#include "vcl/data/Field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "vcl/data/DataSet.h"

namespace vcl {
namespace {
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SameLetters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<bool> ParseBoolean(std::string_view text) {
    if (SameLetters(text, "True") || text == "1") return true;
    if (SameLetters(text, "False") || text == "0") return false;
    return std::nullopt;
}

// Characters, not bytes, as a text column's length counts them.
int CharacterCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A double in digits without an exponent, as an exact decimal reads it.
String FixedText(double value) {
    char buffer[1100];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return String(buffer, error == std::errc{} ? end : buffer);
}

String FloatText(double value) {
    // The shortest text that reads back as the same double.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return String(buffer, error == std::errc{} ? end : buffer);
}

const char* KindName(TFieldType type) {
    switch (type) {
        case ftInteger: return "integer";
        case ftFloat: return "floating point";
        case ftDecimal: return "decimal";
        case ftBoolean: return "Boolean";
        default: return "text";
    }
}
}  // namespace

EDatabaseError RequiredValueError(const std::string& fieldName) {
    return EDatabaseError("Field '" + fieldName + "' must have a value", fieldName);
}

String FieldValueText(const TFieldValue& value) {
    struct Text {
        String operator()(std::monostate) const { return {}; }
        String operator()(std::int64_t v) const { return std::to_string(v); }
        String operator()(double v) const { return FloatText(v); }
        String operator()(const TDecimal& v) const { return v.ToString(); }
        String operator()(const String& v) const { return v; }
        String operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Text{}, value);
}

TField::TField(TDataSet& dataSet, TFieldDef def) : dataSet_(dataSet), def_(std::move(def)) {}

void TField::Refuse(const String& text, const char* kind) const {
    throw EDatabaseError("'" + text + "' is not a valid " + String(kind) + " value for field '" + def_.name + "'",
                         def_.name);
}

// A NUMERIC(p,s) value is given with its column's s digits after the point
// ("2.40"), as the column holds it, whatever the database handed back.
std::optional<TDecimal> TField::AtColumnScale() const {
    const auto* decimal = std::get_if<TDecimal>(&value_);
    if (!decimal || def_.type != ftDecimal || def_.scale <= 0) return std::nullopt;
    return decimal->WithScale(def_.scale);
}

String TField::AsString() const {
    if (std::optional<TDecimal> scaled = AtColumnScale()) return scaled->ToString();
    return FieldValueText(value_);
}

std::int64_t TField::AsInteger() const {
    if (IsNull()) return 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
    if (const auto* boolean = std::get_if<bool>(&value_)) return *boolean ? 1 : 0;
    const std::optional<TDecimal> decimal = TDecimal::Parse(AsString());
    const std::optional<std::int64_t> whole = decimal ? decimal->ToInteger() : std::nullopt;
    if (!whole) Refuse(AsString(), "integer");
    return *whole;
}

double TField::AsFloat() const {
    if (IsNull()) return 0;
    if (const auto* real = std::get_if<double>(&value_)) return *real;
    if (const auto* decimal = std::get_if<TDecimal>(&value_)) return decimal->ToDouble();
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
    const std::optional<double> parsed = ParseFloat(AsString());
    if (!parsed) Refuse(AsString(), "floating point");
    return *parsed;
}

TDecimal TField::AsDecimal() const {
    if (IsNull()) return {};
    if (std::optional<TDecimal> scaled = AtColumnScale()) return std::move(*scaled);
    if (const auto* decimal = std::get_if<TDecimal>(&value_)) return *decimal;
    std::optional<TDecimal> parsed = TDecimal::Parse(AsString());
    if (!parsed) Refuse(AsString(), "decimal");
    return *parsed;
}

bool TField::AsBoolean() const {
    if (IsNull()) return false;
    if (const auto* boolean = std::get_if<bool>(&value_)) return *boolean;
    const std::optional<bool> parsed = ParseBoolean(AsString());
    if (!parsed) Refuse(AsString(), "Boolean");
    return *parsed;
}

TFieldValue TField::Converted(const TFieldValue& value) const {
    if (std::holds_alternative<std::monostate>(value)) return value;
    const String text = FieldValueText(value);
    switch (def_.type) {
        case ftInteger: {
            if (const auto* boolean = std::get_if<bool>(&value)) return std::int64_t{*boolean ? 1 : 0};
            std::optional<std::int64_t> parsed = ParseInteger(text);
            if (!parsed)
                if (std::optional<TDecimal> decimal = TDecimal::Parse(text)) parsed = decimal->ToInteger();
            if (!parsed) Refuse(text, KindName(def_.type));
            return *parsed;
        }
        case ftFloat: {
            if (const auto* real = std::get_if<double>(&value)) {
                if (!std::isfinite(*real)) Refuse(text, KindName(def_.type));
                return *real;
            }
            const std::optional<double> parsed = ParseFloat(text);
            if (!parsed) Refuse(text, KindName(def_.type));
            return *parsed;
        }
        case ftDecimal: {
            const auto* real = std::get_if<double>(&value);
            std::optional<TDecimal> parsed = TDecimal::Parse(real ? FixedText(*real) : text);
            if (!parsed) Refuse(text, KindName(def_.type));
            if (def_.precision > 0 && !parsed->FitsIn(def_.precision, def_.scale))
                throw EDatabaseError("Value " + text + " does not fit field '" + def_.name + "' (" +
                                         std::to_string(def_.precision) + " digits, " +
                                         std::to_string(def_.scale) + " after the point)",
                                     def_.name);
            return *parsed;
        }
        case ftBoolean: {
            const std::optional<bool> parsed = ParseBoolean(text);
            if (!parsed) Refuse(text, KindName(def_.type));
            return *parsed;
        }
        case ftString:
            if (def_.size > 0 && CharacterCount(text) > def_.size)
                throw EDatabaseError("Value is longer than the " + std::to_string(def_.size) +
                                         " characters field '" + def_.name + "' holds",
                                     def_.name);
            return text;
        case ftUnknown: break;
    }
    return value;
}

void TField::SetValue(const TFieldValue& value) {
    if (def_.readOnly) throw EDatabaseError("Field '" + def_.name + "' cannot be modified", def_.name);
    dataSet_.BeforeFieldWrite(*this);
    value_ = Converted(value);
    modified_ = true;
    dataSet_.FieldWritten(*this);
}

void TField::SetAsString(const String& value) { SetValue(value); }
void TField::SetAsInteger(std::int64_t value) { SetValue(value); }
void TField::SetAsFloat(double value) { SetValue(value); }
void TField::SetAsDecimal(const TDecimal& value) { SetValue(value); }
void TField::SetAsBoolean(bool value) { SetValue(value); }

}  // namespace vcl
