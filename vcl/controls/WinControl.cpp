#include "vcl/controls/WinControl.h"

#include <algorithm>
#include <cstddef>

#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
constexpr std::int32_t kNoWantedPlace = -1;
}  // namespace

TWinControl::~TWinControl() {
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
    PlatformObserver().FocusRequested(*this);
    if (TForm* form = ParentForm()) form->FocusControl(this);
}

bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::Update() { PlatformObserver().Repainted(*this); }

TForm* TWinControl::ParentForm() const { return OwningForm(*this); }

std::int32_t TWinControl::GetTabOrder() const {
    TWinControl* parent = GetParent();
    if (!parent) return kNoWantedPlace;
    return static_cast<std::int32_t>(parent->FTabList.IndexOf(*this));
}

void TWinControl::SetTabOrder(std::int32_t value) {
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

namespace {

// A child's move in the tab order: from its index, to its place.
struct TabMove {
    std::size_t from;
    std::size_t to;
};

// The order of `count` children, as indexes into the order before, after
// each move in turn has taken its child out and put it in at its place, the
// places ascending, as PlaceInTabOrder moves one at a time. Made from the
// front in one pass: once a move has put its child at its place, the order
// before that place changes only where a later move takes a child out of it,
// and a later move to the same place puts its child before that one, which
// then heads the rest.
std::vector<std::size_t> OrderAfterAscendingMoves(std::size_t count, const std::vector<TabMove>& moves) {
    constexpr std::size_t kOut = static_cast<std::size_t>(-1);
    std::vector<std::size_t> front;  // the order up to the last move's place; kOut where a child was taken out
    std::size_t inFront = 0;
    std::vector<std::size_t> indexInFront(count, kOut);
    std::vector<bool> takenOut(count, false);  // taken out by its move before it reached the front
    std::vector<std::size_t> pushedBack;  // heading the rest, the last pushed first
    std::size_t next = 0;  // the first child of the rest after the pushed back ones
    const auto takeIntoFront = [&](std::size_t child) {
        indexInFront[child] = front.size();
        front.push_back(child);
        ++inFront;
    };
    for (const TabMove& move : moves) {
        if (indexInFront[move.from] != kOut) {
            front[indexInFront[move.from]] = kOut;
            --inFront;
        } else {
            takenOut[move.from] = true;
        }
        if (move.to < inFront) {
            // The place of the move before: its child, last in the front, goes back.
            pushedBack.push_back(front.back());
            front.pop_back();
            --inFront;
        }
        while (inFront < move.to) {
            if (!pushedBack.empty()) {
                takeIntoFront(pushedBack.back());
                pushedBack.pop_back();
                continue;
            }
            while (takenOut[next]) ++next;
            takeIntoFront(next++);
        }
        takeIntoFront(move.from);
    }
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t child : front)
        if (child != kOut) order.push_back(child);
    order.insert(order.end(), pushedBack.rbegin(), pushedBack.rend());
    for (; next < count; ++next)
        if (!takenOut[next]) order.push_back(next);
    return order;
}

}  // namespace

void TWinControl::TakeWantedTabOrders() {
    // Taken from the lowest place up, as if each child moved to its place in
    // turn (PlaceInTabOrder): a negative place, the lowest, puts a child
    // last, and a place beyond the end too.
    std::vector<TWinControl*> wanting;
    for (TWinControl* child : FTabList.Items())
        if (child->FWantedTabOrder != kNoWantedPlace) wanting.push_back(child);
    if (wanting.empty()) return;
    std::stable_sort(wanting.begin(), wanting.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->FWantedTabOrder < b->FWantedTabOrder; });
    const auto lastOnes = std::partition_point(wanting.begin(), wanting.end(),
                                               [](const TWinControl* child) { return child->FWantedTabOrder < 0; });
    std::vector<TWinControl*> order;
    for (TWinControl* child : FTabList.Items())
        if (child->FWantedTabOrder >= 0 || child->FWantedTabOrder == kNoWantedPlace) order.push_back(child);
    order.insert(order.end(), wanting.begin(), lastOnes);
    FTabList.Reorder(order);

    std::vector<TabMove> moves;
    for (auto child = lastOnes; child != wanting.end(); ++child)
        moves.push_back({(*child)->FPlaceInTabList,
                         std::min(static_cast<std::size_t>((*child)->FWantedTabOrder), order.size() - 1)});
    std::vector<TWinControl*> moved;
    moved.reserve(order.size());
    for (std::size_t index : OrderAfterAscendingMoves(order.size(), moves)) moved.push_back(order[index]);
    FTabList.Reorder(std::move(moved));
    for (TWinControl* child : wanting) child->FWantedTabOrder = kNoWantedPlace;
}

}  // namespace vcl
