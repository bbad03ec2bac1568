#pragma once
// A form shown: one peer widget for each of its combo boxes, placed on a
// surface widget, with the mirror of the program's side and the bridge of
// the focus. The form stays the truth; the view shows it.

#include <QWidget>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/controls/Form.h"
#include "vclqt/ControlPeer.h"
#include "vclqt/FocusBridge.h"
#include "vclqt/NotificationMirror.h"

namespace vclqt {

/// A form shown: one peer widget for each of its combo boxes, placed on a surface widget, with the
/// mirror of the program's side and the bridge of the focus. The form stays the truth; the view
/// shows it. It owns the peers, not the form or the surface; it lives on the GUI thread, and the
/// errors of user operations go to its error handler rather than out of Qt's event loop.
class FormView final : public PeerSite {
public:
    /// The surface holds the peers; the view does not own it.
    ///@{
    explicit FormView(QWidget& surface);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    ///@}

    /// Shows another form (or none). The peers of the one before go without
    /// touching its controls, which may be gone already.
    void Bind(vcl::TForm* form);
    /// The form shown, or null.
    vcl::TForm* Form() const { return form_; }
    /// The widget that holds the peers.
    QWidget& Surface() const { return surface_; }

    /// Brings the peers to the form: a peer for each new control, none for a
    /// control that went, each in its control's style, showing its state, in
    /// the form's order for Tab; and the keyboard focus where the form has it.
    void Reconcile();

    /// The peer of a control, or null.
    ControlPeer* PeerOf(const vcl::TControl& control) const;
    /// The control a widget belongs to: a control, nullptr for the form's own
    /// surface, nothing for a widget outside the form.
    std::optional<vcl::TWinControl*> ControlAt(const QWidget* widget) const;

    /// The control's style changed: a new peer in the old one's place, with
    /// the text, caret, position and keyboard focus.
    void Restyle(vcl::TCustomComboBox& box);

    void RunUserOperation(const std::function<void()>& operation) override;
    /// Whether a user operation is running.
    bool InUserOperation() const { return depth_ > 0; }

    /// What happens to an error of a user operation. While errors are held
    /// (a script's command plays input and must end at the first error, as
    /// it does without a window), the first is kept for the holder.
    void SetErrorHandler(std::function<void(std::exception_ptr)> handler) { errorHandler_ = std::move(handler); }
    /// Holds the errors of user operations for as long as it lives; the first
    /// is kept.
    class HeldErrors {
    public:
        /// Holds the view's errors.
        explicit HeldErrors(FormView& view) : view_(view) { ++view_.holding_; }
        ~HeldErrors() { --view_.holding_; }
        HeldErrors(const HeldErrors&) = delete;
        HeldErrors& operator=(const HeldErrors&) = delete;
        /// Raises the kept error, if there is one.
        void RaiseKept();

    private:
        FormView& view_;
    };

    /// The keyboard focus to the widget of the form's active control, now or
    /// once the current event is done.
    ///@{
    void FollowHostFocus();
    void FollowHostFocusLater();
    ///@}
    /// The bridge between the window's focus moves and the form's.
    FocusBridge& Bridge() { return focus_; }

private:
    void ReportError(std::exception_ptr error);
    bool KeyboardFollowsHost() const;
    void Retire(std::unique_ptr<ControlPeer> peer);
    std::vector<vcl::TCustomComboBox*> FormControls() const;

    QWidget& surface_;
    vcl::TForm* form_ = nullptr;
    std::map<const vcl::TControl*, std::unique_ptr<ControlPeer>> peers_;
    std::map<const vcl::TControl*, vcl::TComboBoxStyle> peerStyles_;
    NotificationMirror mirror_;
    FocusBridge focus_;
    int depth_ = 0;
    int holding_ = 0;
    std::exception_ptr held_;
    bool followQueued_ = false;
    std::function<void(std::exception_ptr)> errorHandler_;
    /// Queued calls end with the view.
    QObject context_;
};

}  // namespace vclqt
