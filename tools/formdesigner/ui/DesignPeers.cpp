#include "DesignPeers.h"

namespace formdesigner {

void DesignPeers::Show(vcl::TForm* form) {
    if (form)
        peers_.UpdateAll(vclqt::CollectBoxes(*form));
    else
        peers_.RetireAll();
}

void DesignPeers::RunUserOperation(vcl::TCustomComboBox&, const std::function<void()>&) {
    // A designed control takes no input: nothing of the user's hand runs.
}

}  // namespace formdesigner
