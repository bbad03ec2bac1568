#pragma once
// What one change of the designed form touched, told to the views once the
// change is complete, so that each view brings itself up to date once and
// only in the aspects that changed.

#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace vcl {
class TComponent;
}

namespace formdesigner {

enum class DesignAspect : std::uint8_t {
    // Another form object: every component is new, nothing held stays valid.
    Form = 1 << 0,
    // Components were placed or deleted.
    Components = 1 << 1,
    // Published values of some components; which ones, Touches tells.
    Properties = 1 << 2,
    Selection = 1 << 3,
    // The file's path, whether it holds unsaved changes, what can be undone.
    FileState = 1 << 4,
    // A component's name, or a method that an event names: what lists of
    // names show (the object tree, the inspector's choices).
    Names = 1 << 5,
    // Where some controls are (kBoundsProperties), and nothing else of them
    // unless Properties comes too; which ones, Touches tells.
    Bounds = 1 << 6,
};

class DesignChange {
public:
    DesignChange() = default;
    DesignChange(std::initializer_list<DesignAspect> aspects) {
        for (DesignAspect aspect : aspects) Add(aspect);
    }
    // The component's values changed.
    static DesignChange OfProperties(const vcl::TComponent& component) {
        DesignChange change;
        change.AddProperties(component);
        return change;
    }

    void Add(DesignAspect aspect) { mask_ |= static_cast<unsigned>(aspect); }
    // The component's values changed.
    void AddProperties(const vcl::TComponent& component);
    // The control moved or was resized.
    void AddBounds(const vcl::TComponent& control);
    void Merge(const DesignChange& other);

    bool Has(DesignAspect aspect) const { return (mask_ & static_cast<unsigned>(aspect)) != 0; }
    bool Empty() const { return mask_ == 0; }
    unsigned Mask() const { return mask_; }
    // Whether the component's values may differ from what a view last read:
    // they changed, or the whole form object is new. Only compares the
    // address, so a component deleted since is fine to ask about.
    bool Touches(const vcl::TComponent& component) const;
    // The components whose values changed, each once, in the order they
    // were told; those deleted since are among them.
    const std::vector<const vcl::TComponent*>& Touched() const { return changed_; }

private:
    void AddTouched(const vcl::TComponent& component);

    unsigned mask_ = 0;
    std::vector<const vcl::TComponent*> changed_;
    // The same components, to tell in constant time whether one is among
    // them: a move of thousands of controls touches thousands.
    std::unordered_set<const vcl::TComponent*> changedSet_;
};

// A view of the designed form. FormReleasing comes at once, before the old
// form object goes; DesignChanged after each complete change.
class DesignObserver {
public:
    virtual ~DesignObserver() = default;
    virtual void FormReleasing() {}
    virtual void DesignChanged(const DesignChange& change) = 0;
};

}  // namespace formdesigner
