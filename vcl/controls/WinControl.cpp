#include "vcl/controls/WinControl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
constexpr std::int32_t kNoWantedPlace = -1;
}  // namespace

void TWinControl::ReleaseDescendants() {
    // Each control goes once what sits in it has gone, newest first, as the
    // children of one parent go. One whose operation runs keeps its own
    // children until it goes itself.
    struct Open {
        TControl* control;
        bool childrenGone;
    };
    std::vector<Open> open;
    auto openChildrenOf = [&open](const TWinControl& parent) {
        for (TControl* child : parent.FControls.Items()) open.push_back({child, false});
    };
    openChildrenOf(*this);
    while (!open.empty()) {
        Open& top = open.back();
        auto* windowed = dynamic_cast<TWinControl*>(top.control);
        if (!top.childrenGone && windowed && !windowed->OperationRunning() && !windowed->ReleasePending()) {
            top.childrenGone = true;
            openChildrenOf(*windowed);
            continue;
        }
        TControl* going = top.control;
        open.pop_back();
        // One released already and still running is left to the loop below.
        if (!going->ReleasePending()) going->Release();
    }
}

TWinControl::~TWinControl() {
    ReleaseDescendants();
    // A child whose operation is still running goes later; it must not find
    // this parent then.
    std::vector<TControl*> children = FControls.Items();
    for (TControl* child : children) child->FParent = nullptr;
    FControls.Clear();
    FTabList.Clear();
    // Newest first, as owners destroy theirs, so that each leaves its owner's
    // list from its end.
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Release();
    // The windowed part of the control goes here: TControl's destructor,
    // which takes it out of its parent's controls, cannot find it as a
    // windowed control any more.
    if (TWinControl* parent = GetParent()) parent->LeaveTabList(*this);
}

void TWinControl::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    FTabStop = TabStopByDefault();
    FWantedTabOrder = kNoWantedPlace;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    NotifyOf(NoticeKind::FocusRequested, this);
    if (TForm* form = ParentForm()) form->FocusControl(this);
}

bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::Update() { NotifyOf(NoticeKind::Repainted, this); }

TForm* TWinControl::ParentForm() const { return OwningForm(*this); }

std::int32_t TWinControl::GetTabOrder() const {
    TWinControl* parent = GetParent();
    if (!parent) return kNoWantedPlace;
    return static_cast<std::int32_t>(parent->FTabList.IndexOf(*this));
}

void TWinControl::SetTabOrder(std::int32_t value) {
    // While loading, siblings may still be absent and a place among them would not hold, so the
    // wish is kept for Loaded.
    if (GetParent() && !ComponentState().Contains(csLoading)) {
        GetParent()->PlaceInTabOrder(*this, value);
        return;
    }
    FWantedTabOrder = value;
}

bool TWinControl::IsTabOrderStored() const {
    TWinControl* parent = GetParent();
    if (!parent) return false;
    if (parent->FWrittenPlacesStale) parent->NumberWrittenPlaces();
    return GetTabOrder() != FWrittenPlace;
}

void TWinControl::NumberWrittenPlaces() const {
    // The windowed children are those in the tab list; their places among
    // all children put them in the order they came.
    const std::vector<TControl*>& controls = FControls.Items();
    std::vector<TWinControl*> windowedAt(controls.size(), nullptr);
    for (TWinControl* child : FTabList.Items()) windowedAt[child->FPlaceInParent] = child;
    std::int32_t written = 0;
    for (TWinControl* child : windowedAt)
        if (child) child->FWrittenPlace = written++;
    FWrittenPlacesStale = false;
}

std::vector<TComponent*> TWinControl::StoredChildren() const {
    std::vector<TComponent*> children = Inherited::StoredChildren();
    const std::vector<TControl*>& controls = FControls.Items();
    children.insert(children.end(), controls.begin(), controls.end());
    return children;
}

void TWinControl::Loaded() {
    Inherited::Loaded();
    // The first child that wants a place settles its siblings' too.
    TWinControl* parent = GetParent();
    if (parent && FWantedTabOrder != kNoWantedPlace) parent->TakeWantedTabOrders();
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

void TWinControl::InsertControl(TControl& control) {
    FControls.Append(control);
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed) return;
    FTabList.Append(*windowed);
    FWrittenPlacesStale = true;
    if (windowed->FWantedTabOrder != kNoWantedPlace && !windowed->ComponentState().Contains(csLoading))
        TakeWantedTabOrders();
}

void TWinControl::RemoveControl(TControl& control) {
    FControls.Remove(control);
    // Null for a windowed control being destroyed, which has left the tab
    // list already.
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) LeaveTabList(*windowed);
}

void TWinControl::LeaveTabList(TWinControl& child) {
    FTabList.Remove(child);
    FWrittenPlacesStale = true;
}

void TWinControl::PlaceInTabOrder(TWinControl& child, std::int32_t place) {
    FTabList.Move(child, place < 0 ? FTabList.Count() : static_cast<std::size_t>(place));
}

void TWinControl::TakeWantedTabOrders() {
    // Each child given a place takes it, from the lowest place up (equal
    // places in tab order; a negative place, like one beyond the end, puts
    // the child last), and the others keep their order in the places left.
    // So a tab order reads back as it was written, where every child whose
    // place differs from the order of writing stores it.
    std::vector<TWinControl*> placed;
    std::vector<TWinControl*> rest;
    for (TWinControl* child : FTabList.Items())
        (child->FWantedTabOrder == kNoWantedPlace ? rest : placed).push_back(child);
    if (placed.empty()) return;
    const auto placeOf = [](const TWinControl* child) {
        return child->FWantedTabOrder < 0 ? SIZE_MAX : static_cast<std::size_t>(child->FWantedTabOrder);
    };
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const TWinControl* a, const TWinControl* b) { return placeOf(a) < placeOf(b); });
    std::vector<TWinControl*> order;
    order.reserve(placed.size() + rest.size());
    auto nextPlaced = placed.begin();
    auto nextOfRest = rest.begin();
    while (nextPlaced != placed.end() || nextOfRest != rest.end()) {
        const bool placedHere =
            nextPlaced != placed.end() && (nextOfRest == rest.end() || placeOf(*nextPlaced) <= order.size());
        order.push_back(placedHere ? *nextPlaced++ : *nextOfRest++);
    }
    for (TWinControl* child : placed) child->FWantedTabOrder = kNoWantedPlace;
    FTabList.Reorder(std::move(order));
}

}  // namespace vcl
