#include "vcl/controls/WinControl.h"

#include <algorithm>

#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
constexpr std::int32_t kNoWantedPlace = -1;
}  // namespace

TWinControl::~TWinControl() {
    // A child whose operation is still running goes later; it must not find
    // this parent then.
    std::vector<TControl*> children = FControls;
    for (TControl* child : children) child->FParent = nullptr;
    FControls.clear();
    FTabList.clear();
    // Newest first, as owners destroy theirs, so that each leaves its owner's
    // list from its end.
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Release();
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
    const auto& list = parent->FTabList;
    return static_cast<std::int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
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
    std::int32_t written = 0;
    for (TControl* sibling : parent->FControls) {
        if (sibling == this) break;
        if (dynamic_cast<TWinControl*>(sibling)) ++written;
    }
    return GetTabOrder() != written;
}

std::vector<TComponent*> TWinControl::StoredChildren() const {
    std::vector<TComponent*> children = Inherited::StoredChildren();
    children.insert(children.end(), FControls.begin(), FControls.end());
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
    FControls.push_back(&control);
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed) return;
    FTabList.push_back(windowed);
    if (windowed->FWantedTabOrder != kNoWantedPlace && !windowed->ComponentState().Contains(csLoading))
        TakeWantedTabOrders();
}

namespace {
// Controls mostly go newest first, so the search starts there.
template <class T>
void EraseFromEnd(std::vector<T*>& list, const TControl* control) {
    auto found = std::find(list.rbegin(), list.rend(), control);
    if (found != list.rend()) list.erase(std::next(found).base());
}
}  // namespace

void TWinControl::RemoveControl(TControl& control) {
    EraseFromEnd(FControls, &control);
    EraseFromEnd(FTabList, &control);
}

void TWinControl::PlaceInTabOrder(TWinControl& child, std::int32_t place) {
    std::erase(FTabList, &child);
    auto last = static_cast<std::int32_t>(FTabList.size());
    FTabList.insert(FTabList.begin() + (place < 0 || place > last ? last : place), &child);
}

void TWinControl::TakeWantedTabOrders() {
    // Taken from the lowest place up, each child's place is final once it
    // is taken, whatever order the children were read in.
    std::vector<TWinControl*> wanting;
    for (TWinControl* child : FTabList)
        if (child->FWantedTabOrder != kNoWantedPlace) wanting.push_back(child);
    std::stable_sort(wanting.begin(), wanting.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->FWantedTabOrder < b->FWantedTabOrder; });
    for (TWinControl* child : wanting) {
        PlaceInTabOrder(*child, child->FWantedTabOrder);
        child->FWantedTabOrder = kNoWantedPlace;
    }
}

}  // namespace vcl
