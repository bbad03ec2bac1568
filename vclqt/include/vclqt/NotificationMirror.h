#pragma once
// The program's side: the platform's notices of the forms a view shows,
// sorted for the view. A notice comes after the control has stored what it
// announces; a change of state (text, caret, items, selection, colour,
// enabled state, bounds...) is only marked, with the aspects it changed, and
// the peer reads those aspects from the control when the operation is over.
// What is not state (a beep, a repaint, a focus request, a control made or
// leaving, a form closing) is handed on as it comes.

#include <unordered_map>

#include "vcl/controls/PlatformObserver.h"
#include "vcl/rtl/Export.h"

namespace vcl {
class TControl;
class TForm;
}  // namespace vcl

namespace vclqt {

/// The controls whose state changed, each with the aspects that did, until
/// a view shows them.
class QUELT_API ChangeMarks {
public:
    /// Each marked control with its aspects.
    using Marked = std::unordered_map<const vcl::TControl*, vcl::Aspects>;

    /// The control marked with `aspects` too.
    void Mark(const vcl::TControl& control, vcl::Aspects aspects) { marked_[&control] |= aspects; }
    /// The control's aspects, unmarked; none when it had no mark.
    vcl::Aspects Take(const vcl::TControl& control);
    /// Every mark, unmarked.
    Marked TakeAll();
    /// No mark left.
    void Clear() { marked_.clear(); }

private:
    Marked marked_;
};

/// What the view does with the notices of the form it shows.
class QUELT_API PlatformChanges {
public:
    virtual ~PlatformChanges() = default;
    /// The control's state changed in `aspects`, now marked (a box's Style:
    /// its peer is made anew).
    virtual void Changed(vcl::TControl& control, vcl::Aspects aspects) = 0;
    /// The control asks to be painted.
    virtual void RepaintRequested(vcl::TControl& control) = 0;
    /// A control asks for the focus; the form moves it after this call.
    virtual void FocusRequested() = 0;
    /// A control beeped: the one under the user's hand, or the one with the
    /// focus.
    virtual void Beeped() = 0;
    /// Made: its Create has begun and is not over yet.
    virtual void ControlCreated(vcl::TControl& control) = 0;
    /// Destroyed, or released and about to leave its form.
    virtual void ControlLeaving(vcl::TControl& control) = 0;
    /// The form closes with a modal result.
    virtual void FormClosed(vcl::TForm& form, vcl::TModalResult result) = 0;
};

/// Turns the platform's notices of one form into the marks and changes a
/// view acts on (PlatformChanges). It listens to the form it follows
/// (vcl::AddFormListener), so it hears no other form's controls; it refers
/// to `changes` and the form without owning them. It runs on the thread that
/// drives the class library's objects, Qt's GUI thread, and raises nothing.
class QUELT_API NotificationMirror final : private vcl::IPlatformObserver {
public:
    /// Follows no form until told.
    explicit NotificationMirror(PlatformChanges& changes) : changes_(changes) {}
    /// Stops listening.
    ~NotificationMirror() override { Follow(nullptr); }
    NotificationMirror(const NotificationMirror&) = delete;
    NotificationMirror& operator=(const NotificationMirror&) = delete;

    /// Hears the notices of `form` from now on, none of the one before;
    /// nullptr for none. The marks stay.
    void Follow(const vcl::TForm* form);
    /// What changed since the marks were last taken.
    ChangeMarks& Marks() { return marks_; }

private:
    void Notified(const vcl::PlatformNotice& notice) override;

    PlatformChanges& changes_;
    const vcl::TForm* form_ = nullptr;
    ChangeMarks marks_;
};

}  // namespace vclqt
