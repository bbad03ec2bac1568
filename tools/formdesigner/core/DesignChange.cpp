/*
 * Gathers the aspects of a change as bits and the changed components as addresses, each listed
 * once even after merging, and never looks into the components themselves.
 */
#include "DesignChange.h"

#include <algorithm>

namespace formdesigner {

void DesignChange::AddProperties(const vcl::TComponent& component) {
    Add(DesignAspect::Properties);
    if (std::find(changed_.begin(), changed_.end(), &component) == changed_.end()) changed_.push_back(&component);
}

void DesignChange::Merge(const DesignChange& other) {
    mask_ |= other.mask_;
    for (const vcl::TComponent* component : other.changed_)
        if (std::find(changed_.begin(), changed_.end(), component) == changed_.end()) changed_.push_back(component);
}

bool DesignChange::Touches(const vcl::TComponent& component) const {
    // With a new form object the list is no guide, so the answer is yes for any component.
    if (Has(DesignAspect::Form)) return true;
    return std::find(changed_.begin(), changed_.end(), &component) != changed_.end();
}

}  // namespace formdesigner
