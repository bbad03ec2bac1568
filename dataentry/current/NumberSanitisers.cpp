// The current build's number sanitisers: the longest leading part of the
// localised text that the runtime's conversions accept.

#include "quelt/QueltDataEntry.h"

#include "current/IntegerPrefixScan.h"
#include "current/RealCeiling.h"
#include "current/RealPrefixScan.h"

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

// The localised text of the innermost write-back under way. Every level of a
// nesting needs its own localised text back once the levels below it have
// returned, and they differ by one character a level: rather than each level
// keeping a copy of a long text, a nested pass that finds this very text in
// its buffer localises it in place and puts the "." back when it returns.
String* textBeingWrittenBack = nullptr;

// The text one sanitiser pass localises, writes back and trims.
class LocalizedText {
public:
    // Shares the text of the write-back under way when it is the one shown
    // and `shareable`, otherwise copies the text shown.
    LocalizedText(std::string_view shown, bool shareable)
        : text_(shareable && textBeingWrittenBack != nullptr && *textBeingWrittenBack == shown ? textBeingWrittenBack
                                                                                                : &own_),
          enclosing_(textBeingWrittenBack) {
        if (text_ == &own_) own_ = shown;
    }
    ~LocalizedText() {
        textBeingWrittenBack = enclosing_;
        if (text_ != &own_ && localizedAt_ != String::npos) (*text_)[localizedAt_] = kDot;
    }
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    void Localize(std::size_t position, char decimalChar) {
        (*text_)[position] = decimalChar;
        localizedAt_ = position;
    }
    // Every "." from `position` on; only on a text of its own.
    void LocalizeAllFrom(std::size_t position, char decimalChar) {
        for (std::size_t i = position; i < own_.size(); ++i)
            if (own_[i] == kDot) own_[i] = decimalChar;
    }
    // From here on, nested passes may share the text.
    String& ForWritingBack() {
        textBeingWrittenBack = text_;
        return *text_;
    }
    std::string_view Text() const { return *text_; }

private:
    String own_;
    String* text_;
    String* enclosing_;
    std::size_t localizedAt_ = String::npos;
};

class NestedWriteBack {
public:
    NestedWriteBack() { ++nestedWriteBacks; }
    ~NestedWriteBack() { --nestedWriteBacks; }
    NestedWriteBack(const NestedWriteBack&) = delete;
    NestedWriteBack& operator=(const NestedWriteBack&) = delete;
};
}  // namespace

String TQueltDataEntry::TrimLocalizedText(String (*trim)(std::string_view localized)) {
    const std::size_t dot = DotToLocalize(TextView());
    // Localising changes nothing, so writing back would not either: the text
    // is trimmed where it is shown.
    if (dot == String::npos) return trim(TextView());

    const bool localizeAll = nestedWriteBacks >= kMaxNestedWriteBacks;
    LocalizedText Result(TextView(), !localizeAll);
    const char DecimalChar = GetDecChar();
    if (localizeAll)
        Result.LocalizeAllFrom(dot, DecimalChar);
    else
        Result.Localize(dot, DecimalChar);
    {
        NestedWriteBack nested;
        // Runs Change, nested, since localising changed the text.
        WriteText(Result.ForWritingBack());
    }
    return trim(Result.Text());
}

String TQueltDataEntry::ChangeTextToInteger() {
    return TrimLocalizedText([](std::string_view localized) { return LongestAcceptedIntegerPrefix(localized); });
}

String TQueltDataEntry::ChangeTextToReal() {
    return TrimLocalizedText([](std::string_view localized) {
        return LongestAcceptedRealPrefix(localized, RealCeiling);  // widened exactly
    });
}

}  // namespace quelt
