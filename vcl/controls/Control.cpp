#include "vcl/controls/Control.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "vcl/classes/FormText.h"
#include "vcl/controls/PlatformObserver.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/WinControl.h"

namespace vcl {
namespace {
// Everything runs on the user-interface thread.
std::uint64_t NextTextStamp() {
    static std::uint64_t written = 0;
    return ++written;
}

// The levels of the control and of what sits in it: 1 for a control that
// holds none. Walked without recursion, since the walk must not cost a frame
// per level of a chain that is about to be refused.
int LevelsFrom(const TControl& control) {
    int deepest = 1;
    std::vector<std::pair<const TControl*, int>> open{{&control, 1}};
    while (!open.empty()) {
        auto [next, level] = open.back();
        open.pop_back();
        deepest = std::max(deepest, level);
        if (const auto* windowed = dynamic_cast<const TWinControl*>(next))
            for (const TControl* child : windowed->Controls()) open.emplace_back(child, level + 1);
    }
    return deepest;
}
}  // namespace

TControl::~TControl() {
    NotifyOf(NoticeKind::Leaving, this);
    if (FParent) FParent->RemoveControl(*this);
    // Once it is no more than a component, the form cannot ask it whether it
    // was referred to.
    if (Referenced())
        if (TForm* form = OwningForm(*this)) form->ClearReferencesTo(*this);
}

void TControl::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    FEnabled = true;
    FVisible = true;
    FColor = clWindow;
    NotifyOf(NoticeKind::Created, this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent) CheckFitsIn(*parent);
    if (FParent) FParent->RemoveControl(*this);
    FParent = parent;
    if (FParent) FParent->InsertControl(*this);
    // Its place is its parent's: a window moves it there.
    NotifyChanged(*this, Aspect::Parent);
}

void TControl::CheckFitsIn(const TWinControl& parent) const {
    if (dynamic_cast<const TForm*>(this))
        throw EInvalidOperation("The form " + Name() + " cannot sit inside another control");
    // The same limit as a form file's, which counts the form as a level.
    int levelsAbove = 0;
    for (const TWinControl* above = &parent; above; above = above->GetParent()) {
        if (above == this) throw EInvalidOperation("A control cannot be its own parent");
        ++levelsAbove;
    }
    if (levelsAbove + LevelsFrom(*this) > forms::kMaxFormDepth)
        throw EInvalidOperation("Controls nested deeper than " + std::to_string(forms::kMaxFormDepth) + " levels");
}

TComponent& TControl::ChildOwner(TComponent& /*root*/) {
    throw EInvalidOperation(Name() + " is a " + ClassName() + ", which holds no other objects");
}

// Recurses up the parents: one hidden ancestor hides the control, and a control without a parent
// answers for itself alone.
bool TControl::Showing() const { return FVisible && (!FParent || FParent->Showing()); }

bool TControl::EnabledWithParents() const { return GetEnabled() && (!FParent || FParent->EnabledWithParents()); }

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
    // A component that is not a TWinControl, or null, leaves the present parent in place.
    if (auto* windowed = dynamic_cast<TWinControl*>(parent)) SetParent(windowed);
}

void TControl::ReferenceRemoved(TComponent*) {}


int TControl::GetTextLen() const { return static_cast<int>(FText.size()); }

int TControl::GetTextBuf(char* buffer, int bufferSize) const {
    if (!buffer || bufferSize <= 0) return 0;
    // One byte is kept for the terminator, which the result does not count: "hello" into a buffer
    // of 4 gives "hel" and returns 3.
    std::size_t count = std::min(FText.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, FText.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

void TControl::SetTextBuf(const char* text) {
    FText = text ? text : "";
    TextBufferChanged();
}

void TControl::SetTextBuf(String&& text) {
    // Cuts at the first null character, so this overload stores what the pointer overload would.
    if (const std::size_t end = text.find('\0'); end != String::npos) text.resize(end);
    FText = std::move(text);
    TextBufferChanged();
}

void TControl::TextBufferChanged() {
    FTextStamp = NextTextStamp();
    TextBufferWritten();
    NotifyChanged(*this, Aspect::Text, &FText);
}

String& TControl::TextBuffer() {
    // The stamp is taken before the caller writes through the reference; neither the hook nor the
    // observer is called from here.
    FTextStamp = NextTextStamp();
    return FText;
}

bool TControl::GetEnabled() const { return FEnabled; }

void TControl::ReleaseDeferred() {
    // Told while it still is in its form, whose window listens.
    NotifyOf(NoticeKind::Leaving, this);
    Inherited::ReleaseDeferred();
    SetParent(nullptr);
}

void TControl::SetEnabled(bool value) {
    FEnabled = value;
    NotifyChanged(*this, Aspect::Enabled);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    NotifyChanged(*this, Aspect::Visible);
}

void TControl::SetLeft(std::int32_t value) { SetBound(FLeft, value); }
void TControl::SetTop(std::int32_t value) { SetBound(FTop, value); }
void TControl::SetWidth(std::int32_t value) { SetBound(FWidth, value); }
void TControl::SetHeight(std::int32_t value) { SetBound(FHeight, value); }

void TControl::SetBound(std::int32_t& bound, std::int32_t value) {
    if (value == bound) return;
    bound = value;
    NotifyChanged(*this, Aspect::Bounds);
}

void TControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    NotifyChanged(*this, Aspect::Color, value);
}

String TControl::GetText() const { return FText; }

void TControl::SetText(const String& value) {
    if (TextView() != value) SetTextBuf(value.c_str());
}

}  // namespace vcl
