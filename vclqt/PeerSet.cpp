#include "vclqt/PeerSet.h"

#include <QApplication>
#include <unordered_set>

#include "AccessibleText.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
void AddBoxes(const vcl::TComponent& owner, std::vector<vcl::TCustomComboBox*>& boxes) {
    for (vcl::TComponent* component : owner.Components()) {
        if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(component)) boxes.push_back(box);
        AddBoxes(*component, boxes);
    }
}

void TakeNoFocus(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget.findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

bool Holds(const QWidget& root, const QWidget* widget) {
    return widget && (widget == &root || root.isAncestorOf(widget));
}

// Names and description for assistive technology, as the control and its
// label give them now.
void Describe(ControlPeer& peer) {
    peer.Describe(ToQt(AccessibleNameOf(peer.Box())), ToQt(AccessibleDescriptionOf(peer.Box())));
}

void Dismiss(std::unique_ptr<ControlPeer> peer) {
    QWidget& widget = peer->Widget();
    Silence(widget);
    widget.hide();
    // The peer may be in the middle of telling the host about the user's
    // hand (a Change that switched the style or freed the box).
    peer.release()->deleteLater();
}
}  // namespace

std::vector<vcl::TCustomComboBox*> CollectBoxes(const vcl::TComponent& owner) {
    std::vector<vcl::TCustomComboBox*> boxes;
    AddBoxes(owner, boxes);
    return boxes;
}

PeerSet::PeerSet(QWidget& surface, PeerSite& site, PeerFocus focus) : surface_(surface), site_(site), focus_(focus) {}

PeerSet::~PeerSet() {
    byWidget_.clear();
    peers_.clear();
    // A retired peer's widget waiting for its deletion goes with its group;
    // the peer holds it by a guarded pointer.
    for (const Group& group : groups_) delete group.widget;
}

std::size_t PeerSet::GroupWithRoom() {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].peers < kPeersPerGroup) return i;
    auto* widget = new QWidget(&surface_);
    // As large as the surface can grow: nothing a peer shows is clipped.
    widget->setGeometry(0, 0, kCoordinateLimit, kCoordinateLimit);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->show();
    groups_.push_back(Group{widget, 0});
    return groups_.size() - 1;
}

ControlPeer* PeerSet::Find(const vcl::TControl& control) const {
    auto found = peers_.find(&control);
    return found == peers_.end() ? nullptr : found->second.peer.get();
}

vcl::TCustomComboBox* PeerSet::ControlOf(const QWidget* widget) const {
    for (; widget && widget != &surface_; widget = widget->parentWidget()) {
        auto found = byWidget_.find(widget);
        if (found != byWidget_.end()) return found->second;
    }
    return nullptr;
}

void PeerSet::Make(vcl::TCustomComboBox& box) {
    const std::size_t group = GroupWithRoom();
    auto peer = MakePeer(box, site_, *groups_[group].widget);
    ++groups_[group].peers;
    if (focus_ == PeerFocus::TakesNone) TakeNoFocus(peer->Widget());
    peer->Widget().show();
    Describe(*peer);
    byWidget_[&peer->Widget()] = &box;
    peers_[&box] = Shown{std::move(peer), ShapeOf(box), group};
}

void PeerSet::Forget(std::unordered_map<const vcl::TControl*, Shown>::iterator entry) {
    --groups_[entry->second.group].peers;
    byWidget_.erase(&entry->second.peer->Widget());
    std::unique_ptr<ControlPeer> peer = std::move(entry->second.peer);
    peers_.erase(entry);
    Dismiss(std::move(peer));
}

bool PeerSet::Update(vcl::TCustomComboBox& box) {
    auto found = peers_.find(&box);
    if (found == peers_.end()) {
        Make(box);
        return true;
    }
    if (found->second.shape != ShapeOf(box)) {
        Restyle(box);
        return true;
    }
    found->second.peer->ShowState();
    return false;
}

void PeerSet::Restyle(vcl::TCustomComboBox& box) {
    auto found = peers_.find(&box);
    if (found == peers_.end()) return;
    // The new peer takes the focus before the old one goes, so that Qt
    // hands it to no other widget on the way.
    std::unique_ptr<ControlPeer> old = std::move(found->second.peer);
    --groups_[found->second.group].peers;
    byWidget_.erase(&old->Widget());
    peers_.erase(found);
    Make(box);
    if (Holds(old->Widget(), QApplication::focusWidget())) Find(box)->KeyTarget().setFocus(Qt::OtherFocusReason);
    Dismiss(std::move(old));
}

void PeerSet::Retire(const vcl::TControl& control) {
    auto found = peers_.find(&control);
    if (found != peers_.end()) Forget(found);
}

void PeerSet::RetireAll() {
    // All at once, silent first: hiding one hands Qt's focus to another,
    // which must not report it.
    for (auto& [control, shown] : peers_) Silence(shown.peer->Widget());
    while (!peers_.empty()) Forget(peers_.begin());
}

bool PeerSet::UpdateAll(const std::vector<vcl::TCustomComboBox*>& boxes) {
    const std::unordered_set<const vcl::TControl*> live(boxes.begin(), boxes.end());
    bool changed = false;
    for (auto entry = peers_.begin(); entry != peers_.end();) {
        auto next = std::next(entry);
        if (!live.contains(entry->first)) {
            Forget(entry);
            changed = true;
        }
        entry = next;
    }
    for (vcl::TCustomComboBox* box : boxes) {
        changed = Update(*box) || changed;
        Describe(*Find(*box));
    }
    return changed;
}

}  // namespace vclqt
