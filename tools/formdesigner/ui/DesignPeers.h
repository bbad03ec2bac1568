#pragma once
// The native peers of a designed form's controls, for their looks only: a
// control shows its text, style, colour and enabled state as it would at
// run time, but its widget takes no focus, and the selection overlay above
// takes every click, so the user's hand never reaches the control.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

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
    // The peers of these components that are controls brought to their
    // state, the others left as they are: the components a change of their
    // values touched, none placed or deleted.
    void Follow(const std::vector<const vcl::TComponent*>& touched);
    // How many peers were brought to their controls, for whoever checks
    // that a change costs its own controls only.
    std::uint64_t PeersUpdated() const { return peersUpdated_; }
    vclqt::ControlPeer* PeerOf(const vcl::TControl& control) const { return peers_.Find(control); }

    void RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) override;

private:
    vclqt::PeerSet peers_;
    std::uint64_t peersUpdated_ = 0;
};

}  // namespace formdesigner
