#include "AccessibleText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "vcl/controls/Accelerator.h"
#include "vcl/controls/Label.h"
#include "vcl/rtl/ExactFloat.h"

namespace vclqt {
namespace {
// No more of a caption than a name is worth hearing: a caption of any
// length names a control by its first kNameCharacters characters.
constexpr std::size_t kNameCharacters = 256;

// The caption as people read it (without its accelerator marks), cut to a
// name's length. Only its start is read: each character shown takes at most
// four bytes and a mark before it.
std::string NameFromCaption(std::string_view caption) {
    std::string shown = vcl::ShownCaption(caption.substr(0, std::min(caption.size(), kNameCharacters * 5)));
    std::size_t characters = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if ((static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80 && ++characters > kNameCharacters) {
            shown.resize(i);
            break;
        }
    return shown;
}

// The published properties that what assistive technology hears is read
// from, found in one walk of the control's list.
struct DescribedProperties {
    const vcl::PropertyInfo* caption = nullptr;
    const vcl::PropertyInfo* dataType = nullptr;
    const vcl::PropertyInfo* checkMin = nullptr;
    const vcl::PropertyInfo* min = nullptr;
    const vcl::PropertyInfo* checkMax = nullptr;
    const vcl::PropertyInfo* max = nullptr;

    explicit DescribedProperties(const vcl::TControl& control) {
        const std::array<std::pair<std::string_view, const vcl::PropertyInfo**>, 6> wanted{{
            {"Caption", &caption},
            {"DataType", &dataType},
            {"CheckMin", &checkMin},
            {"Min", &min},
            {"CheckMax", &checkMax},
            {"Max", &max},
        }};
        for (const vcl::PropertyInfo* property : control.PublishedProperties()) {
            const std::string_view name = property->Name();
            for (const auto& [each, found] : wanted)
                if (name == each) *found = property;
        }
    }
};

// What a data type is called for people, by its member's name; only
// numbers have bounds to tell.
struct TypeWords {
    std::string_view member;
    std::string_view words;
    bool bounded;
};
constexpr std::array<TypeWords, 5> kTypeWords{{
    {"dtCustom", "text", false},
    {"dtString", "text", false},
    {"dtInteger", "whole number", true},
    {"dtReal", "number", true},
    {"dtBoolean", "yes or no", false},
}};

template <class T>
const T* ValueOf(const vcl::TControl& control, const vcl::PropertyInfo* property, vcl::PropertyValue& held) {
    if (!property) return nullptr;
    held = property->Get(control);
    return std::get_if<T>(&held);
}

const TypeWords* TypeOf(const vcl::TControl& control, const vcl::PropertyInfo* property) {
    vcl::PropertyValue held;
    const std::int64_t* ordinal = ValueOf<std::int64_t>(control, property, held);
    if (!ordinal || *ordinal < 0 || static_cast<std::size_t>(*ordinal) >= property->EnumNames().size()) return nullptr;
    const std::string_view member = property->EnumNames()[static_cast<std::size_t>(*ordinal)];
    for (const TypeWords& type : kTypeWords)
        if (type.member == member) return &type;
    return nullptr;
}

// The bound as written ("1", "0.5") when the control checks it.
std::optional<std::string> CheckedBound(const vcl::TControl& control, const vcl::PropertyInfo* check,
                                        const vcl::PropertyInfo* bound) {
    vcl::PropertyValue checkHeld;
    vcl::PropertyValue boundHeld;
    const bool* checked = ValueOf<bool>(control, check, checkHeld);
    const vcl::Extended* value = ValueOf<vcl::Extended>(control, bound, boundHeld);
    if (!checked || !*checked || !value) return std::nullopt;
    return vcl::ExtendedToText(*value);
}

std::string BoundsText(const vcl::TControl& control, const DescribedProperties& properties) {
    const auto least = CheckedBound(control, properties.checkMin, properties.min);
    const auto most = CheckedBound(control, properties.checkMax, properties.max);
    if (least && most) return " from " + *least + " to " + *most;
    if (least) return ", at least " + *least;
    if (most) return ", at most " + *most;
    return {};
}

// The control's own caption, as written (with its accelerator marks); empty
// for a control without one.
std::string CaptionOf(const vcl::TControl& control, const DescribedProperties& properties) {
    vcl::PropertyValue held;
    const std::string* caption = ValueOf<std::string>(control, properties.caption, held);
    return caption ? *caption : std::string();
}

// A text as heard: itself, or a word for none.
std::string TextWords(std::string_view text) { return text.empty() ? std::string("empty") : std::string(text); }

}  // namespace

std::string AccessibleNameOf(const vcl::TControl& control, const vcl::TLabel* leading) {
    std::string shown = NameFromCaption(CaptionOf(control, DescribedProperties(control)));
    if (shown.empty() && leading) shown = NameFromCaption(leading->GetText());
    return shown.empty() ? control.Name() : shown;
}

std::string AccessibleDescriptionOf(const vcl::TControl& control) {
    const DescribedProperties properties(control);
    const TypeWords* type = TypeOf(control, properties.dataType);
    if (!type) return {};
    return std::string(type->words) + (type->bounded ? BoundsText(control, properties) : std::string());
}

std::string CorrectionWords(std::string_view edited, std::string_view kept) {
    // The stretch of the edit that differs, between what both share at the
    // start and at the end, on whole UTF-8 characters.
    auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t start = 0;
    while (start < edited.size() && start < kept.size() && edited[start] == kept[start]) ++start;
    while (start > 0 && start < edited.size() && continues(edited[start])) --start;
    std::size_t end = 0;  // counted from the back
    while (end < edited.size() - start && end < kept.size() - start &&
           edited[edited.size() - 1 - end] == kept[kept.size() - 1 - end])
        ++end;
    while (end > 0 && continues(edited[edited.size() - end])) --end;
    const std::string_view dropped = edited.substr(start, edited.size() - start - end);
    const std::string_view put = kept.substr(start, kept.size() - start - end);
    if (put.empty() && !dropped.empty()) return "refused: " + std::string(dropped) + "; " + TextWords(kept);
    return "corrected: " + TextWords(kept);
}

std::string BoundWords(std::string_view left, std::string_view kept) {
    return "out of range: " + TextWords(left) + "; " + TextWords(kept);
}

void LeadingLabels::Rebuild(const std::vector<vcl::TControl*>& controls) {
    byTarget_.clear();
    byLabel_.clear();
    for (const vcl::TControl* control : controls)
        if (auto* label = dynamic_cast<const vcl::TLabel*>(control)) Relink(*label);
}

const vcl::TLabel* LeadingLabels::Of(const vcl::TControl& control) const {
    auto found = byTarget_.find(&control);
    return found == byTarget_.end() ? nullptr : found->second;
}

const vcl::TControl* LeadingLabels::TargetOf(const vcl::TControl& label) const {
    auto found = byLabel_.find(&label);
    return found == byLabel_.end() ? nullptr : found->second;
}

std::vector<const vcl::TControl*> LeadingLabels::Relink(const vcl::TLabel& label) {
    const vcl::TControl* before = TargetOf(label);
    const vcl::TControl* now = label.GetFocusControl();
    if (before == now) return {};
    std::vector<const vcl::TControl*> touched;
    if (before) {
        Forget(label);
        touched.push_back(before);
    }
    // A control that has a label already keeps it: the first one leads.
    if (now && byTarget_.try_emplace(now, &label).second) {
        byLabel_[&label] = now;
        touched.push_back(now);
    }
    return touched;
}

const vcl::TControl* LeadingLabels::Forget(const vcl::TControl& control) {
    if (auto led = byTarget_.find(&control); led != byTarget_.end()) {
        byLabel_.erase(led->second);
        byTarget_.erase(led);
    }
    auto leads = byLabel_.find(&control);
    if (leads == byLabel_.end()) return nullptr;
    const vcl::TControl* target = leads->second;
    byTarget_.erase(target);
    byLabel_.erase(leads);
    return target;
}

}  // namespace vclqt
