#pragma once
// The keys of a dialog, taken from the window's real key events before any
// widget sees them: Enter, Escape, Tab and Shift+Tab, and Alt with a letter
// or digit go to the class library's dialog input, which moves the focus by
// the form's rules. Qt's own handling of them (a default button, a
// mnemonic's shortcut, its focus chain) never acts on the form. Tab is the
// form's when it has a tab order: controls made in code without a parent
// have none, and Qt's focus chain (the form's control order) takes it.
//
// And the form's own click: a press on the surface outside every control
// takes the focus to the form. Qt would give it to the surface for a press
// on a button too, which takes no focus of its own, before the button's
// click could move the focus by the rules; the surface takes none from Qt.

#include <QObject>
#include <functional>
#include <optional>

#include "vcl/controls/DialogInput.h"

class QKeyEvent;
class QWidget;

namespace vclqt {

class DialogEvents final : public QObject {
public:
    // Runs an operation of the user's hand on the form shown.
    using FormRunner = std::function<void(const std::function<void(vcl::TForm&)>&)>;
    // Whether a widget on the surface is (part of) a control's peer.
    using ControlWidget = std::function<bool(const QWidget*)>;
    // The keys of the widgets on `surface`, while `shownForm` gives a form;
    // `formClicked` takes the focus to the form.
    DialogEvents(QWidget& surface, std::function<vcl::TForm*()> shownForm, ControlWidget isControl,
                 std::function<void()> formClicked, FormRunner run);
    ~DialogEvents() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the key is to the dialog: a dialog key, or an accelerator letter.
    struct Meaning {
        std::optional<vcl::DialogKey> key;
        char letter = 0;
    };
    static std::optional<Meaning> MeaningOf(const QKeyEvent& key);
    static bool TakenBy(const vcl::TForm& form, const Meaning& meaning);
    bool ForTheForm(const QObject* watched) const;
    bool Act(const Meaning& meaning);

    QWidget& surface_;
    std::function<vcl::TForm*()> shownForm_;
    ControlWidget isControl_;
    std::function<void()> formClicked_;
    FormRunner run_;
};

}  // namespace vclqt
