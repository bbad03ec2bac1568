#include "FormGeometry.h"

#include <algorithm>

#include "vcl/controls/Containers.h"

namespace formdesigner {
namespace {
void Collect(const vcl::TWinControl& parent, std::vector<vcl::TControl*>& into) {
    for (vcl::TControl* child : parent.Controls()) {
        into.push_back(child);
        if (auto* windowed = dynamic_cast<const vcl::TWinControl*>(child)) Collect(*windowed, into);
    }
}

// A moving container also rules out its descendants, since dropping it into one of them would make
// it its own ancestor.
bool Excluded(const vcl::TControl& control, const std::vector<const vcl::TControl*>& moving) {
    return std::any_of(moving.begin(), moving.end(),
                       [&](const vcl::TControl* member) { return member == &control || SitsIn(control, *member); });
}

// The topmost child of `parent` under the point (in the parent's
// coordinates) that passes `wanted`, searched into its own children first.
template <class Wanted>
vcl::TControl* DeepestAt(const vcl::TWinControl& parent, std::int32_t x, std::int32_t y, const Wanted& wanted) {
    const auto& children = parent.Controls();
    // Later children are drawn above earlier ones, so the walk runs backwards to meet the topmost
    // first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        vcl::TControl* child = *it;
        const Bounds bounds = BoundsOf(*child);
        if (!bounds.Contains(x, y)) continue;
        // The point is shifted into the child's own coordinates: 70 on the parent is 20 inside a
        // child whose left is 50.
        if (auto* windowed = dynamic_cast<const vcl::TWinControl*>(child))
            if (vcl::TControl* inner = DeepestAt(*windowed, x - bounds.left, y - bounds.top, wanted)) return inner;
        // A child that fails the test does not block the point; the siblings beneath it are still
        // tried.
        if (wanted(*child)) return child;
    }
    return nullptr;
}
}  // namespace

bool ShownAsIcon(const vcl::TComponent& component) { return dynamic_cast<const vcl::TControl*>(&component) == nullptr; }

std::vector<vcl::TComponent*> IconComponents(const vcl::TForm& form) {
    std::vector<vcl::TComponent*> icons;
    for (vcl::TComponent* component : form.Components())
        if (ShownAsIcon(*component)) icons.push_back(component);
    return icons;
}

Bounds BoundsOf(const vcl::TComponent& component) {
    if (auto* control = dynamic_cast<const vcl::TControl*>(&component)) return BoundsOf(*control);
    return {component.Left(), component.Top(), kIconExtent, kIconExtent};
}

void AssignBounds(vcl::TComponent& component, const Bounds& bounds) {
    if (auto* control = dynamic_cast<vcl::TControl*>(&component)) return AssignBounds(*control, bounds);
    component.Left = bounds.left;
    component.Top = bounds.top;
}

Bounds BoundsOnForm(const vcl::TComponent& component) {
    if (auto* control = dynamic_cast<const vcl::TControl*>(&component)) return BoundsOnForm(*control);
    return BoundsOf(component);
}

std::vector<Bounds> RoomTaken(const vcl::TForm& form, const std::vector<const vcl::TComponent*>& except) {
    std::vector<Bounds> taken;
    for (const vcl::TComponent* owned : form.Components()) {
        auto* control = dynamic_cast<const vcl::TControl*>(owned);
        const bool onForm = !control || !control->GetParent() || control->GetParent() == &form;
        if (onForm && std::find(except.begin(), except.end(), owned) == except.end()) taken.push_back(BoundsOf(*owned));
    }
    return taken;
}

vcl::TComponent* ComponentAt(const vcl::TForm& form, std::int32_t x, std::int32_t y) {
    const std::vector<vcl::TComponent*> icons = IconComponents(form);
    for (auto icon = icons.rbegin(); icon != icons.rend(); ++icon)
        if (BoundsOf(**icon).Contains(x, y)) return *icon;
    return ControlAt(form, x, y);
}

Bounds BoundsOf(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

void AssignBounds(vcl::TControl& control, const Bounds& bounds) {
    control.Left = bounds.left;
    control.Top = bounds.top;
    control.Width = bounds.width;
    control.Height = bounds.height;
}

Bounds ClientOnForm(const vcl::TWinControl& parent) {
    if (!parent.GetParent()) return {0, 0, parent.Width(), parent.Height()};
    return BoundsOnForm(parent);
}

Bounds BoundsOnForm(const vcl::TControl& control) {
    Bounds bounds = BoundsOf(control);
    // Stops before the form, the one without a parent, whose own position is no part of form
    // coordinates. A control at left 10 in a panel at left 50 gives 60.
    for (const vcl::TWinControl* parent = control.GetParent(); parent && parent->GetParent();
         parent = parent->GetParent()) {
        bounds.left += parent->Left();
        bounds.top += parent->Top();
    }
    return bounds;
}

bool HoldsControls(const vcl::TControl& control) { return dynamic_cast<const vcl::TContainer*>(&control) != nullptr; }

std::vector<vcl::TControl*> ControlsInOrder(const vcl::TForm& form) {
    std::vector<vcl::TControl*> controls;
    Collect(form, controls);
    return controls;
}

vcl::TControl* ControlAt(const vcl::TForm& form, std::int32_t x, std::int32_t y) {
    return DeepestAt(form, x, y, [](const vcl::TControl&) { return true; });
}

vcl::TWinControl& ContainerAt(vcl::TForm& form, std::int32_t x, std::int32_t y,
                              const std::vector<const vcl::TControl*>& moving) {
    vcl::TControl* found = DeepestAt(form, x, y, [&](const vcl::TControl& control) {
        return HoldsControls(control) && !Excluded(control, moving);
    });
    if (auto* container = dynamic_cast<vcl::TWinControl*>(found)) return *container;
    return form;
}

vcl::TControl* Neighbour(const vcl::TForm& form, const vcl::TControl& from, int dx, int dy) {
    // Centres are kept doubled, so that an odd width or height loses no half pixel.
    auto centre = [](const vcl::TControl& control) {
        const Bounds b = BoundsOnForm(control);
        return std::pair<std::int64_t, std::int64_t>{2 * b.left + b.width, 2 * b.top + b.height};
    };
    const auto [fromX, fromY] = centre(from);
    vcl::TControl* nearest = nullptr;
    std::int64_t nearestDistance = 0;
    for (vcl::TControl* control : ControlsInOrder(form)) {
        if (control == &from) continue;
        const auto [x, y] = centre(*control);
        const std::int64_t along = (x - fromX) * dx + (y - fromY) * dy;
        // Level with the start or behind it.
        if (along <= 0) continue;
        const std::int64_t across = dx != 0 ? y - fromY : x - fromX;
        // Straight ahead counts more than off to the side.
        const std::int64_t distance = along + 2 * (across < 0 ? -across : across);
        // With dx 1, a centre 100 to the right scores 200, while one 60 right and 40 down scores
        // 120 + 2 * 80 = 280 and loses. On a tie the earlier in walk order stays.
        if (!nearest || distance < nearestDistance) {
            nearest = control;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool SitsIn(const vcl::TControl& inner, const vcl::TControl& outer) {
    for (const vcl::TWinControl* parent = inner.GetParent(); parent; parent = parent->GetParent())
        if (parent == &outer) return true;
    return false;
}

bool SitsInAny(const vcl::TComponent& inner, const std::unordered_set<const vcl::TComponent*>& containers) {
    auto* control = dynamic_cast<const vcl::TControl*>(&inner);
    if (!control) return false;
    for (const vcl::TWinControl* parent = control->GetParent(); parent; parent = parent->GetParent())
        if (containers.contains(parent)) return true;
    return false;
}

bool SitsIn(const vcl::TComponent& inner, const vcl::TComponent& outer) {
    auto* control = dynamic_cast<const vcl::TControl*>(&inner);
    auto* container = dynamic_cast<const vcl::TControl*>(&outer);
    return control && container && SitsIn(*control, *container);
}

}  // namespace formdesigner
