#include "DesignPeers.h"

namespace formdesigner {

void DesignPeers::Show(vcl::TForm* form) {
    if (form)
        peers_.UpdateAll(vclqt::CollectControls(*form));
    else
        peers_.RetireAll();
}

void DesignPeers::RunUserOperation(vcl::TControl&, const std::function<void()>&) {
    // A designed control takes no input: nothing of the user's hand runs.
}

}  // namespace formdesigner
