#pragma once
// Records what the platform does and which events fire, one line each, in
// the vocabulary of the host program's traces.

#include <string>
#include <vector>

#include "quelt/QueltDataEntry.h"
#include "quelt/trace/TraceVocabulary.h"
#include "vcl/controls/Form.h"

namespace quelt::testing {

class Recorder : public trace::TraceObserver {
public:
    Recorder() {
        ShowAll();
        previous_ = vcl::SetPlatformObserver(this);
    }
    ~Recorder() override { vcl::SetPlatformObserver(previous_); }

    // Lines of the categories a trace shows at start: events, beep, caret,
    // focus.
    std::vector<std::string> lines;
    // Lines of the other categories, kept apart so that tests of event
    // orders stay readable.
    std::vector<std::string> platform;

    void Clear() {
        lines.clear();
        platform.clear();
    }

    // Gives every published event of the control a handler that records it.
    void Watch(vcl::TComponent& control) {
        for (const vcl::PropertyInfo* property : control.PublishedProperties()) {
            if (property->Kind() != vcl::PropertyKind::Event) continue;
            std::string event(property->Name());
            property->Set(control, TNotifyEvent([this, event](TObject* sender) {
                Line(trace::TraceCategory::Events, [&] {
                    return trace::EventLine(static_cast<vcl::TComponent*>(sender)->Name(), event);
                });
            }));
        }
    }

protected:
    void Emit(trace::TraceCategory category, const std::string& line) override {
        (trace::ShownAtStart(category) ? lines : platform).push_back(line);
    }

private:
    vcl::IPlatformObserver* previous_ = nullptr;
};

}  // namespace quelt::testing
