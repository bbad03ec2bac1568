#pragma once
// The designed form running: read back from its stored text into a form of
// its own, shown in a live window of the platform layer with its event log,
// its events traced as the host program traces them. Nothing done here
// reaches the designed form.

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "quelt/hostshared/Tracer.h"
#include "vcl/controls/Form.h"
#include "vclqt/FormWindow.h"

namespace formdesigner {

class RunWindow {
public:
    // Raises vcl::Exception when the text does not read (or a Loaded raises).
    // `closed` is called, after the event, once the user closes the window.
    // The window opens over `over` (when given), inside the screen. Escape
    // closes it when the form has no cancel button to take the key. A
    // relative database file is found in `fileFolder` (the form file's
    // folder; empty for a form never saved: the working folder).
    RunWindow(const std::string& formText, const std::string& fileFolder, std::function<void()> closed,
              const QWidget* over = nullptr);
    ~RunWindow();
    RunWindow(const RunWindow&) = delete;
    RunWindow& operator=(const RunWindow&) = delete;

    vclqt::FormWindow& Window() const { return *window_; }
    vcl::TForm& Form() const { return *form_; }
    // The trace lines so far, one a line.
    std::string Trace() const { return trace_.str(); }

private:
    std::ostringstream trace_;
    hostshared::Tracer tracer_;
    std::unique_ptr<vclqt::FormWindow> window_;
    std::unique_ptr<vcl::TForm> form_;
    std::unique_ptr<QObject> closeWatch_;
};

}  // namespace formdesigner
