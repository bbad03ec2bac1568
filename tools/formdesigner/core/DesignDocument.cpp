#include "DesignDocument.h"

#include <algorithm>
#include <utility>

#include "ComponentNames.h"
#include "FreeSpot.h"
#include "PropertyEditing.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"

namespace formdesigner {
namespace {
// A new form and a control whose class gives it no size of its own.
constexpr std::int32_t kNewFormWidth = 400;
constexpr std::int32_t kNewFormHeight = 300;
constexpr std::int32_t kPlacedWidth = 145;
constexpr std::int32_t kPlacedHeight = 22;
constexpr const char* kFormClass = "TForm";
constexpr const char* kUndoLabel = "<undo>";

std::unique_ptr<vcl::TForm> NewForm() {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->SetDesigning(true);
    form->Name = UniqueComponentName(*form, kFormClass);
    form->Width = kNewFormWidth;
    form->Height = kNewFormHeight;
    return form;
}
}  // namespace

Bounds BoundsOf(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

DesignDocument::DesignDocument() : form_(NewForm()), text_(hostshared::FormFileText(*form_)) {
    selection_.Add(*form_);
}

DesignDocument::~DesignDocument() = default;

std::vector<std::string> DesignDocument::MethodNames() const { return hostshared::TraceMethodNames(); }

void DesignDocument::OfferMethods(vcl::TForm& form) const {
    // At design time a handler does nothing: the form's code runs only when
    // the form runs.
    hostshared::OfferTracingMethods(form);
}

hostshared::FormReading DesignDocument::DesignedReading() const {
    return {.designing = true, .offerMethods = [this](vcl::TForm& form) { OfferMethods(form); }};
}

void DesignDocument::AddObserver(DesignObserver& observer) { observers_.push_back(&observer); }

void DesignDocument::RemoveObserver(DesignObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void DesignDocument::BeginBatch() {
    if (batchDepth_++ == 0) batchStart_ = Stamp();
}

void DesignDocument::EndBatch() {
    if (--batchDepth_ > 0) return;
    CloseStep();
    if (!(Stamp() == batchStart_)) pending_.Add(DesignAspect::FileState);
    if (pending_.Empty()) return;
    const DesignChange change = std::exchange(pending_, DesignChange{});
    for (DesignObserver* observer : std::vector<DesignObserver*>(observers_)) observer->DesignChanged(change);
}

void DesignDocument::Notify(const DesignChange& change) { pending_.Merge(change); }

void DesignDocument::CloseStep() {
    if (stepStart_) history_.Record(*std::exchange(stepStart_, std::nullopt));
}

void DesignDocument::Select(const std::vector<vcl::TComponent*>& components) {
    std::vector<vcl::TComponent*> controls;
    for (vcl::TComponent* component : components)
        if (component != form_.get()) controls.push_back(component);
    SetSelection(Selection(controls));
}

void DesignDocument::SetSelection(Selection selection) {
    ChangeBatch batch(*this);
    if (selection.Empty()) selection.Add(*form_);
    if (selection == selection_) return;
    selection_ = std::move(selection);
    Notify({DesignAspect::Selection});
}

void DesignDocument::Replace(std::unique_ptr<vcl::TForm> form, bool keepSelection) {
    std::vector<std::string> selectedNames;
    if (keepSelection)
        for (const vcl::TComponent* member : selection_.Members())
            if (member != form_.get()) selectedNames.push_back(member->Name());
    // Whoever holds the old form's components lets go of them now.
    for (DesignObserver* observer : std::vector<DesignObserver*>(observers_)) observer->FormReleasing();
    selection_ = Selection();
    form_ = std::move(form);
    OfferMethods(*form_);
    text_ = hostshared::FormFileText(*form_);
    std::vector<vcl::TComponent*> found;
    for (const std::string& name : selectedNames) found.push_back(form_->FindComponent(name));
    SetSelection(Selection(found));
    Notify({DesignAspect::Form, DesignAspect::Components, DesignAspect::Properties});
}

void DesignDocument::StartFile(const std::string& path) {
    path_ = path;
    revision_ = savedRevision_ = ++lastRevision_;
    stepStart_.reset();
    history_.Clear();
}

void DesignDocument::New() {
    ChangeBatch batch(*this);
    Replace(NewForm(), false);
    StartFile("");
}

void DesignDocument::Open(const std::string& path) {
    std::unique_ptr<vcl::TForm> form = hostshared::ReadFormFile(path, DesignedReading());
    ChangeBatch batch(*this);
    Replace(std::move(form), false);
    StartFile(path);
}

DesignDocument::ReadForm DesignDocument::ReadLeavingOut(const std::string& path) const {
    ReadForm read{path, nullptr, {}};
    hostshared::FormReading reading = DesignedReading();
    reading.dropped = &read.dropped;
    read.form = hostshared::ReadFormFile(path, reading);
    return read;
}

void DesignDocument::Open(ReadForm read) {
    ChangeBatch batch(*this);
    Replace(std::move(read.form), false);
    StartFile(read.path);
    // The file holds what the form no longer does.
    if (!read.dropped.empty()) revision_ = ++lastRevision_;
}

void DesignDocument::SaveAs(const std::string& path) {
    ChangeBatch batch(*this);
    vcl::WriteFileReplacing(path, text_);
    path_ = path;
    savedRevision_ = revision_;
}

void DesignDocument::Restore(const Snapshot& snapshot) {
    // The text was written by this form's writer, so it reads back.
    Replace(hostshared::FormFromText(snapshot.text, kUndoLabel, DesignedReading()), true);
    revision_ = snapshot.revision;
}

void DesignDocument::Undo() {
    ChangeBatch batch(*this);
    CloseStep();
    if (auto restored = history_.Undo({text_, revision_})) Restore(*restored);
}

void DesignDocument::Redo() {
    ChangeBatch batch(*this);
    CloseStep();
    if (auto restored = history_.Redo({text_, revision_})) Restore(*restored);
}

void DesignDocument::ForgetHistory() {
    ChangeBatch batch(*this);
    stepStart_.reset();
    history_.Clear();
}

template <class Edit>
auto DesignDocument::Recorded(DesignChange change, Edit&& edit) {
    // Noted also when the edit raised: a setter may have changed the form
    // before it raised.
    struct RecordAfter {
        DesignDocument& document;
        DesignChange& change;
        ~RecordAfter() {
            std::string after = hostshared::FormFileText(*document.form_);
            if (after == document.text_) return;
            // The state before the batch's first edit is the step's.
            if (!document.stepStart_) document.stepStart_ = Snapshot{document.text_, document.revision_};
            document.text_ = std::move(after);
            document.revision_ = ++document.lastRevision_;
            document.Notify(change);
        }
    };
    ChangeBatch batch(*this);
    RecordAfter recordAfter{*this, change};
    return edit();
}

vcl::TComponent& DesignDocument::Place(const std::string& className, std::int32_t left, std::int32_t top) {
    return *Recorded({DesignAspect::Components}, [&]() -> vcl::TComponent* {
        vcl::TComponent* component = vcl::CreateComponent(className, form_.get());
        component->Name = UniqueComponentName(*form_, className);
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
            control->SetParent(form_.get());
            control->Left = left;
            control->Top = top;
            if (control->Width() == 0) control->Width = kPlacedWidth;
            if (control->Height() == 0) control->Height = kPlacedHeight;
        }
        return component;
    });
}

vcl::TComponent& DesignDocument::PlaceAtFreeSpot(const std::string& className) {
    ChangeBatch batch(*this);
    vcl::TComponent& placed = Place(className, 0, 0);
    if (auto* control = dynamic_cast<vcl::TControl*>(&placed)) {
        std::vector<Bounds> taken;
        for (vcl::TComponent* owned : form_->Components()) {
            auto* other = dynamic_cast<vcl::TControl*>(owned);
            // Controls on the form itself: those in a container do not take its room.
            const bool onForm = other && (!other->GetParent() || other->GetParent() == form_.get());
            if (onForm && other != control) taken.push_back(BoundsOf(*other));
        }
        SetBounds(*control, FreeSpot(form_->Width(), form_->Height(), control->Width(), control->Height(), taken));
    }
    Select(&placed);
    return placed;
}

void DesignDocument::SetTabOrder(const std::vector<vcl::TWinControl*>& inOrder) {
    ChangeBatch batch(*this);
    for (std::size_t place = 0; place < inOrder.size(); ++place)
        Recorded(DesignChange::OfProperties(*inOrder[place]),
                 [&] { inOrder[place]->TabOrder = static_cast<std::int32_t>(place); });
}

void DesignDocument::SetBounds(vcl::TControl& control, const Bounds& bounds) {
    Recorded(DesignChange::OfProperties(control), [&] {
        control.Left = bounds.left;
        control.Top = bounds.top;
        control.Width = bounds.width;
        control.Height = bounds.height;
    });
}

void DesignDocument::Delete(vcl::TComponent& component) {
    if (&component == form_.get()) return;
    ChangeBatch batch(*this);
    Selection rest = selection_;
    if (rest.Remove(component)) SetSelection(std::move(rest));
    Recorded({DesignAspect::Components}, [&] { delete &component; });
}

std::optional<std::string> DesignDocument::SetProperty(vcl::TComponent& component, const vcl::PropertyInfo& property,
                                                       const vcl::PropertyValue& value) {
    return Recorded(DesignChange::OfProperties(component), [&] { return ApplyPropertyValue(component, property, value); });
}

std::optional<std::string> DesignDocument::SetEvent(vcl::TComponent& component, const vcl::PropertyInfo& event,
                                                    const std::string& methodName) {
    vcl::TNotifyEvent handler;
    if (!methodName.empty()) {
        OfferMethods(*form_);
        auto method = form_->FindMethod(methodName);
        if (!method) return "The form has no method " + methodName;
        handler = *method;
    }
    return SetProperty(component, event, handler);
}

}  // namespace formdesigner
