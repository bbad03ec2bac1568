#include "DesignPeers.h"

namespace formdesigner {

void DesignPeers::Show(vcl::TForm* form) {
    if (!form) return peers_.RetireAll();
    const std::vector<vcl::TControl*> controls = vclqt::CollectControls(*form);
    peersUpdated_ += controls.size();
    peers_.UpdateAll(controls);
}

void DesignPeers::Follow(const std::vector<const vcl::TComponent*>& touched) {
    for (const vcl::TComponent* component : touched) {
        auto* control = dynamic_cast<const vcl::TControl*>(component);
        if (!control || !peers_.Find(*control)) continue;
        ++peersUpdated_;
        // The set brings the control's peer to it; it changes nothing of the control.
        peers_.Update(const_cast<vcl::TControl&>(*control));
    }
}

void DesignPeers::RunUserOperation(vcl::TControl&, const std::function<void()>&) {
    // A designed control takes no input: nothing of the user's hand runs.
}

}  // namespace formdesigner
