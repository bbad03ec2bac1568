#pragma once
// The program's side: the platform's notifications, heard beside the
// tracer, sorted for the window. A notification comes after the control has
// stored what it announces; what is state (text, caret, items, selection,
// colour, enabled state, bounds) is only marked, and the peer reads it from
// the control when the operation is over. What is not state (a beep, a
// repaint, a style switch, a focus request) is handed on as it comes.

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/PlatformObserver.h"

namespace vclqt {

/// What the window does with the notifications.
class PlatformChanges {
public:
    virtual ~PlatformChanges() = default;
    /// The control's state changed; `placed` when its bounds did.
    ///@{
    virtual void StateChanged(vcl::TControl& control, bool placed) = 0;
    virtual void StyleChanged(vcl::TCustomComboBox& box) = 0;
    virtual void RepaintRequested(vcl::TControl& control) = 0;
    virtual void FocusRequested() = 0;
    ///@}
    /// A control beeped: the one under the user's hand, or the one with the
    /// focus.
    virtual void Beeped() = 0;
    /// Made: its Create has begun and is not over yet.
    virtual void ControlCreated(vcl::TControl& control) = 0;
    /// Destroyed, or released and out of its form.
    virtual void ControlLeaving(vcl::TControl& control) = 0;
};

class NotificationMirror final : public vcl::IPlatformObserver {
public:
    explicit NotificationMirror(PlatformChanges& changes);
    ~NotificationMirror() override;
    NotificationMirror(const NotificationMirror&) = delete;
    NotificationMirror& operator=(const NotificationMirror&) = delete;

    void Beeped() override;
    void FocusRequested(vcl::TWinControl& control) override;
    void CaretPlaced(vcl::TCustomComboBox& box, int position) override;
    void Repainted(vcl::TWinControl& control) override;
    void ColorChanged(vcl::TControl& control, vcl::TColor color) override;
    void TextWritten(vcl::TControl& control, const vcl::String& text) override;
    void StyleHanded(vcl::TCustomComboBox& box, vcl::TComboBoxStyle style) override;
    void ItemIndexSet(vcl::TCustomComboBox& box, int index) override;
    void ItemsChanged(vcl::TCustomComboBox& box, const vcl::TStrings& items) override;
    void BoundsChanged(vcl::TControl& control) override;
    void ShownStateChanged(vcl::TControl& control) override;
    void ControlCreated(vcl::TControl& control) override;
    void ControlLeaving(vcl::TControl& control) override;

private:
    PlatformChanges& changes_;
};

}  // namespace vclqt
