#pragma once
// The native peers of a designed form's controls, for their looks only: a
// control shows its text, style, colour and enabled state as it would at
// run time, but its widget takes no focus, and the selection overlay above
// takes every click, so the user's hand never reaches the control.

#include <QWidget>
#include <functional>

#include "vcl/controls/Form.h"
#include "vclqt/PeerSet.h"

namespace formdesigner {

class DesignPeers final : public vclqt::PeerSite {
public:
    explicit DesignPeers(QWidget& area) : peers_(area, *this, vclqt::PeerFocus::TakesNone) {}

    // A peer for each control of the form (a combo box in its style), none for a
    // control that went, each showing its control's state. Null forgets
    // the peers without touching their controls.
    void Show(vcl::TForm* form);
    vclqt::ControlPeer* PeerOf(const vcl::TControl& control) const { return peers_.Find(control); }

    void RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) override;

private:
    vclqt::PeerSet peers_;
};

}  // namespace formdesigner
