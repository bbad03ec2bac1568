// The current build's number sanitisers: the longest leading part of the
// localised text that the runtime's conversions accept.

#include "quelt/QueltDataEntry.h"

#include <cstdint>

#include "current/IntegerPrefixScan.h"
#include "current/RealCeiling.h"
#include "current/RealPrefixScan.h"
#include "vcl/rtl/Locale.h"

namespace quelt {
namespace {
constexpr char kDot = '.';

// Each write-back localises one "." and runs Change, whose sanitiser localises
// the next one a level deeper: a pasted text with a hundred thousand "." would
// nest as deep and overflow the stack. From this depth on, the write-back
// localises every "." left at once. The text and the value come out the same,
// since a number holds one decimal character and any later one ends it; only
// the nested OnChange calls past this depth do not happen.
constexpr int kMaxNestedWriteBacks = 256;
int nestedWriteBacks = 0;  // everything runs on the user-interface thread

// The innermost write-back under way. Every level of a nesting needs its own
// localised text back once the levels below it have returned, and they differ
// by one character a level: rather than each level keeping a copy of a long
// text, a nested pass that finds this very text still in its buffer (nothing
// written since) localises it in place, writes just that character, and takes
// its change back when it returns. So a level costs what it changes.
class LocalizedText;
LocalizedText* textBeingWrittenBack = nullptr;

// The text one sanitiser pass localises, writes back and trims.
class LocalizedText {
public:
    // Localises the "." at `dot` of the text `box` shows, or with `all` every
    // "." from there on. Shares the text of the write-back under way when that
    // is the one shown, otherwise works on a copy. A shared text is changed
    // only where the change can be taken back exactly: one "." is; every "."
    // from `dot` on is left to the buffer, and made into a text of its own
    // only if it is asked for.
    LocalizedText(const TQueltDataEntry& box, std::size_t dot, char decimalChar, bool all)
        : enclosing_(textBeingWrittenBack), dot_(dot), decimalChar_(decimalChar), all_(all) {
        const std::string_view shown = box.TextView();
        if (enclosing_ != nullptr && enclosing_->SharesWith(box)) {
            text_ = enclosing_->text_;
            writesInPlace_ = true;
        } else {
            own_ = shown;
            text_ = &own_;
            // The buffer takes a written text only up to its first zero byte,
            // so a text with one is written whole.
            writesInPlace_ = shown.find('\0') == std::string_view::npos;
        }
        localizedInText_ = text_ == &own_ || !all_;
        if (localizedInText_) Localize(*text_);
    }
    ~LocalizedText() {
        textBeingWrittenBack = enclosing_;
        if (text_ != &own_) (*text_)[dot_] = kDot;
    }
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    // A program's write of the localised text into the box's buffer, which
    // differs from the text shown; from here on, nested passes may share it.
    void WriteInto(TQueltDataEntry& box) {
        if (writesInPlace_)
            box.EditTextBuf([this](String& shown) { Localize(shown); });
        else
            box.SetTextBuf(text_->c_str());
        if (box.TextView().size() == text_->size()) {
            writtenTo_ = &box;
            stamp_ = box.TextStamp();
        }
        textBeingWrittenBack = this;
    }
    // Whether the box's buffer still holds exactly this text.
    bool IsShownBy(const TQueltDataEntry& box) const { return writtenTo_ == &box && stamp_ == box.TextStamp(); }
    std::uint64_t Stamp() const { return stamp_; }

    std::string_view Text() {
        if (!localizedInText_) {
            own_ = *text_;
            text_ = &own_;
            Localize(own_);
            localizedInText_ = true;
        }
        return *text_;
    }
    // The first `length` characters of Text().
    String LeadingPart(std::size_t length) const {
        String part(std::string_view(*text_).substr(0, length));
        if (!localizedInText_) Localize(part);
        return part;
    }

private:
    bool SharesWith(const TQueltDataEntry& box) const { return localizedInText_ && IsShownBy(box); }

    void Localize(String& text) const {
        if (dot_ >= text.size()) return;
        text[dot_] = decimalChar_;
        if (!all_) return;
        // Written without a branch, so that the compiler can replace many
        // characters a step.
        char* const end = text.data() + text.size();
        for (char* c = text.data() + dot_ + 1; c != end; ++c) *c = *c == kDot ? decimalChar_ : *c;
    }

    String own_;
    String* text_ = nullptr;
    LocalizedText* enclosing_;
    // Whether the write makes just this pass's change to the text shown.
    bool writesInPlace_ = false;
    bool localizedInText_ = false;
    const TQueltDataEntry* writtenTo_ = nullptr;
    std::uint64_t stamp_ = 0;
    std::size_t dot_;
    char decimalChar_;
    bool all_;
};

using Trim = String (*)(std::string_view localized);

// The last trimming of a written-back text by the nested pass it started:
// the write-back trims that very text once the pass returns, and takes the
// result from here instead of scanning the text again. The text is known by
// its buffer's stamp; the trim reads the decimal character too. A trim gives
// a leading part of its text, or a short text of its own ("0") when none is
// accepted: a short result is kept as it is, a long one by its length.
struct TrimmedWriteBack {
    static constexpr std::size_t kShortResult = 16;

    std::uint64_t stamp = 0;
    Trim trim = nullptr;
    char decimalChar = 0;
    std::size_t length = 0;
    String shortResult;

    void Keep(std::uint64_t textStamp, Trim textTrim, char textDecimalChar, const String& result) {
        stamp = textStamp;
        trim = textTrim;
        decimalChar = textDecimalChar;
        length = result.size();
        shortResult = result.size() <= kShortResult ? result : String();
    }
    bool Matches(std::uint64_t textStamp, Trim textTrim, char textDecimalChar) const {
        return stamp != 0 && stamp == textStamp && trim == textTrim && decimalChar == textDecimalChar;
    }
    String ResultFor(const LocalizedText& text) const {
        return length <= kShortResult ? shortResult : text.LeadingPart(length);
    }
};
TrimmedWriteBack lastTrimmedWriteBack;

class NestedWriteBack {
public:
    NestedWriteBack() { ++nestedWriteBacks; }
    ~NestedWriteBack() { --nestedWriteBacks; }
    NestedWriteBack(const NestedWriteBack&) = delete;
    NestedWriteBack& operator=(const NestedWriteBack&) = delete;
};
}  // namespace

String TQueltDataEntry::TrimLocalizedText(Trim trim) {
    const std::size_t dot = DotToLocalize(TextView());
    // Localising changes nothing, so writing back would not either: the text
    // is trimmed where it is shown.
    if (dot == String::npos) {
        String trimmed = trim(TextView());
        if (textBeingWrittenBack != nullptr && textBeingWrittenBack->IsShownBy(*this))
            lastTrimmedWriteBack.Keep(TextStamp(), trim, vcl::DecimalSeparatorChar(), trimmed);
        return trimmed;
    }

    const bool localizeAll = nestedWriteBacks >= kMaxNestedWriteBacks;
    LocalizedText Result(*this, dot, GetDecChar(), localizeAll);
    {
        NestedWriteBack nested;
        // WriteText's course, whose comparison is known to differ: the write,
        // then Change, nested.
        Result.WriteInto(*this);
        Change();
    }
    // The nested pass's handlers may have changed the decimal character that
    // the trim reads since.
    if (lastTrimmedWriteBack.Matches(Result.Stamp(), trim, vcl::DecimalSeparatorChar())) {
        lastTrimmedWriteBack.stamp = 0;
        return lastTrimmedWriteBack.ResultFor(Result);
    }
    return trim(Result.Text());
}

String TQueltDataEntry::ChangeTextToInteger() {
    // The write-back runs Change, whose handlers may release the control.
    vcl::OperationGuard sanitising(this);
    return TrimLocalizedText([](std::string_view localized) { return LongestAcceptedIntegerPrefix(localized); });
}

String TQueltDataEntry::ChangeTextToReal() {
    // The write-back runs Change, whose handlers may release the control.
    vcl::OperationGuard sanitising(this);
    return TrimLocalizedText([](std::string_view localized) {
        return LongestAcceptedRealPrefix(localized, RealCeiling);  // widened exactly
    });
}

}  // namespace quelt
