// The bounds Max and Min, the range check, and leaving the control.

#include "quelt/QueltDataEntry.h"

#include <cmath>
#include <string>

#include "vcl/rtl/Beep.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {
const char* const kMinMaxMessage =
    "EQueltMinMaxError: TQueltDataEntry.Max must be greater than or equal to than TQueltDataEntry.Min";

// A bound that is not a number would compare false with every value, so its
// check could never fire: it is refused, like any invalid property value.
void RefuseNaNBound(Extended value, const char* property) {
    if (std::isnan(value))
        throw vcl::EPropertyError(std::string("Invalid property value: TQueltDataEntry.") + property +
                                  " is not a number");
}

enum class Side { Upper, Lower };

bool Beyond(Extended value, Extended bound, Side side) { return side == Side::Upper ? value > bound : value < bound; }

// The text that replaces a value beyond an integer bound: the bound rounded,
// moved to the next whole number inside when rounding carried it outside
// (Max 3.5 gives 3, not 4). Nothing when the bound is beyond what Round can
// give.
std::optional<String> IntegerBoundText(Extended bound, Side side) {
    if (!std::isfinite(bound)) return std::nullopt;
    vcl::RoundResult rounded;
    try {
        rounded = vcl::Round(bound);
    } catch (const vcl::EInvalidOp&) {
        return std::nullopt;
    }
    if (Beyond(static_cast<Extended>(rounded), bound, side)) {
        if (side == Side::Upper)
            --rounded;
        else
            ++rounded;
    }
    return vcl::IntToStr(rounded);
}

// The text that replaces a value beyond a real bound: FloatToStr of the
// bound, or, when those 15 digits lie outside the bound, the neighbouring
// 15-digit text inside it. Nothing when no such text reads back as a number.
std::optional<String> RealBoundText(Extended bound, Side side) {
    if (!std::isfinite(bound)) return std::nullopt;
    constexpr int kSignificantDigits = 15;
    constexpr int kAttempts = 3;
    // The last digit's unit is taken from the bound, not from its text: a
    // text rounded up to the next power of ten ("1" for a bound just below
    // 1) has a coarser last digit than the texts just inside.
    const Extended step = std::pow(10.0L, std::floor(std::log10(std::fabs(bound))) - (kSignificantDigits - 1));
    String text = vcl::FloatToStr(bound);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Near the largest Extended the text may read as beyond it, which
        // is no number at all.
        Extended written = 0;
        if (!vcl::TextToFloat(text.c_str(), written, vcl::TFloatValue::fvExtended)) return std::nullopt;
        if (!Beyond(written, bound, side)) return text;
        Extended next = side == Side::Upper ? written - step : written + step;
        if (!std::isfinite(next)) return std::nullopt;
        text = vcl::FloatToStr(next);
    }
    return std::nullopt;
}
}  // namespace

void TQueltDataEntry::SetMax(Extended Value) {
    RefuseNaNBound(Value, "Max");
    if (Value == FMax) return;
    // While a form is read the pair may pass through an inconsistent state
    // (Max read before Min); Loaded checks it once both are in.
    if (!ComponentState().Contains(vcl::csLoading) && Value < FMin) throw EQueltMinMaxError(kMinMaxMessage);
    FMax = Value;
    if (FCheckMax) RunCheckRange();
}

void TQueltDataEntry::SetMin(Extended Value) {
    RefuseNaNBound(Value, "Min");
    if (Value == FMin) return;
    if (!ComponentState().Contains(vcl::csLoading) && Value > FMax) throw EQueltMinMaxError(kMinMaxMessage);
    FMin = Value;
    if (FCheckMin) RunCheckRange();
}

void TQueltDataEntry::SetCheckMax(bool Value) {
    FCheckMax = Value;
    if (FCheckMax) RunCheckRange();
}

void TQueltDataEntry::SetCheckMin(bool Value) {
    FCheckMin = Value;
    if (FCheckMin) RunCheckRange();
}

void TQueltDataEntry::Loaded() {
    Inherited::Loaded();
    if (FMin > FMax) throw EQueltMinMaxError(kMinMaxMessage);
}

bool TQueltDataEntry::EndsUnfinishedNumber(const String& text) const {
    if (text.empty()) return false;
    char last = text.back();
    if ((last == '-' || last == '+') && IsNumeric()) return true;
    return FDataType == dtReal && vcl::LowerCase(String(1, last)) == "e";
}

namespace {
// Counts one running pass of the range check for as long as it runs, however
// it ends.
class RangePassCount {
public:
    explicit RangePassCount(int& depth) : depth_(++depth) {}
    ~RangePassCount() { --depth_; }
    RangePassCount(const RangePassCount&) = delete;
    RangePassCount& operator=(const RangePassCount&) = delete;

private:
    int& depth_;
};
}  // namespace

void TQueltDataEntry::CheckRangePass() {
    // Each handler returns before the next pass starts, so no nesting limit
    // of the caller sees this repetition; the box bounds it itself.
    if (FRangePassDepth == kMaxRangePasses)
        throw vcl::EInvalidOperation(Name() + ": the range check did not settle in " +
                                     std::to_string(kMaxRangePasses) +
                                     " passes; a handler breaks the bound again after each correction");
    RangePassCount count(FRangePassDepth);
    if (EndsUnfinishedNumber(ReadText())) {
        if (!ComponentState().Contains(vcl::csLoading)) SetFocus();
        PlaceCaretAtEnd();
        return;
    }
    bool BeyondBounds = false;
    // Set when a correction could not bring the text within the bounds: the
    // next pass would find the same violation again, so none follows.
    bool Unsettled = false;

    auto checkBound = [&](const bool& checked, const Extended& bound, Side side) {
        auto violated = [&] { return checked && IsNumeric() && Beyond(LocalStrToFloat(ReadText()), bound, side); };
        if (!violated()) return;
        ExceedingBounds();
        BeyondBounds = true;
        // The handler may have changed the flag, the type, the text or the
        // bound: everything is read anew.
        if (!violated()) return;
        std::optional<String> replacement =
            FDataType == dtInteger ? IntegerBoundText(bound, side) : RealBoundText(bound, side);
        if (!replacement) {
            Unsettled = true;
            return;
        }
        WriteText(*replacement);
        Change();
        FOutput = ReadText();
        if (!WithinActiveBounds()) Unsettled = true;
        vcl::Beep();
        PlaceCaretAtEnd();
        ExceededBounds();
    };
    checkBound(FCheckMax, FMax, Side::Upper);
    checkBound(FCheckMin, FMin, Side::Lower);

    if (BeyondBounds && !Unsettled) RunCheckRange();
}

bool TQueltDataEntry::WithinActiveBounds() const {
    if (!IsNumeric()) return true;
    String text = ReadText();
    if (EndsUnfinishedNumber(text)) return true;
    Extended value = LocalStrToFloat(text);
    return !(FCheckMax && value > FMax) && !(FCheckMin && value < FMin);
}

void TQueltDataEntry::DoExit() {
    RunCheckRange();
    if (EndsUnfinishedNumber(ReadText())) {
        if (!ComponentState().Contains(vcl::csLoading)) {
            SetFocus();
            vcl::Beep();
        }
        PlaceCaretAtEnd();
    }
    Inherited::DoExit();
}

}  // namespace quelt
