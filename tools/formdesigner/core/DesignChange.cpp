#include "DesignChange.h"

namespace formdesigner {

void DesignChange::AddTouched(const vcl::TComponent& component) {
    if (changedSet_.insert(&component).second) changed_.push_back(&component);
}

void DesignChange::AddProperties(const vcl::TComponent& component) {
    Add(DesignAspect::Properties);
    AddTouched(component);
}

void DesignChange::AddBounds(const vcl::TComponent& control) {
    Add(DesignAspect::Bounds);
    AddTouched(control);
}

void DesignChange::Merge(const DesignChange& other) {
    mask_ |= other.mask_;
    for (const vcl::TComponent* component : other.changed_)
        if (changedSet_.insert(component).second) changed_.push_back(component);
}

bool DesignChange::Touches(const vcl::TComponent& component) const {
    if (Has(DesignAspect::Form)) return true;
    return changedSet_.contains(&component);
}

}  // namespace formdesigner
