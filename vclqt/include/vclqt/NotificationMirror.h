#pragma once
// The program's side: the platform's notifications shown in the peers.
//
// Listens beside the tracer. A notification comes before the control has
// stored what it announces, so the mirror shows what the notification says
// (a written text with the caret after it, a placed caret, a selected item),
// not what the control holds at that moment.

#include "vcl/controls/PlatformObserver.h"

namespace vclqt {

class FormView;

/// The program's side: the platform's notifications shown in the view's peers. It listens beside
/// the tracer, installed as long as it lives. A notification comes before the control has stored
/// what it announces, so the mirror shows what the notification says, not what the control holds
/// at that moment. Owned by its view.
class NotificationMirror final : public vcl::IPlatformObserver {
public:
    /// Listens for the view.
    explicit NotificationMirror(FormView& view);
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
    /// Shows the items in the box's peer, if it has one.
    void ItemsChanged(vcl::TCustomComboBox& box, const std::vector<vcl::String>& items) override;

private:
    FormView& view_;
};

}  // namespace vclqt
