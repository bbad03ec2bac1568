#pragma once
// The user's hand played on a shown form's peers as real input events: key
// events, the clipboard and Ctrl+V, a list's activation, focus moves. The
// events take the same way a person's do (widget, peer, input model), so a
// script played here gives what it gives against the input model alone.
//
// Each call holds its control alive as the input model's calls do, ends at
// the first error a control raises, and raises it, as the input model does.

#include <string_view>

#include "vcl/controls/UserInput.h"
#include "vcl/rtl/Export.h"
#include "vclqt/FormView.h"

namespace vclqt {

class QUELT_API WidgetInput {
public:
    explicit WidgetInput(FormView& view) : view_(view) {}

    /// One key event per character; the rest goes nowhere once a handler
    /// released the control.
    void Type(vcl::TCustomComboBox& box, std::string_view text);
    /// The text on the clipboard, then Ctrl+V.
    void Paste(vcl::TCustomComboBox& box, std::string_view text);
    /// Ctrl+A, then the paste.
    ///@{
    void Edit(vcl::TCustomComboBox& box, std::string_view text);
    void Key(vcl::TCustomComboBox& box, vcl::EditingKey key);
    ///@}
    /// The item activated in the list.
    void Pick(vcl::TCustomComboBox& box, int index);
    /// The keyboard focus to the control's widget, or (nullptr) the form's.
    void Focus(vcl::TWinControl* control);

private:
    ControlPeer& PeerFor(vcl::TCustomComboBox& box);

    FormView& view_;
};

}  // namespace vclqt
