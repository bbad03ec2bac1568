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
// its buffer localises it in place and takes its change back when it returns.
String* textBeingWrittenBack = nullptr;

// The text one sanitiser pass localises, writes back and trims.
class LocalizedText {
public:
    // Localises the "." at `dot` of the text shown, or with `all` every "."
    // from there on. Works on the text of the write-back under way when that
    // is the one shown and the change can be taken back exactly (every "."
    // from `dot` on can, when no decimal character follows it yet); otherwise
    // on a copy.
    LocalizedText(std::string_view shown, std::size_t dot, char decimalChar, bool all)
        : enclosing_(textBeingWrittenBack), dot_(dot), decimalChar_(decimalChar), all_(all) {
        const bool undoable = !all || shown.find(decimalChar, dot) == std::string_view::npos;
        if (undoable && enclosing_ != nullptr && *enclosing_ == shown) {
            text_ = enclosing_;
        } else {
            own_ = shown;
            text_ = &own_;
        }
        Replace(kDot, decimalChar_);
    }
    ~LocalizedText() {
        textBeingWrittenBack = enclosing_;
        if (text_ != &own_) Replace(decimalChar_, kDot);
    }
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    // From here on, nested passes may share the text.
    String& ForWritingBack() {
        textBeingWrittenBack = text_;
        return *text_;
    }
    std::string_view Text() const { return *text_; }

private:
    void Replace(char from, char to) {
        String& text = *text_;
        text[dot_] = to;
        if (all_)
            for (std::size_t i = dot_ + 1; i < text.size(); ++i)
                if (text[i] == from) text[i] = to;
    }

    String own_;
    String* text_ = nullptr;
    String* enclosing_;
    std::size_t dot_;
    char decimalChar_;
    bool all_;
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
    LocalizedText Result(TextView(), dot, GetDecChar(), localizeAll);
    {
        NestedWriteBack nested;
        // Runs Change, nested, since localising changed the text.
        WriteText(Result.ForWritingBack());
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
