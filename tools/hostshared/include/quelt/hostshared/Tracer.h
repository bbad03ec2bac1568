#pragma once
// The trace of a script or of a running form: one line for each thing that happened, in the order
// it happened, for the categories the script has chosen, written to a stream.

#include <functional>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "quelt/trace/TraceVocabulary.h"
#include "vcl/rtl/Exception.h"

namespace hostshared {

using quelt::trace::TraceCategory;
using quelt::trace::TraceCategoryFromName;

// The line of an error of the class library as a trace writes it: one that
// concerns a field of a record names it.
std::string ErrorLineOf(const vcl::Exception& error);

class Tracer : public quelt::trace::TraceObserver {
public:
    // Installs itself as the platform observer; the destructor puts back the
    // one that was there.
    explicit Tracer(std::ostream& out);
    ~Tracer() override;
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    // A line that every trace shows (errors, `get`).
    void Always(const std::string& line);
    // The event line of an event that a tracing method heard; a data event
    // is followed by its data line (the record posted, the refusal with its
    // field, the record scrolled to, the state reached).
    void Event(const vcl::TComponent& sender, std::string_view event);
    // An error raised by something the user did in a window: an error of the
    // class library or the control is traced as a script traces it (`error
    // CLASS: MESSAGE`), any other goes to the standard error. Returns the
    // line to show the user; the window goes on.
    std::string ReportUserError(std::exception_ptr error);
    // Told every line after it is written (a window's event log).
    void SetLineListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

    // The name under which a control appears. A control has no name yet
    // while it is being created; it appears under the name it is about to
    // get, so that the platform calls of its construction read sensibly.
    std::string NameOf(const vcl::TComponent& component) const override;
    void SetNameInCreation(std::optional<std::string> name) { nameInCreation_ = std::move(name); }

protected:
    void Emit(TraceCategory category, const std::string& line) override;

private:
    void DataLine(const vcl::TComponent& sender, std::string_view event);

    std::ostream& out_;
    std::optional<std::string> nameInCreation_;
    std::function<void(const std::string&)> listener_;
    vcl::IPlatformObserver* previous_ = nullptr;
};

}  // namespace hostshared
