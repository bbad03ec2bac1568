#pragma once
// The designed form's controls as the surface sees them: each control's
// Left and Top are relative to its parent, the surface shows them all in
// the form's own coordinates.

#include <unordered_set>
#include <vector>

#include "Bounds.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"

namespace formdesigner {

// A component that is not a control (a data source, a connection) shows on
// the form as an icon of this size, its top left corner at the component's
// design position (its Left and Top), always in the form's coordinates.
inline constexpr std::int32_t kIconExtent = 32;

// Whether the component is shown by an icon: it is no control.
bool ShownAsIcon(const vcl::TComponent& component);
// The form's components shown as icons, in the form's order: the last one
// is drawn above the others.
std::vector<vcl::TComponent*> IconComponents(const vcl::TForm& form);

// The control's bounds within its parent, read and written.
Bounds BoundsOf(const vcl::TControl& control);
void AssignBounds(vcl::TControl& control, const Bounds& bounds);
// The same for any component: an icon's bounds are its place and the
// icon's size, and only its place is written.
Bounds BoundsOf(const vcl::TComponent& component);
void AssignBounds(vcl::TComponent& component, const Bounds& bounds);
// The control's bounds in the coordinates of the form it sits on; an
// icon's bounds.
Bounds BoundsOnForm(const vcl::TControl& control);
Bounds BoundsOnForm(const vcl::TComponent& component);
// Where the parent's client area begins on the form: none for the form.
Bounds ClientOnForm(const vcl::TWinControl& parent);

// Whether a control may hold the controls placed or dropped into it.
bool HoldsControls(const vcl::TControl& control);

// The controls of the form, each parent before its children, children in
// their parent's order: the order Tab walks on the surface.
std::vector<vcl::TControl*> ControlsInOrder(const vcl::TForm& form);

// The topmost control under the point (form coordinates), the deepest one
// inside a container; null over the bare form.
vcl::TControl* ControlAt(const vcl::TForm& form, std::int32_t x, std::int32_t y);

// The room taken on the form itself: the bounds of the controls that sit
// on it (those in a container take the container's room) and of the
// icons, leaving out `except`.
std::vector<Bounds> RoomTaken(const vcl::TForm& form, const std::vector<const vcl::TComponent*>& except);

// The topmost icon under the point, else the topmost control (as
// ControlAt); null over the bare form. Icons stand above the controls.
vcl::TComponent* ComponentAt(const vcl::TForm& form, std::int32_t x, std::int32_t y);

// The innermost control that holds controls under the point, leaving out
// the controls in `moving` and what sits in them; the form when none.
vcl::TWinControl& ContainerAt(vcl::TForm& form, std::int32_t x, std::int32_t y,
                              const std::vector<const vcl::TControl*>& moving = {});

// The control nearest to `from` in the direction (dx, dy), one of them
// zero, judged by their centres on the form; null when none lies that way.
vcl::TControl* Neighbour(const vcl::TForm& form, const vcl::TControl& from, int dx, int dy);

// The components that do not sit in another one of them, in their order,
// each once: what a move, a copy or a delete of them all takes along.
template <class Component>
std::vector<Component*> Outermost(const std::vector<Component*>& components);

// Whether `inner` sits in `outer`, directly or deeper.
bool SitsIn(const vcl::TControl& inner, const vcl::TControl& outer);
// The same for components: false when either is not a control.
bool SitsIn(const vcl::TComponent& inner, const vcl::TComponent& outer);
// Whether the component is a control that sits in one of `containers`,
// directly or deeper: a walk up its parents, however many the containers.
bool SitsInAny(const vcl::TComponent& inner, const std::unordered_set<const vcl::TComponent*>& containers);

template <class Component>
std::vector<Component*> Outermost(const std::vector<Component*>& components) {
    const std::unordered_set<const vcl::TComponent*> all(components.begin(), components.end());
    std::unordered_set<const vcl::TComponent*> kept;
    std::vector<Component*> outermost;
    for (Component* component : components)
        if (!SitsInAny(*component, all) && kept.insert(component).second) outermost.push_back(component);
    return outermost;
}

}  // namespace formdesigner
