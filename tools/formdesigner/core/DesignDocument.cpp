#include "DesignDocument.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "ClipboardText.h"
#include "ComponentNames.h"
#include "FreeSpot.h"
#include "PropertyEditing.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/rtl/CharClasses.h"

namespace formdesigner {
namespace {
// A new form and a control whose class gives it no size of its own.
constexpr std::int32_t kNewFormWidth = 400;
constexpr std::int32_t kNewFormHeight = 300;
constexpr std::int32_t kPlacedWidth = 145;
constexpr std::int32_t kPlacedHeight = 22;
constexpr const char* kFormClass = "TForm";
constexpr const char* kUndoLabel = "<undo>";

// The class name gives the form's name as for any component, so a nameless new form becomes Form1.
std::unique_ptr<vcl::TForm> NewForm() {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->SetDesigning(true);
    form->Name = UniqueComponentName(*form, kFormClass);
    form->Width = kNewFormWidth;
    form->Height = kNewFormHeight;
    return form;
}
}  // namespace

// One component is named, as in "Delete Button1"; otherwise they are counted, as in "Delete 3
// controls".
std::string EditName(std::string_view verb, const std::vector<vcl::TComponent*>& components) {
    if (components.size() == 1) return std::string(verb) + " " + components.front()->Name();
    return std::string(verb) + " " + std::to_string(components.size()) + " controls";
}

DesignDocument::DesignDocument() : form_(NewForm()), text_(WriteText()) { selection_.Add(*form_); }

std::string DesignDocument::WriteText() const {
    ++textsWritten_;
    return hostshared::FormFileText(*form_);
}

const std::string& DesignDocument::Text() const {
    if (textStale_) {
        text_ = WriteText();
        textStale_ = false;
    }
    return text_;
}

DesignDocument::~DesignDocument() = default;

std::vector<std::string> DesignDocument::HandlersFitting(std::string_view event) const {
    return hostshared::HandlersFitting(*form_, event);
}

void DesignDocument::OfferMethods(vcl::TForm& form) const {
    // At design time a handler does nothing: the form's code runs only when
    // the form runs.
    hostshared::OfferTracingMethods(form);
}

// The callback holds a pointer to this document, so the reading must not be used after the
// document is gone.
hostshared::FormReading DesignDocument::DesignedReading() const {
    return {.designing = true, .offerMethods = [this](vcl::TForm& form) { OfferMethods(form); }};
}

void DesignDocument::AddObserver(DesignObserver& observer) { observers_.push_back(&observer); }

void DesignDocument::RemoveObserver(DesignObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

template <class Edit>
auto DesignDocument::Recorded(const DesignChange& change, Edit&& edit) {
    // The batch compares the form also when the edit raised: a setter may
    // have changed the form before it raised.
    ChangeBatch batch(*this);
    KeepStepStart();
    recorded_.Merge(change);
    try {
        return edit();
    } catch (...) {
        // Refused whole: the batch puts the form back as it was before it.
        batchRaised_ = true;
        throw;
    }
}

std::optional<std::string> DesignDocument::SettledRefusal(std::optional<std::string> refused) {
    if (batchDepth_ == 0 && refusal_) return std::exchange(refusal_, std::nullopt);
    return refused;
}

void DesignDocument::RaiseSettledRefusal() {
    if (batchDepth_ == 0 && refusal_) throw vcl::Exception(*std::exchange(refusal_, std::nullopt));
}

void DesignDocument::BeginBatch() {
    if (batchDepth_++ > 0) return;
    refusal_.reset();
    batchRaised_ = false;
    batchStart_ = Stamp();
    batchSelection_ = SelectedNames();
}

void DesignDocument::NameStep(std::string name) {
    // The first name in a batch stays. Placing at a free spot is thus still called a placing,
    // although a move follows within the same batch.
    if (stepName_.empty()) stepName_ = std::move(name);
}

// Names are kept instead of pointers because undo builds new components. The primary comes first
// and the form is left out, so a selected form gives an empty list, which SetSelection turns into
// the form again.
std::vector<std::string> DesignDocument::SelectedNames() const {
    std::vector<std::string> names;
    if (vcl::TComponent* primary = selection_.Primary(); primary && primary != form_.get())
        names.push_back(primary->Name());
    for (const vcl::TComponent* member : selection_.Members())
        if (member != form_.get() && member != selection_.Primary()) names.push_back(member->Name());
    return names;
}

// The primary control comes first, which Align relies on for its reference. Members that are no
// controls are dropped, and so is the form.
std::vector<vcl::TControl*> DesignDocument::SelectedControls() const {
    std::vector<vcl::TControl*> controls;
    auto add = [&](vcl::TComponent* member) {
        if (auto* control = dynamic_cast<vcl::TControl*>(member); control && member != form_.get())
            controls.push_back(control);
    };
    add(selection_.Primary());
    for (vcl::TComponent* member : selection_.Members())
        if (member != selection_.Primary()) add(member);
    return controls;
}

std::vector<vcl::TComponent*> DesignDocument::SelectedComponents() const {
    std::vector<vcl::TComponent*> components;
    if (vcl::TComponent* primary = selection_.Primary(); primary && primary != form_.get()) components.push_back(primary);
    for (vcl::TComponent* member : selection_.Members())
        if (member != form_.get() && member != selection_.Primary()) components.push_back(member);
    return components;
}

void DesignDocument::EndBatch() {
    // Settled while the batch still runs: putting the form back is a change
    // of its own that must not end the batch.
    if (batchDepth_ == 1) {
        // Runs in ChangeBatch's destructor, maybe while an edit's exception
        // unwinds: nothing may leave it.
        try {
            Settle();
        } catch (const std::exception& error) {
            refusal_ = error.what();
            stepStart_.reset();
        }
        CloseStep();
    }
    if (--batchDepth_ > 0) return;
    stepName_.clear();
    if (!(Stamp() == batchStart_)) pending_.Add(DesignAspect::FileState);
    if (pending_.Empty()) return;
    const DesignChange change = std::exchange(pending_, DesignChange{});
    for (DesignObserver* observer : std::vector<DesignObserver*>(observers_)) observer->DesignChanged(change);
}

void DesignDocument::Notify(const DesignChange& change) { pending_.Merge(change); }

void DesignDocument::CloseStep() {
    // stepStart_ is set only by an edit that changed the text, so a batch without such an edit
    // leaves no undo step.
    if (stepStart_) history_.Record(*std::exchange(stepStart_, std::nullopt), std::exchange(stepName_, {}));
}

void DesignDocument::KeepStepStart() {
    if (stepStart_) return;
    // The controls moved so far go back for as long as the text takes.
    for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) AssignBounds(*move->component, move->before);
    stepStart_ = Snapshot{std::string(Text()), revision_, batchSelection_};
    for (const Move& move : moves_) {
        AssignBounds(*move.component, move.after);
        recorded_.AddBounds(*move.component);
    }
    if (!moves_.empty()) textStale_ = true;
    moves_.clear();
    moveIndex_.clear();
}

void DesignDocument::MoveComponent(vcl::TComponent& component, const Bounds& bounds) {
    if (stepStart_) {
        Recorded(DesignChange::OfProperties(component), [&] { AssignBounds(component, bounds); });
        return;
    }
    const Bounds before = BoundsOf(component);
    // Noted also when a setter raised: the component may have moved before.
    auto note = [&] {
        const Bounds after = BoundsOf(component);
        if (after == before) return;
        textStale_ = true;
        auto [index, added] = moveIndex_.try_emplace(&component, moves_.size());
        if (added) moves_.push_back({&component, before, after});
        else moves_[index->second].after = after;
    };
    try {
        AssignBounds(component, bounds);
    } catch (...) {
        note();
        throw;
    }
    note();
}

void DesignDocument::SettleMoves() {
    std::vector<PlacedControl> placed;
    DesignChange moved;
    for (const Move& move : moves_) {
        if (move.after == move.before) continue;
        placed.push_back({move.component->Name(), move.before});
        moved.AddBounds(*move.component);
    }
    moves_.clear();
    moveIndex_.clear();
    if (placed.empty()) return;
    stepStart_ = Snapshot{{}, revision_, batchSelection_, std::move(placed)};
    revision_ = ++lastRevision_;
    Notify(moved);
}

void DesignDocument::Settle() {
    if (!stepStart_) return SettleMoves();
    std::string after;
    try {
        after = WriteText();
    } catch (const vcl::Exception& error) {
        // The edits made a form that cannot be stored: refused whole.
        refusal_ = error.Message();
        return PutBackStepStart();
    }
    // An edit that raised is refused whole, also when it changed the form
    // before it raised.
    if (batchRaised_ && after != stepStart_->text) return PutBackStepStart();
    text_ = std::move(after);
    textStale_ = false;
    if (text_ == stepStart_->text) {
        stepStart_.reset();
        recorded_ = DesignChange{};
        return;
    }
    revision_ = ++lastRevision_;
    Notify(std::exchange(recorded_, DesignChange{}));
}

void DesignDocument::PutBackStepStart() {
    // The views hear of a form replaced.
    const Snapshot before = *std::exchange(stepStart_, std::nullopt);
    recorded_ = DesignChange{};
    Restore(before);
}

// The form is never selected along with controls: it is filtered out here, and a list left empty
// selects the form alone.
void DesignDocument::Select(const std::vector<vcl::TComponent*>& components) {
    std::vector<vcl::TComponent*> controls;
    for (vcl::TComponent* component : components)
        if (component != form_.get()) controls.push_back(component);
    SetSelection(Selection(controls));
}

void DesignDocument::SetSelection(Selection selection) {
    ChangeBatch batch(*this);
    if (selection.Empty()) selection.Add(*form_);
    // Selecting the same again tells the views nothing.
    if (selection == selection_) return;
    selection_ = std::move(selection);
    Notify({DesignAspect::Selection});
}

void DesignDocument::Replace(std::unique_ptr<vcl::TForm> form, const std::vector<std::string>& selectedNames) {
    // Whoever holds the old form's components lets go of them now.
    for (DesignObserver* observer : std::vector<DesignObserver*>(observers_)) observer->FormReleasing();
    selection_ = Selection();
    form_ = std::move(form);
    OfferMethods(*form_);
    // Written when first asked for: opening a form needs no text of it.
    textStale_ = true;
    std::vector<vcl::TComponent*> found;
    for (const std::string& name : selectedNames) found.push_back(form_->FindComponent(name));
    SetSelection(Selection(found));
    Notify({DesignAspect::Form, DesignAspect::Components, DesignAspect::Properties});
}

void DesignDocument::StartFile(const std::string& path) {
    path_ = path;
    // Both revisions get the same fresh number, which marks the document as unchanged since its
    // file.
    revision_ = savedRevision_ = ++lastRevision_;
    // An unfinished step belongs to the form just replaced, so it is dropped with the history and
    // not recorded when the batch ends.
    stepStart_.reset();
    history_.Clear();
}

void DesignDocument::New() {
    ChangeBatch batch(*this);
    Replace(NewForm(), {});
    StartFile("");
}

void DesignDocument::Open(const std::string& path) {
    // Reading comes before anything is replaced: if it raises, the current form, path and history
    // stay as they were.
    std::unique_ptr<vcl::TForm> form = hostshared::ReadFormFile(path, DesignedReading());
    ChangeBatch batch(*this);
    Replace(std::move(form), {});
    StartFile(path);
}

// Leaves the document as it is and hands back the form with what was dropped, so a caller can look
// at the losses before passing the result to Open.
DesignDocument::ReadForm DesignDocument::ReadLeavingOut(const std::string& path) const {
    ReadForm read{path, nullptr, {}};
    hostshared::FormReading reading = DesignedReading();
    // The reading fills this list through the pointer, so it must be set before the file is read.
    reading.dropped = &read.dropped;
    read.form = hostshared::ReadFormFile(path, reading);
    return read;
}

void DesignDocument::Open(ReadForm read) {
    ChangeBatch batch(*this);
    Replace(std::move(read.form), {});
    // Must run before the revision is raised below, since it makes both revisions equal and would
    // wipe out the mark of an unsaved change.
    StartFile(read.path);
    // The file holds what the form no longer does.
    if (!read.dropped.empty()) revision_ = ++lastRevision_;
}

void DesignDocument::Recover(const std::string& text, const std::string& path) {
    std::unique_ptr<vcl::TForm> form = hostshared::FormFromText(text, path.empty() ? "the recovery copy" : path,
                                                                 DesignedReading());
    ChangeBatch batch(*this);
    Replace(std::move(form), {});
    StartFile(path);
    revision_ = ++lastRevision_;
}

void DesignDocument::SaveAs(const std::string& path) {
    ChangeBatch batch(*this);
    vcl::WriteFileReplacing(path, Text());
    path_ = path;
    savedRevision_ = revision_;
}

void DesignDocument::Restore(const Snapshot& snapshot) {
    if (snapshot.Moves()) {
        PutBack(snapshot);
    } else {
        // The text was written by this form's writer, so it reads back.
        Replace(hostshared::FormFromText(snapshot.text, kUndoLabel, DesignedReading()), snapshot.selected);
        text_ = snapshot.text;
        textStale_ = false;
    }
    revision_ = snapshot.revision;
}

void DesignDocument::PutBack(const Snapshot& snapshot) {
    DesignChange moved;
    for (const PlacedControl& placed : snapshot.placed) {
        vcl::TComponent* component = form_->FindComponent(placed.name);
        if (!component) continue;
        AssignBounds(*component, placed.bounds);
        moved.AddBounds(*component);
    }
    textStale_ = true;
    Notify(moved);
    std::vector<vcl::TComponent*> selected;
    for (const std::string& name : snapshot.selected) selected.push_back(form_->FindComponent(name));
    SetSelection(Selection(selected));
}

Snapshot DesignDocument::CurrentState(const Snapshot& restoring) const {
    Snapshot current{{}, revision_, SelectedNames()};
    if (!restoring.Moves()) {
        current.text = Text();
        return current;
    }
    for (const PlacedControl& placed : restoring.placed)
        if (const vcl::TComponent* component = form_->FindComponent(placed.name))
            current.placed.push_back({placed.name, BoundsOf(*component)});
    return current;
}

void DesignDocument::TakeStep(std::optional<Snapshot> (SnapshotHistory::*direction)(const SnapshotHistory::CurrentState&)) {
    ChangeBatch batch(*this);
    // The edits of a batch still running are a step of their own first.
    Settle();
    CloseStep();
    auto current = [this](const Snapshot& restoring) { return CurrentState(restoring); };
    if (auto restored = (history_.*direction)(current)) Restore(*restored);
}

void DesignDocument::Undo() { TakeStep(&SnapshotHistory::Undo); }

void DesignDocument::Redo() { TakeStep(&SnapshotHistory::Redo); }

void DesignDocument::ForgetHistory() {
    ChangeBatch batch(*this);
    Settle();
    stepStart_.reset();
    history_.Clear();
}

vcl::TComponent& DesignDocument::Place(const std::string& className, std::int32_t left, std::int32_t top,
                                       vcl::TWinControl* parent) {
    vcl::TWinControl& holder = parent ? *parent : *form_;
    vcl::TComponent* placed = nullptr;
    {
        ChangeBatch batch(*this);
        placed = PlaceInBatch(className, left, top, holder);
    }
    RaiseSettledRefusal();
    return *placed;
}

vcl::TComponent* DesignDocument::PlaceInBatch(const std::string& className, std::int32_t left, std::int32_t top,
                                              vcl::TWinControl& holder) {
    return Recorded({DesignAspect::Components}, [&]() -> vcl::TComponent* {
        vcl::TComponent* component = vcl::CreateComponent(className, form_.get());
        component->Name = UniqueComponentName(*form_, className);
        NameStep("Place " + component->Name());
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
            control->SetParent(&holder);
            Bounds bounds{left, top, control->Width(), control->Height()};
            if (bounds.width == 0) bounds.width = kPlacedWidth;
            if (bounds.height == 0) bounds.height = kPlacedHeight;
            AssignBounds(*control, KeptInside(bounds, holder.Width(), holder.Height()));
            // An empty caption leaves a label invisible and a button blank:
            // the name shows until the user types the words.
            if (control->FindProperty("Caption") && control->GetText().empty()) control->SetText(component->Name());
        } else {
            const Bounds icon{left, top, kIconExtent, kIconExtent};
            AssignBounds(*component, KeptInside(icon, form_->Width(), form_->Height()));
        }
        return component;
    });
}

vcl::TComponent& DesignDocument::PlaceAtFreeSpot(const std::string& className) {
    vcl::TComponent* placed = nullptr;
    {
        ChangeBatch batch(*this);
        placed = &PlaceAtFreeSpotInBatch(className);
    }
    RaiseSettledRefusal();
    return *placed;
}

namespace {
// The room the controls in a container take, leaving out `except`.
std::vector<Bounds> RoomTakenIn(const vcl::TWinControl& holder, const vcl::TControl& except) {
    std::vector<Bounds> taken;
    for (const vcl::TControl* control : holder.Controls())
        if (control != &except) taken.push_back(BoundsOf(*control));
    return taken;
}
}  // namespace

vcl::TWinControl& DesignDocument::HolderForPlacing() const {
    // A selected group box or panel is where the user wants the next control.
    if (auto* control = dynamic_cast<vcl::TControl*>(selection_.Primary()); control && HoldsControls(*control))
        if (auto* holder = dynamic_cast<vcl::TWinControl*>(control)) return *holder;
    return *form_;
}

vcl::TComponent& DesignDocument::PlaceAtFreeSpotInBatch(const std::string& className) {
    vcl::TWinControl& holder = HolderForPlacing();
    vcl::TComponent& placed = Place(className, 0, 0, &holder);
    const Bounds size = BoundsOf(placed);
    auto* control = dynamic_cast<vcl::TControl*>(&placed);
    if (control && &holder != form_.get()) {
        SetBounds(placed, FreeSpot(holder.Width(), holder.Height(), size.width, size.height, RoomTakenIn(holder, *control)));
    } else {
        SetBounds(placed, FreeSpot(form_->Width(), form_->Height(), size.width, size.height, RoomTaken(*form_, {&placed})));
    }
    Select(&placed);
    return placed;
}

void DesignDocument::SetTabOrder(const std::vector<vcl::TWinControl*>& inOrder) {
    ChangeBatch batch(*this, "Set Tab Order");
    // Places count from 0 in the order given, and the shared batch makes all of them one undo
    // step.
    for (std::size_t place = 0; place < inOrder.size(); ++place)
        Recorded(DesignChange::OfProperties(*inOrder[place]),
                 [&] { inOrder[place]->TabOrder = static_cast<std::int32_t>(place); });
}

void DesignDocument::SetBounds(vcl::TComponent& component, const Bounds& bounds) {
    const Bounds before = BoundsOf(component);
    const bool resized = !ShownAsIcon(component) && (before.width != bounds.width || before.height != bounds.height);
    ChangeBatch batch(*this, EditName(resized ? "Resize" : "Move", {&component}));
    MoveComponent(component, bounds);
}

void DesignDocument::MoveInto(vcl::TControl& control, vcl::TWinControl& parent, const Bounds& bounds) {
    if (&parent == &control || SitsIn(parent, control)) return;
    if (control.GetParent() == &parent) return SetBounds(control, bounds);
    {
        ChangeBatch batch(*this, EditName("Move", {&control}));
        DesignChange change{DesignAspect::Components};
        change.AddProperties(control);
        Recorded(change, [&] {
            control.SetParent(&parent);
            AssignBounds(control, bounds);
        });
    }
    RaiseSettledRefusal();
}

void DesignDocument::Delete(vcl::TComponent& component) { Delete(std::vector<vcl::TComponent*>{&component}); }

void DesignDocument::Delete(const std::vector<vcl::TComponent*>& components) {
    // The controls inside a container that goes go with it.
    std::vector<vcl::TComponent*> going = Outermost(components);
    std::erase(going, form_.get());
    if (going.empty()) return;
    ChangeBatch batch(*this, EditName("Delete", going));
    const std::unordered_set<const vcl::TComponent*> gone(going.begin(), going.end());
    Selection rest = selection_;
    for (vcl::TComponent* member : selection_.Members())
        if (gone.contains(member) || SitsInAny(*member, gone)) rest.Remove(*member);
    SetSelection(std::move(rest));
    Recorded({DesignAspect::Components}, [&] {
        for (vcl::TComponent* component : going) delete component;
    });
}

void DesignDocument::Align(Alignment alignment) {
    const std::vector<vcl::TControl*> controls = SelectedControls();
    if (controls.size() < 2) return;
    ChangeBatch batch(*this, AlignmentName(alignment));
    // The selected controls may have different parents, so they are compared in form coordinates.
    const Bounds reference = BoundsOnForm(*controls.front());
    for (std::size_t i = 1; i < controls.size(); ++i) {
        vcl::TControl& control = *controls[i];
        const Bounds onForm = BoundsOnForm(control);
        Bounds aligned = Aligned(onForm, reference, alignment);
        // Turns the result back into the parent's coordinates. A control at 20 in a panel at 100
        // sits at 120 on the form; aligned to a primary at 40 it gets 40 + (20 - 120) = -60, which
        // is 40 on the form.
        aligned.left += control.Left() - onForm.left;
        aligned.top += control.Top() - onForm.top;
        SetBounds(control, aligned);
    }
}

void DesignDocument::Restack(vcl::TControl& control, bool toFront) {
    vcl::TWinControl* parent = control.GetParent();
    if (!parent) return;
    // The last in the list is the front: bringing A of A, B, C to the front gives B, C, A. If the
    // order is already right, no step is made.
    std::vector<vcl::TControl*> order = parent->Controls();
    std::erase(order, &control);
    order.insert(toFront ? order.end() : order.begin(), &control);
    if (order == parent->Controls()) return;
    // Copied before the controls leave their parent, because the numbers are given out again from
    // this list afterwards.
    const std::vector<vcl::TWinControl*> tabOrder = parent->TabList();
    ChangeBatch batch(*this, EditName(toFront ? "Bring to Front" : "Send to Back", {&control}));
    Recorded({DesignAspect::Components}, [&] {
        // A control set into its parent comes last: each in turn, in the
        // new order, and the tab order as it was.
        for (vcl::TControl* child : order) {
            child->SetParent(nullptr);
            child->SetParent(parent);
        }
        for (std::size_t place = 0; place < tabOrder.size(); ++place)
            tabOrder[place]->SetTabOrder(static_cast<std::int32_t>(place));
    });
}

void DesignDocument::BringToFront(vcl::TControl& control) { Restack(control, true); }

void DesignDocument::SendToBack(vcl::TControl& control) { Restack(control, false); }

std::string DesignDocument::SelectionText() const { return ComponentsText(SelectedComponents()); }

// A selected container takes the paste inside it, any other control gets it beside itself in its
// own parent, and the form is the choice when neither applies.
vcl::TWinControl& DesignDocument::PasteTarget() const {
    auto* primary = dynamic_cast<vcl::TControl*>(&Primary());
    if (!primary || primary == form_.get()) return *form_;
    if (HoldsControls(*primary)) return *dynamic_cast<vcl::TWinControl*>(primary);
    return primary->GetParent() ? *primary->GetParent() : *form_;
}

std::vector<vcl::TComponent*> DesignDocument::Paste(const std::string& text, vcl::TWinControl& parent,
                                                    bool leavingOut) {
    std::vector<vcl::TComponent*> pasted;
    {
        ChangeBatch batch(*this, "Paste");
        OfferMethods(*form_);
        vcl::TForm* form = form_.get();
        pasted = Recorded({DesignAspect::Components}, [&] {
            return PasteComponents(*form, parent, text,
                                   [form](const std::string& name) { return form->FindMethod(name); }, leavingOut);
        });
        Select(pasted);
    }
    RaiseSettledRefusal();
    return pasted;
}

std::vector<hostshared::DroppedProperty> DesignDocument::PasteLeavesOut(const std::string& text) const {
    return ClipboardLeavesOut(text, *form_);
}

std::string DesignDocument::Cut() {
    std::string text = SelectionText();
    if (text.empty()) return text;
    ChangeBatch batch(*this, "Cut");
    Delete(SelectedComponents());
    return text;
}

void DesignDocument::Duplicate() {
    const std::string text = SelectionText();
    if (text.empty()) return;
    auto* primary = dynamic_cast<vcl::TControl*>(&Primary());
    vcl::TWinControl& parent = primary && primary->GetParent() ? *primary->GetParent() : *form_;
    {
        ChangeBatch batch(*this, "Duplicate");
        Paste(text, parent);
    }
    RaiseSettledRefusal();
}

std::optional<std::string> DesignDocument::SetProperty(vcl::TComponent& component, const vcl::PropertyInfo& property,
                                                       const vcl::PropertyValue& value) {
    DesignChange change = DesignChange::OfProperties(component);
    if (property.Name() == kNameProperty) {
        const auto* name = std::get_if<vcl::String>(&value);
        if (!name) return "a component's name is a text";
        if (std::string refusal = NameRefusal(component, *name); !refusal.empty()) return refusal;
        change.Add(DesignAspect::Names);
    }
    if (property.Kind() == vcl::PropertyKind::Event) change.Add(DesignAspect::Names);
    std::optional<std::string> refused;
    {
        ChangeBatch batch(*this, "Set " + component.Name() + "." + std::string(property.Name()));
        refused = Recorded(change, [&] { return ApplyPropertyValue(component, property, value); });
    }
    return SettledRefusal(std::move(refused));
}

std::optional<std::string> DesignDocument::SetEvent(vcl::TComponent& component, const vcl::PropertyInfo& event,
                                                    const std::string& methodName) {
    return SetSharedEvent({&component}, event.Name(), methodName);
}

template <class Write>
std::optional<std::string> DesignDocument::WriteEach(const std::vector<vcl::TComponent*>& components,
                                                     std::string_view name, Write&& write) {
    std::optional<std::string> refused;
    {
        ChangeBatch batch(*this);
        for (vcl::TComponent* component : components) {
            const vcl::PropertyInfo* property = component->FindProperty(name);
            if (!property) continue;
            std::optional<std::string> own = write(*component, *property);
            if (!refused) refused = std::move(own);
        }
    }
    return SettledRefusal(std::move(refused));
}

std::optional<std::string> DesignDocument::SetShared(const std::vector<vcl::TComponent*>& components,
                                                     std::string_view name, const vcl::PropertyValue& value) {
    return WriteEach(components, name, [&](vcl::TComponent& component, const vcl::PropertyInfo& property) {
        return SetProperty(component, property, value);
    });
}

std::optional<std::string> DesignDocument::SetSharedEvent(const std::vector<vcl::TComponent*>& components,
                                                          std::string_view event, const std::string& methodName) {
    vcl::TNotifyEvent handler;
    if (!methodName.empty()) {
        // The writer's rule: NaN and Inf would read back as reals.
        if (!vcl::forms::IsIdentifierValue(methodName)) return "'" + methodName + "' is not a valid method name";
        OfferMethods(*form_);
        if (auto offered = form_->FindMethod(methodName)) {
            // The form offers only tracing methods, each for its own event.
            if (methodName != hostshared::TraceMethodName(event))
                return methodName + " does not fit the event " + std::string(event);
            handler = *offered;
        } else {
            handler = hostshared::OwnHandler(*form_, event, methodName);
        }
    }
    return SetShared(components, event, handler);
}

std::optional<std::string> DesignDocument::ResetToDefault(const std::vector<vcl::TComponent*>& components,
                                                          std::string_view name) {
    return WriteEach(components, name,
                     [&](vcl::TComponent& component, const vcl::PropertyInfo& property) -> std::optional<std::string> {
                         std::optional<vcl::PropertyValue> declared = property.DefaultValue();
                         // A property without a declared default keeps its value, and this does
                         // not count as a refusal.
                         if (!declared) return std::nullopt;
                         return SetProperty(component, property, *declared);
                     });
}

}  // namespace formdesigner
