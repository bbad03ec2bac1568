#include "vclqt/NotificationMirror.h"

#include <utility>

#include "vcl/controls/Form.h"

namespace vclqt {

vcl::Aspects ChangeMarks::Take(const vcl::TControl& control) {
    auto found = marked_.find(&control);
    if (found == marked_.end()) return {};
    const vcl::Aspects aspects = found->second;
    marked_.erase(found);
    return aspects;
}

ChangeMarks::Marked ChangeMarks::TakeAll() { return std::exchange(marked_, {}); }

void NotificationMirror::Follow(const vcl::TForm* form) {
    if (form == form_) return;
    if (form_) vcl::RemoveFormListener(*form_, this);
    form_ = form;
    if (form_) vcl::AddFormListener(*form_, this);
}

void NotificationMirror::Notified(const vcl::PlatformNotice& notice) {
    using vcl::NoticeKind;
    vcl::TControl* control = notice.control;
    switch (notice.kind) {
        case NoticeKind::Changed:
            marks_.Mark(*control, notice.aspect);
            changes_.Changed(*control, notice.aspect);
            return;
        case NoticeKind::Beeped:
            changes_.Beeped();
            return;
        case NoticeKind::FocusRequested:
            // The form moves its focus after this call, and the control that
            // has it may keep it: the keyboard focus follows once the form
            // has decided.
            changes_.FocusRequested();
            return;
        case NoticeKind::Repainted:
            changes_.RepaintRequested(*control);
            return;
        case NoticeKind::Created:
            changes_.ControlCreated(*control);
            return;
        case NoticeKind::Leaving:
            marks_.Take(*control);
            changes_.ControlLeaving(*control);
            return;
        case NoticeKind::Closed:
            changes_.FormClosed(static_cast<vcl::TForm&>(*control), std::get<vcl::TModalResult>(notice.value));
            return;
    }
}

}  // namespace vclqt
