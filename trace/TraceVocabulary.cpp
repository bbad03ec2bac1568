#include "quelt/trace/TraceVocabulary.h"

#include <utility>

#include "quelt/trace/TextEscapes.h"
#include "vcl/controls/Form.h"

namespace quelt::trace {
namespace {
constexpr std::array<std::pair<std::string_view, TraceCategory>, kTraceCategoryCount> kCategoryNames{{
    {"events", TraceCategory::Events},
    {"beep", TraceCategory::Beep},
    {"caret", TraceCategory::Caret},
    {"focus", TraceCategory::Focus},
    {"text", TraceCategory::Text},
    {"update", TraceCategory::Update},
    {"style", TraceCategory::Style},
    {"items", TraceCategory::Items},
    {"color", TraceCategory::Color},
    {"commands", TraceCategory::Commands},
    {"data", TraceCategory::Data},
}};

constexpr std::array kShownAtStart{TraceCategory::Events, TraceCategory::Beep, TraceCategory::Caret,
                                   TraceCategory::Focus, TraceCategory::Data};

std::string Assignment(std::string_view control, std::string_view property, std::string_view value) {
    std::string line;
    // The 5 is the length of "." and " := " together.
    line.reserve(control.size() + property.size() + value.size() + 5);
    line.append(control).append(".").append(property).append(" := ").append(value);
    return line;
}
}  // namespace

// The match is exact, including case, so "Events" gives nothing.
std::optional<TraceCategory> TraceCategoryFromName(std::string_view name) {
    for (const auto& [categoryName, category] : kCategoryNames)
        if (categoryName == name) return category;
    return std::nullopt;
}

// A value outside the table gives an empty name.
std::string_view TraceCategoryName(TraceCategory category) {
    for (const auto& [categoryName, each] : kCategoryNames)
        if (each == category) return categoryName;
    return {};
}

bool ShownAtStart(TraceCategory category) {
    for (TraceCategory shown : kShownAtStart)
        if (shown == category) return true;
    return false;
}

std::string EventLine(std::string_view control, std::string_view event) {
    return std::string(control) + "." + std::string(event);
}
std::string BeepLine() { return "beep"; }
std::string FocusLine(std::string_view control) { return std::string(control) + ".SetFocus"; }
std::string CaretLine(std::string_view control, int position) {
    return Assignment(control, "SelStart", std::to_string(position));
}
std::string UpdateLine(std::string_view control) { return std::string(control) + ".Update"; }
std::string ColorLine(std::string_view control, vcl::TColor color) {
    return Assignment(control, "Color", vcl::ColorToText(color));
}
// Quoting escapes line breaks, so a text of several lines still takes one trace line.
std::string TextLine(std::string_view control, std::string_view text) {
    return Assignment(control, "Text", QuoteText(text));
}
std::string StyleLine(std::string_view control, vcl::TComboBoxStyle style) {
    return Assignment(control, "Style", vcl::EnumName(style));
}
std::string ItemIndexLine(std::string_view control, int index) {
    return Assignment(control, "ItemIndex", std::to_string(index));
}
// Two items read as Box.Items := ("a" "b") for a control named Box.
std::string ItemsLine(std::string_view control, const std::vector<std::string>& items) {
    return Assignment(control, "Items", QuoteTextList(items));
}
// Written with "=" where the property lines use ":=".
std::string ModalResultLine(std::string_view form, vcl::TModalResult result) {
    return std::string(form) + ".ModalResult = " + vcl::EnumName(result);
}
// The message is escaped but not quoted: a line break in it becomes \n and cannot split the trace
// line, while its quotes stay readable.
std::string ErrorLine(std::string_view exceptionClass, std::string_view message) {
    return "error " + std::string(exceptionClass) + ": " + EscapeUnprintable(message);
}
std::string CommandLine(std::string_view command) { return "> " + std::string(command); }

std::string FieldValueTraceText(const vcl::TField& field) {
    if (field.IsNull()) return "NULL";
    // The field's own text, so that an exact decimal shows its scale ("9.50").
    if (std::holds_alternative<vcl::String>(field.Value())) return QuoteText(field.AsString());
    return field.AsString();
}
std::string RecordLine(std::string_view dataSet, std::string_view what,
                       std::span<const std::unique_ptr<vcl::TField>> fields) {
    std::string line = std::string(dataSet) + "." + std::string(what) + " (";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ", ";
        line += EscapeUnprintable(fields[i]->FieldName()) + "=" + FieldValueTraceText(*fields[i]);
    }
    return line + ")";
}
std::string StateLine(std::string_view source, vcl::TDataSetState state) {
    return std::string(source) + ".State = " + vcl::EnumName(state);
}
std::string RecNoLine(std::string_view dataSet, int recNo) {
    return std::string(dataSet) + ".RecNo = " + std::to_string(recNo);
}
std::string PostErrorLine(std::string_view dataSet, std::string_view field, std::string_view message) {
    std::string line = std::string(dataSet) + ".PostError";
    if (!field.empty()) line += " " + EscapeUnprintable(field);
    return line + ": " + EscapeUnprintable(message);
}
std::string ConflictLine(std::string_view dataSet, int recNo, const vcl::EUpdateConflict& conflict) {
    // A value as a field value of a script is written.
    const auto text = [](const vcl::TFieldValue& value) -> std::string {
        if (std::holds_alternative<std::monostate>(value)) return "NULL";
        if (const auto* string = std::get_if<vcl::String>(&value)) return QuoteText(*string);
        if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? "True" : "False";
        return vcl::FieldValueText(value);
    };
    std::string line = std::string(dataSet) + ".Conflict RecNo=" + std::to_string(recNo) + ":";
    if (conflict.RecordDeleted()) return line + " deleted by another user";
    const std::vector<vcl::TFieldConflict>& conflicts = conflict.Conflicts();
    for (std::size_t i = 0; i < conflicts.size(); ++i)
        line += (i ? "; " : " ") + EscapeUnprintable(conflicts[i].fieldName) + " mine=" + text(conflicts[i].mine) +
                " theirs=" + text(conflicts[i].theirs) + " original=" + text(conflicts[i].original);
    return line;
}
std::string FieldErrorLine(std::string_view exceptionClass, std::string_view field, std::string_view message) {
    return "error " + std::string(exceptionClass) + " (" + EscapeUnprintable(field) + "): " +
           EscapeUnprintable(message);
}

TraceObserver::TraceObserver() {
    // The cast relies on the categories being numbered from 0 without gaps.
    for (std::size_t i = 0; i < kTraceCategoryCount; ++i) {
        auto category = static_cast<TraceCategory>(i);
        Show(category, ShownAtStart(category));
    }
}

void TraceObserver::ShowAll() {
    // Read before the fill, which would overwrite it: showing everything leaves the Commands
    // setting as it was, on or off.
    bool commands = Shows(TraceCategory::Commands);
    shown_.fill(true);
    Show(TraceCategory::Commands, commands);
}

// The default is the component's own name. The notifications below call this virtual method, so an
// override changes the names in their lines.
std::string TraceObserver::NameOf(const vcl::TComponent& component) const { return component.Name(); }

void TraceObserver::Notified(const vcl::PlatformNotice& notice) {
    using vcl::Aspect;
    using vcl::NoticeKind;
    const vcl::NoticeValue& value = notice.value;
    switch (notice.kind) {
        case NoticeKind::Beeped:
            return Line(TraceCategory::Beep, [] { return BeepLine(); });
        case NoticeKind::FocusRequested:
            return Line(TraceCategory::Focus, [&] { return FocusLine(NameOf(*notice.control)); });
        case NoticeKind::Repainted:
            return Line(TraceCategory::Update, [&] { return UpdateLine(NameOf(*notice.control)); });
        case NoticeKind::Closed:
            return Line(TraceCategory::Events, [&] {
                return ModalResultLine(NameOf(*notice.control), std::get<vcl::TModalResult>(value));
            });
        case NoticeKind::Created:
        case NoticeKind::Leaving:
            return;
        case NoticeKind::Changed:
            break;
    }
    const vcl::TComponent& control = *notice.control;
    switch (notice.aspect) {
        case Aspect::Caret:
            return Line(TraceCategory::Caret, [&] { return CaretLine(NameOf(control), std::get<int>(value)); });
        case Aspect::Color:
            return Line(TraceCategory::Color, [&] { return ColorLine(NameOf(control), std::get<vcl::TColor>(value)); });
        case Aspect::Text:
            return Line(TraceCategory::Text, [&] { return TextLine(NameOf(control), *std::get<const vcl::String*>(value)); });
        case Aspect::Style:
            return Line(TraceCategory::Style,
                        [&] { return StyleLine(NameOf(control), std::get<vcl::TComboBoxStyle>(value)); });
        case Aspect::ItemIndex:
            return Line(TraceCategory::Items, [&] { return ItemIndexLine(NameOf(control), std::get<int>(value)); });
        case Aspect::Items:
            return Line(TraceCategory::Items,
                        [&] { return ItemsLine(NameOf(control), std::get<const vcl::TStrings*>(value)->ToVector()); });
        default:
            return;
    }
}

}  // namespace quelt::trace
