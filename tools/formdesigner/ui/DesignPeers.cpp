#include "DesignPeers.h"

namespace formdesigner {

void DesignPeers::Show(vcl::TForm* form) {
    mirror_.Follow(form);
    mirror_.Marks().Clear();
    if (!form) return peers_.RetireAll();
    const std::vector<vcl::TControl*> controls = vclqt::CollectControls(*form);
    peersUpdated_ += controls.size();
    peers_.UpdateAll(controls);
}

void DesignPeers::ShowChanged() {
    for (const auto& [control, aspects] : mirror_.Marks().TakeAll()) {
        vclqt::ControlPeer* peer = peers_.Find(*control);
        if (!peer) continue;
        ++peersUpdated_;
        peers_.Update(peer->Control(), aspects);
    }
}

void DesignPeers::RunUserOperation(vcl::TControl&, const std::function<void()>&) {
    // A designed control takes no input: nothing of the user's hand runs.
}

}  // namespace formdesigner
