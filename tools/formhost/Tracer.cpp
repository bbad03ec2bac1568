/*
 * Turns the platform's notifications into text lines on one output stream. A tracer registers
 * itself as the platform observer for its whole life and puts the former observer back at its end,
 * so nested tracers must end in the reverse order of their creation. Each notification builds its
 * line with NameOf and passes it to Line, which drops it when the category is hidden and otherwise
 * hands it to Always.
 */
#include "Tracer.h"

#include <utility>

#include "ValueText.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Graphics.h"

namespace formhost {
namespace {
// The search goes by name, so the order of rows is free. The size comes from kTraceCategoryCount:
// raising that without adding a row would leave an empty name that stands for Events.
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
}};

// The other categories stay hidden until asked for, as shown_ starts all false.
constexpr std::array kShownAtStart{TraceCategory::Events, TraceCategory::Beep, TraceCategory::Caret,
                                   TraceCategory::Focus};
}  // namespace

std::optional<TraceCategory> TraceCategoryFromName(std::string_view name) {
    for (const auto& [categoryName, category] : kCategoryNames)
        if (categoryName == name) return category;
    return std::nullopt;
}

Tracer::Tracer(std::ostream& out) : out_(out) {
    for (TraceCategory category : kShownAtStart) Show(category, true);
    previous_ = vcl::SetPlatformObserver(this);
}

Tracer::~Tracer() { vcl::SetPlatformObserver(previous_); }

void Tracer::Line(TraceCategory category, const std::string& line) {
    if (Shows(category)) Always(line);
}

// Ends the line without flushing; when it becomes visible is up to the stream.
void Tracer::Always(const std::string& line) { out_ << line << '\n'; }

// The component's own name wins once it is set, even if nameInCreation_ still holds one. With
// neither, the result is empty and the line starts with the dot.
std::string Tracer::NameOf(const vcl::TComponent& component) const {
    const std::string& name = component.Name();
    if (name.empty() && nameInCreation_) return *nameInCreation_;
    return name;
}

void Tracer::Beeped() { Line(TraceCategory::Beep, "beep"); }

void Tracer::FocusRequested(vcl::TWinControl& control) { Line(TraceCategory::Focus, NameOf(control) + ".SetFocus"); }

void Tracer::CaretPlaced(vcl::TCustomComboBox& box, int position) {
    Line(TraceCategory::Caret, NameOf(box) + ".SelStart := " + std::to_string(position));
}

void Tracer::Repainted(vcl::TWinControl& control) { Line(TraceCategory::Update, NameOf(control) + ".Update"); }

void Tracer::ColorChanged(vcl::TControl& control, vcl::TColor color) {
    Line(TraceCategory::Color, NameOf(control) + ".Color := " + vcl::ColorToText(color));
}

void Tracer::TextWritten(vcl::TControl& control, const vcl::String& text) {
    // A text may be as long as a script allows: it is quoted only when shown.
    if (Shows(TraceCategory::Text)) Line(TraceCategory::Text, NameOf(control) + ".Text := " + QuoteText(text));
}

void Tracer::StyleHanded(vcl::TCustomComboBox& box, vcl::TComboBoxStyle style) {
    Line(TraceCategory::Style, NameOf(box) + ".Style := " + vcl::EnumName(style));
}

void Tracer::ItemIndexSet(vcl::TCustomComboBox& box, int index) {
    Line(TraceCategory::Items, NameOf(box) + ".ItemIndex := " + std::to_string(index));
}

void Tracer::ItemsChanged(vcl::TCustomComboBox& box, const std::vector<vcl::String>& items) {
    // Line would check the category too, but only after the whole list had been quoted.
    if (Shows(TraceCategory::Items)) Line(TraceCategory::Items, NameOf(box) + ".Items := " + QuoteTextList(items));
}

}  // namespace formhost
