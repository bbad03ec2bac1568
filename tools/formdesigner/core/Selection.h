#pragma once
// The components the user has selected, in the order they were selected,
// one of them the primary: the one the inspector shows and the sizing
// handles sit on, and what aligning would align the others to.

#include <cstddef>
#include <vector>

namespace vcl {
class TComponent;
}

namespace formdesigner {

class Selection {
public:
    Selection() = default;
    // The members in this order, each once; the first is the primary.
    explicit Selection(const std::vector<vcl::TComponent*>& components);

    const std::vector<vcl::TComponent*>& Members() const { return members_; }
    bool Empty() const { return members_.empty(); }
    bool Contains(const vcl::TComponent& component) const;
    // Null when empty.
    vcl::TComponent* Primary() const { return Empty() ? nullptr : members_[primary_]; }

    // Joins at the end, when not a member yet, and becomes the primary.
    void Add(vcl::TComponent& component);
    // Leaves; when it was the primary, the one selected before it takes
    // over (the first, when it was the first). False when not a member.
    bool Remove(const vcl::TComponent& component);

    bool operator==(const Selection& other) const {
        return members_ == other.members_ && Primary() == other.Primary();
    }

private:
    std::vector<vcl::TComponent*> members_;
    std::size_t primary_ = 0;
};

}  // namespace formdesigner
