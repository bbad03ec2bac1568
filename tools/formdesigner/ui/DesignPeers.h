#pragma once
// The native peers of a designed form's controls, for their looks only: a
// control shows its text, style, colour and enabled state as it would at
// run time, but its widget takes no focus, and the selection overlay above
// takes every click, so the user's hand never reaches the control.
//
// The peers follow their controls as a shown form's do: the window layer's
// mirror marks each control whose state the platform was told of, with the
// aspects that changed, and once a change of the document is complete each
// marked peer reads those aspects and no others.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "vcl/controls/Form.h"
#include "vclqt/NotificationMirror.h"
#include "vclqt/PeerSet.h"

namespace formdesigner {

class DesignPeers final : public vclqt::PeerSite, private vclqt::PlatformChanges {
public:
    explicit DesignPeers(QWidget& area) : peers_(area, *this, vclqt::PeerFocus::TakesNone), mirror_(*this) {}

    // A peer for each control of the form (a combo box in its style), none for a
    // control that went, each showing its control's state; the form's
    // notices are heard from now on. Null forgets the peers without touching
    // their controls.
    void Show(vcl::TForm* form);
    // The peers of the controls marked since brought to them, each in the
    // aspects marked: after a change that placed or deleted nothing.
    void ShowChanged();
    vclqt::ControlPeer* PeerOf(const vcl::TControl& control) const { return peers_.Find(control); }
    // How many peers were brought to their controls, for whoever checks
    // that a change costs its own controls only.
    std::uint64_t PeersUpdated() const { return peersUpdated_; }

    void RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) override;

private:
    // A designed form's notices are only marked: its peers are brought to it
    // when the document's change is complete, and nothing of it asks for
    // the focus, beeps or closes while designed.
    void Changed(vcl::TControl&, vcl::Aspects) override {}
    void RepaintRequested(vcl::TControl&) override {}
    void FocusRequested() override {}
    void Beeped() override {}
    void ControlCreated(vcl::TControl&) override {}
    void ControlLeaving(vcl::TControl&) override {}
    void FormClosed(vcl::TForm&, vcl::TModalResult) override {}

    vclqt::PeerSet peers_;
    vclqt::NotificationMirror mirror_;
    std::uint64_t peersUpdated_ = 0;
};

}  // namespace formdesigner
