#include "vclqt/PeerSet.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <functional>
#include <unordered_set>
#include <utility>

#include "AccessibleText.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
void AddControls(const vcl::TComponent& owner, std::vector<vcl::TControl*>& controls) {
    for (vcl::TComponent* component : owner.Components()) {
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) controls.push_back(control);
        AddControls(*component, controls);
    }
}

std::optional<PeerShape> ShapeOfControl(const vcl::TControl& control) {
    if (auto* box = dynamic_cast<const vcl::TCustomComboBox*>(&control)) return ShapeOf(*box);
    return std::nullopt;
}

void TakeNoFocus(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget.findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

bool Holds(const QWidget& root, const QWidget* widget) {
    return widget && (widget == &root || root.isAncestorOf(widget));
}

// A group of peers that tells of a new application palette: a box's palette
// holds every role of its own and does not follow it, the group's does. It
// covers the surface and follows its size, so nothing a peer shows on the
// surface is clipped, and a surface that is a window of its own, which Qt
// sizes to its children, is not made as large as a screen can show.
class PeerGroup final : public QWidget {
public:
    PeerGroup(QWidget& surface, std::function<void()> paletteChanged)
        : QWidget(&surface), paletteChanged_(std::move(paletteChanged)) {
        setGeometry(surface.rect());
        surface.installEventFilter(this);
        // A layout that places nothing: a peer that asks for another size
        // (a combo box does once it is first shown) invalidates it, and it
        // asks Qt for one layout pass, instead of each peer queueing a
        // request that Qt compares with every event already queued.
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }

protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) paletteChanged_();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) resize(parentWidget()->size());
        return false;
    }

private:
    std::function<void()> paletteChanged_;
};

void Dismiss(std::unique_ptr<ControlPeer> peer) {
    peer->Retire();
    QWidget& widget = peer->Widget();
    Silence(widget);
    // The retired peer hears no more of its widgets' events: they may be
    // destroyed with their group before the peer's deferred deletion, and a
    // widget half destroyed is no longer the kind the peer asks things of.
    widget.removeEventFilter(peer.get());
    for (QObject* part : widget.findChildren<QObject*>()) part->removeEventFilter(peer.get());
    widget.hide();
    // The peer may be in the middle of telling the host about the user's
    // hand (a Change that switched the style or freed the box).
    peer.release()->deleteLater();
}
}  // namespace

std::vector<vcl::TControl*> CollectControls(const vcl::TComponent& owner) {
    std::vector<vcl::TControl*> controls;
    AddControls(owner, controls);
    return controls;
}

PeerSet::PeerSet(QWidget& surface, PeerSite& site, PeerFocus focus)
    : surface_(surface),
      site_(site),
      focus_(focus),
      labels_(std::make_unique<LeadingLabels>()),
      shownPalette_(QApplication::palette().cacheKey()) {}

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
    auto* widget = new PeerGroup(surface_, [this] { ShowPalette(); });
    widget->setFocusPolicy(Qt::NoFocus);
    widget->show();
    groups_.push_back(Group{widget, 0});
    return groups_.size() - 1;
}

void PeerSet::ShowPalette() {
    // Every group tells; the peers paint once.
    const qint64 palette = QApplication::palette().cacheKey();
    if (palette == shownPalette_) return;
    shownPalette_ = palette;
    for (auto& [control, shown] : peers_) shown.peer->ShowState(vcl::Aspect::Color);
}

ControlPeer* PeerSet::Find(const vcl::TControl& control) const {
    auto found = peers_.find(&control);
    return found == peers_.end() ? nullptr : found->second.peer.get();
}

vcl::TControl* PeerSet::ControlOf(const QWidget* widget) const {
    for (; widget && widget != &surface_; widget = widget->parentWidget()) {
        auto found = byWidget_.find(widget);
        if (found != byWidget_.end()) return found->second;
    }
    return nullptr;
}

QWidget* PeerSet::ContainerOf(const vcl::TControl& control) {
    vcl::TWinControl* parent = control.GetParent();
    // The form is asked for once: most controls sit on it.
    if (!parent || parent == knownForm_) return nullptr;
    if (dynamic_cast<vcl::TForm*>(parent)) {
        knownForm_ = parent;
        return nullptr;
    }
    if (!Find(*parent)) Update(*parent);
    ControlPeer* holder = Find(*parent);
    return holder ? holder->ChildArea() : nullptr;
}

void PeerSet::Make(vcl::TControl& control) {
    QWidget* container = ContainerOf(control);
    std::optional<std::size_t> group;
    if (!container) group = GroupWithRoom();
    auto peer = MakePeer(control, site_, container ? *container : *groups_[*group].widget);
    if (!peer) return;
    if (group) ++groups_[*group].peers;
    if (focus_ == PeerFocus::TakesNone) TakeNoFocus(peer->Widget());
    Describe(*peer);
    byWidget_[&peer->Widget()] = &control;
    peers_[&control] = Shown{std::move(peer), ShapeOfControl(control), group};
    // A label made among all the form's controls is in the index already.
    if (!updatingAll_) Relabel(control, vcl::Aspect::FocusControl);
}

void PeerSet::Describe(ControlPeer& peer) const {
    const vcl::TControl& control = peer.Control();
    peer.Describe(ToQt(AccessibleNameOf(control, labels_->Of(control))), ToQt(AccessibleDescriptionOf(control)));
}

void PeerSet::DescribeAgain(const vcl::TControl* control) const {
    if (ControlPeer* peer = control ? Find(*control) : nullptr) Describe(*peer);
}

void PeerSet::Relabel(const vcl::TControl& control, vcl::Aspects aspects) {
    // Only a label tells of its focus control.
    if (aspects.Has(vcl::Aspect::FocusControl))
        if (auto* label = dynamic_cast<const vcl::TLabel*>(&control))
            for (const vcl::TControl* touched : labels_->Relink(*label)) DescribeAgain(touched);
    if (aspects.Has(vcl::Aspect::Text)) DescribeAgain(labels_->TargetOf(control));
}

void PeerSet::LeaveGroup(Shown& shown) {
    if (shown.group) --groups_[*shown.group].peers;
    shown.group.reset();
}

void PeerSet::Place(Shown& shown, QWidget* container) {
    QWidget& widget = shown.peer->Widget();
    if (container) {
        if (widget.parentWidget() == container) return;
        LeaveGroup(shown);
        widget.setParent(container);
        return;
    }
    if (shown.group) return;
    shown.group = GroupWithRoom();
    ++groups_[*shown.group].peers;
    widget.setParent(groups_[*shown.group].widget);
}

void PeerSet::ShowReferences(ControlPeer& peer) const {
    // A designed control acts on nothing: Qt would act on a label's buddy.
    if (focus_ == PeerFocus::Takes) peer.ShowReferences(*this);
}

const vcl::TControl* PeerSet::Forget(std::unordered_map<const vcl::TControl*, Shown>::iterator entry) {
    QWidget& widget = entry->second.peer->Widget();
    // The widgets placed in it are not its to delete: they wait, hidden, in
    // a group until their controls find another parent or go.
    if (QWidget* area = entry->second.peer->ChildArea())
        for (auto& [control, shown] : peers_)
            if (shown.peer->Widget().parentWidget() == area) Place(shown, nullptr);
    LeaveGroup(entry->second);
    byWidget_.erase(&widget);
    const vcl::TControl* led = labels_->Forget(*entry->first);
    std::unique_ptr<ControlPeer> peer = std::move(entry->second.peer);
    peers_.erase(entry);
    Dismiss(std::move(peer));
    return led;
}

bool PeerSet::Update(vcl::TControl& control, vcl::Aspects aspects) {
    auto found = peers_.find(&control);
    if (found == peers_.end()) {
        Make(control);
        if (ControlPeer* made = Find(control)) ShowReferences(*made);
        return Find(control) != nullptr;
    }
    // A simple box's shape depends on whether it has items.
    if (aspects.HasAny(vcl::Aspect::Style | vcl::Aspect::Items) && found->second.shape != ShapeOfControl(control)) {
        Restyle(dynamic_cast<vcl::TCustomComboBox&>(control));
        return true;
    }
    if (aspects.Has(vcl::Aspect::Parent)) Place(found->second, ContainerOf(control));
    ControlPeer& peer = *found->second.peer;
    peer.ShowState(aspects);
    ShowReferences(peer);
    Relabel(control, aspects);
    return false;
}

void PeerSet::Restyle(vcl::TCustomComboBox& box) {
    auto found = peers_.find(&box);
    if (found == peers_.end()) return;
    // The new peer takes the focus before the old one goes, so that Qt
    // hands it to no other widget on the way.
    std::unique_ptr<ControlPeer> old = std::move(found->second.peer);
    LeaveGroup(found->second);
    byWidget_.erase(&old->Widget());
    peers_.erase(found);
    Make(box);
    if (Holds(old->Widget(), QApplication::focusWidget())) Find(box)->KeyTarget().setFocus(Qt::OtherFocusReason);
    Dismiss(std::move(old));
}

void PeerSet::Retire(const vcl::TControl& control) {
    auto found = peers_.find(&control);
    // The control it led to is named by its own Name now.
    if (found != peers_.end()) DescribeAgain(Forget(found));
}

void PeerSet::RetireAll() {
    // All at once, silent first: hiding one hands Qt's focus to another,
    // which must not report it.
    for (auto& [control, shown] : peers_) Silence(shown.peer->Widget());
    while (!peers_.empty()) Forget(peers_.begin());
    knownForm_ = nullptr;
}

bool PeerSet::UpdateAll(const std::vector<vcl::TControl*>& controls) {
    const std::unordered_set<const vcl::TControl*> live(controls.begin(), controls.end());
    bool changed = false;
    for (auto entry = peers_.begin(); entry != peers_.end();) {
        auto next = std::next(entry);
        if (!live.contains(entry->first)) {
            Forget(entry);
            changed = true;
        }
        entry = next;
    }
    labels_->Rebuild(controls);
    peers_.reserve(controls.size());
    byWidget_.reserve(controls.size());
    updatingAll_ = true;
    for (vcl::TControl* control : controls) {
        // A peer made is named as it is made.
        const bool made = Update(*control);
        if (ControlPeer* peer = made ? nullptr : Find(*control)) Describe(*peer);
        changed = made || changed;
    }
    updatingAll_ = false;
    // A reference may be to a control made after the one that holds it.
    for (auto& [control, shown] : peers_) ShowReferences(*shown.peer);
    return changed;
}

}  // namespace vclqt
