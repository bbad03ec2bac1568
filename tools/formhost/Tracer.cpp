#include "Tracer.h"

namespace formhost {

Tracer::Tracer(std::ostream& out) : out_(out) { previous_ = vcl::SetPlatformObserver(this); }

Tracer::~Tracer() { vcl::SetPlatformObserver(previous_); }

void Tracer::Emit(TraceCategory, const std::string& line) { Always(line); }

void Tracer::Always(const std::string& line) {
    out_ << line << '\n';
    if (listener_) listener_(line);
}

std::string Tracer::NameOf(const vcl::TComponent& component) const {
    const std::string& name = component.Name();
    if (name.empty() && nameInCreation_) return *nameInCreation_;
    return name;
}

}  // namespace formhost
