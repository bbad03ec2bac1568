#include "DesignDocument.h"

#include "ComponentNames.h"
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

DesignDocument::DesignDocument() : form_(NewForm()), savedText_(Text()) {}

DesignDocument::~DesignDocument() = default;

std::string DesignDocument::Text() const { return hostshared::FormFileText(*form_); }

std::vector<std::string> DesignDocument::MethodNames() const { return hostshared::TraceMethodNames(); }

void DesignDocument::OfferMethods(vcl::TForm& form) const {
    // At design time a handler does nothing: the form's code runs only when
    // the form runs.
    hostshared::OfferTracingMethods(form);
}

hostshared::FormReading DesignDocument::DesignedReading() const {
    return {.designing = true, .offerMethods = [this](vcl::TForm& form) { OfferMethods(form); }};
}

void DesignDocument::Replace(std::unique_ptr<vcl::TForm> form) {
    if (listener_.beforeReplace) listener_.beforeReplace();
    form_ = std::move(form);
    OfferMethods(*form_);
    if (listener_.afterReplace) listener_.afterReplace();
}

void DesignDocument::New() {
    Replace(NewForm());
    path_.clear();
    savedText_ = Text();
    history_.Clear();
}

void DesignDocument::Open(const std::string& path) {
    Replace(hostshared::ReadFormFile(path, DesignedReading()));
    path_ = path;
    savedText_ = Text();
    history_.Clear();
}

void DesignDocument::SaveAs(const std::string& path) {
    const std::string text = Text();
    vcl::WriteFileReplacing(path, text);
    path_ = path;
    savedText_ = text;
}

void DesignDocument::Restore(const std::string& text) {
    // The text was written by this form's writer, so it reads back.
    Replace(hostshared::FormFromText(text, kUndoLabel, DesignedReading()));
}

void DesignDocument::Undo() {
    if (auto text = history_.Undo(Text())) Restore(*text);
}

void DesignDocument::Redo() {
    if (auto text = history_.Redo(Text())) Restore(*text);
}

template <class Edit>
auto DesignDocument::Recorded(Edit&& edit) {
    std::string before = Text();
    struct RecordAfter {
        DesignDocument& document;
        std::string& before;
        ~RecordAfter() {
            if (document.Text() != before) document.history_.Record(std::move(before));
        }
    } recordAfter{*this, before};
    return edit();
}

vcl::TComponent& DesignDocument::Place(const std::string& className, std::int32_t left, std::int32_t top) {
    return *Recorded([&]() -> vcl::TComponent* {
        vcl::TComponent* component = vcl::CreateComponent(className, form_.get());
        component->Name = UniqueComponentName(*form_, className);
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
            control->Left = left;
            control->Top = top;
            if (control->Width() == 0) control->Width = kPlacedWidth;
            if (control->Height() == 0) control->Height = kPlacedHeight;
        }
        return component;
    });
}

void DesignDocument::SetBounds(vcl::TControl& control, const Bounds& bounds) {
    Recorded([&] {
        control.Left = bounds.left;
        control.Top = bounds.top;
        control.Width = bounds.width;
        control.Height = bounds.height;
    });
}

void DesignDocument::Delete(vcl::TComponent& component) {
    if (&component == form_.get()) return;
    Recorded([&] { delete &component; });
}

std::optional<std::string> DesignDocument::SetProperty(vcl::TComponent& component, const vcl::PropertyInfo& property,
                                                       const vcl::PropertyValue& value) {
    return Recorded([&] { return ApplyPropertyValue(component, property, value); });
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
