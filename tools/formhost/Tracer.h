#pragma once
// The trace of a script: one line for each thing that happened, in the order
// it happened, for the categories the script has chosen.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "vcl/controls/PlatformObserver.h"

namespace vcl {
class TComponent;
}

namespace formhost {

enum class TraceCategory { Events, Beep, Caret, Focus, Text, Update, Style, Items, Color };
inline constexpr std::size_t kTraceCategoryCount = 9;

// The category of a name ("events"), or nothing.
std::optional<TraceCategory> TraceCategoryFromName(std::string_view name);

class Tracer : public vcl::IPlatformObserver {
public:
    explicit Tracer(std::ostream& out);
    // Installs itself as the platform observer; the destructor puts back the
    // one that was there.
    ~Tracer() override;
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    bool Shows(TraceCategory category) const { return shown_[Index(category)]; }
    void Show(TraceCategory category, bool shown) { shown_[Index(category)] = shown; }
    void ShowAll() { shown_.fill(true); }

    // A line of a category, written only when the category is shown.
    void Line(TraceCategory category, const std::string& line);
    // A line that every trace shows (errors, `get`).
    void Always(const std::string& line);

    // The name under which a control appears. A control has no name yet
    // while it is being created; it appears under the name it is about to
    // get, so that the platform calls of its construction read sensibly.
    std::string NameOf(const vcl::TComponent& component) const;
    void SetNameInCreation(std::optional<std::string> name) { nameInCreation_ = std::move(name); }

    void Beeped() override;
    void FocusRequested(vcl::TWinControl& control) override;
    void CaretPlaced(vcl::TCustomComboBox& box, int position) override;
    void Repainted(vcl::TWinControl& control) override;
    void ColorChanged(vcl::TControl& control, vcl::TColor color) override;
    void TextWritten(vcl::TControl& control, const vcl::String& text) override;
    void StyleHanded(vcl::TCustomComboBox& box, vcl::TComboBoxStyle style) override;
    void ItemIndexSet(vcl::TCustomComboBox& box, int index) override;
    void ItemsChanged(vcl::TCustomComboBox& box, const std::vector<vcl::String>& items) override;

private:
    static std::size_t Index(TraceCategory category) { return static_cast<std::size_t>(category); }

    std::ostream& out_;
    std::array<bool, kTraceCategoryCount> shown_{};
    std::optional<std::string> nameInCreation_;
    vcl::IPlatformObserver* previous_ = nullptr;
};

}  // namespace formhost
