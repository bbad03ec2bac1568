#pragma once
// A script played on a shown window: its user commands as real input
// events on the window's widgets, and the window brought up to date with
// the session after each command. `show --script` plays this way, and so
// does the fuzz target of the window path.

#include <QApplication>
#include <functional>

#include "InputDelivery.h"
#include "ScriptSession.h"
#include "vclqt/FormView.h"
#include "vclqt/playback/WidgetInput.h"

namespace formhost {

class WindowInput final : public InputDelivery {
public:
    explicit WindowInput(vclqt::FormView& view) : widgets_(view) {}
    using InputDelivery::Key;
    void Type(vcl::TCustomComboBox& box, std::string_view text) override { widgets_.Type(box, text); }
    void Paste(vcl::TCustomComboBox& box, std::string_view text) override { widgets_.Paste(box, text); }
    void Edit(vcl::TCustomComboBox& box, std::string_view text) override { widgets_.Edit(box, text); }
    void Key(vcl::TCustomComboBox& box, vcl::EditingKey key) override { widgets_.Key(box, key); }
    void Pick(vcl::TCustomComboBox& box, int index) override { widgets_.Pick(box, index); }
    void Focus(vcl::TForm&, vcl::TWinControl* control) override { widgets_.Focus(control); }
    void Click(vcl::TControl& control) override { widgets_.Click(control); }
    void Click(vcl::TDBNavigator& navigator, vcl::TNavigateBtn button) override { widgets_.Click(navigator, button); }
    void Key(vcl::TForm& form, vcl::DialogKey key) override { widgets_.Key(form, key); }
    void Accelerator(vcl::TForm& form, char letter) override { widgets_.Accelerator(form, letter); }

private:
    vclqt::WidgetInput widgets_;
};

// After a command: the view shows the session's form (`load` puts another
// in its place) as it is now, `paint` runs, Qt handles what is pending, and
// the window's focus follows the form's.
inline void FollowTheSession(vclqt::FormView& view, ScriptSession& session, const std::function<void()>& paint = {}) {
    view.Bind(&session.Form());
    view.Refresh();
    if (paint) paint();
    QApplication::processEvents();
    view.FollowHostFocus();
}

}  // namespace formhost
