#include "DesignPeers.h"

#include <set>
#include <vector>

namespace formdesigner {
namespace {
void CollectBoxes(const vcl::TComponent& owner, std::vector<vcl::TCustomComboBox*>& boxes) {
    for (vcl::TComponent* component : owner.Components()) {
        if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(component)) boxes.push_back(box);
        CollectBoxes(*component, boxes);
    }
}

void TakeNoFocus(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget.findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}
}  // namespace

DesignPeers::~DesignPeers() { peers_.clear(); }

void DesignPeers::Show(vcl::TForm* form) {
    std::vector<vcl::TCustomComboBox*> boxes;
    if (form) CollectBoxes(*form, boxes);
    const std::set<const vcl::TControl*> live(boxes.begin(), boxes.end());
    std::erase_if(peers_, [&](const auto& entry) { return !live.contains(entry.first); });
    for (vcl::TCustomComboBox* box : boxes) {
        auto found = peers_.find(box);
        if (found != peers_.end() && found->second.style == box->GetStyle()) {
            found->second.peer->ShowState();
            continue;
        }
        if (found != peers_.end()) peers_.erase(found);
        auto peer = vclqt::MakePeer(*box, *this, area_);
        peer->ShowState();
        TakeNoFocus(peer->Widget());
        peer->Widget().show();
        peers_[box] = Shown{std::move(peer), box->GetStyle()};
    }
}

vclqt::ControlPeer* DesignPeers::PeerOf(const vcl::TControl& control) const {
    auto found = peers_.find(&control);
    return found == peers_.end() ? nullptr : found->second.peer.get();
}

void DesignPeers::RunUserOperation(const std::function<void()>&) {
    // A designed control takes no input: nothing of the user's hand runs.
}

}  // namespace formdesigner
