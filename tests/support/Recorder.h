#pragma once
// Records what the platform does and which events fire, one line each, in
// the vocabulary of the host program's traces.

#include <string>
#include <vector>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace quelt::testing {

class Recorder : public vcl::IPlatformObserver {
public:
    Recorder() { previous_ = vcl::SetPlatformObserver(this); }
    ~Recorder() override { vcl::SetPlatformObserver(previous_); }

    // Lines of the default categories: events, beep, caret, focus.
    std::vector<std::string> lines;
    // Lines of the other categories, kept apart so that tests of event
    // orders stay readable.
    std::vector<std::string> platform;

    void Clear() {
        lines.clear();
        platform.clear();
    }

    // Gives every event of the control a handler that records it.
    void Watch(TQueltDataEntry& box) {
        auto record = [this](std::string event) {
            return TNotifyEvent([this, event](TObject* sender) {
                lines.push_back(static_cast<vcl::TComponent*>(sender)->Name() + "." + event);
            });
        };
        box.OnChange = record("OnChange");
        box.OnStyleChanged = record("OnStyleChanged");
        box.OnDataTypeChanged = record("OnDataTypeChanged");
        box.OnExceedingBounds = record("OnExceedingBounds");
        box.OnExceededBounds = record("OnExceededBounds");
        box.OnEnter = record("OnEnter");
        box.OnExit = record("OnExit");
    }

    void Beeped() override { lines.push_back("beep"); }
    void FocusRequested(vcl::TWinControl& c) override { lines.push_back(c.Name() + ".SetFocus"); }
    void CaretPlaced(vcl::TCustomComboBox& c, int position) override {
        lines.push_back(c.Name() + ".SelStart := " + std::to_string(position));
    }
    void Repainted(vcl::TWinControl& c) override { platform.push_back(c.Name() + ".Update"); }
    void ColorChanged(vcl::TControl& c, vcl::TColor color) override {
        platform.push_back(c.Name() + ".Color := " + vcl::ColorToText(color));
    }
    void TextWritten(vcl::TControl& c, const String& text) override {
        platform.push_back(c.Name() + ".Text := \"" + text + "\"");
    }
    void StyleHanded(vcl::TCustomComboBox& c, vcl::TComboBoxStyle style) override {
        platform.push_back(c.Name() + ".Style := " + vcl::EnumName(style));
    }
    void ItemIndexSet(vcl::TCustomComboBox& c, int index) override {
        platform.push_back(c.Name() + ".ItemIndex := " + std::to_string(index));
    }

private:
    vcl::IPlatformObserver* previous_ = nullptr;
};

}  // namespace quelt::testing
