#include "DesignChange.h"

namespace formdesigner {

void DesignChange::AddProperties(const vcl::TComponent& component) {
    Add(DesignAspect::Properties);
    if (changedSet_.insert(&component).second) changed_.push_back(&component);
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
