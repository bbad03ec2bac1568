#pragma once
// The user's hand played on a shown form's peers as real input events: key
// events, the clipboard and Ctrl+V, a list's activation, focus moves, a
// button's click, the dialog's keys. The
// events take the same way a person's do (widget, peer, input model), so a
// script played here gives what it gives against the input model alone.
//
// Each call holds its control alive as the input model's calls do, ends at
// the first error a control raises, and raises it, as the input model does.

#include <string_view>

#include "vcl/controls/DialogInput.h"
#include "vcl/controls/UserInput.h"
#include "vcl/data/DBNavigator.h"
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
    /// A mouse click on the middle of a button or check box; a box or
    /// another control that takes the focus on a click gets it as from a
    /// click, with no caret moved by where it was clicked.
    void Click(vcl::TControl& control);
    /// A mouse click on the middle of one of a navigator's tool buttons; a
    /// disabled one takes it and does nothing.
    void Click(vcl::TDBNavigator& navigator, vcl::TNavigateBtn button);
    /// Enter, Escape, Tab or Shift+Tab pressed where the keyboard focus is.
    void Key(vcl::TForm& form, vcl::DialogKey key);
    /// Alt and a letter or digit pressed where the keyboard focus is.
    void Accelerator(vcl::TForm& form, char letter);

private:
    ControlPeer& PeerFor(vcl::TControl& control);
    // The widget a key goes to: the one with the keyboard focus on the form,
    // or the form's surface.
    QWidget& KeyboardFocus() const;

    FormView& view_;
};

}  // namespace vclqt
