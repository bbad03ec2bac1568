#include "Selection.h"

#include <algorithm>
#include <unordered_set>

namespace formdesigner {

Selection::Selection(const std::vector<vcl::TComponent*>& components) {
    // Each once, found in constant time: a select-all takes thousands.
    std::unordered_set<const vcl::TComponent*> taken;
    for (vcl::TComponent* component : components)
        if (component && taken.insert(component).second) members_.push_back(component);
}

bool Selection::Contains(const vcl::TComponent& component) const {
    return std::find(members_.begin(), members_.end(), &component) != members_.end();
}

void Selection::Add(vcl::TComponent& component) {
    auto found = std::find(members_.begin(), members_.end(), &component);
    if (found == members_.end()) found = members_.insert(members_.end(), &component);
    primary_ = static_cast<std::size_t>(found - members_.begin());
}

bool Selection::Remove(const vcl::TComponent& component) {
    auto found = std::find(members_.begin(), members_.end(), &component);
    if (found == members_.end()) return false;
    const auto index = static_cast<std::size_t>(found - members_.begin());
    members_.erase(found);
    // With A, B, C and C primary, removing A moves the index from 2 to 1, still C. Removing a
    // primary at 0 leaves the index, so the next member takes over.
    if (index < primary_ || (index == primary_ && primary_ > 0)) --primary_;
    return true;
}

}  // namespace formdesigner
