#pragma once
// The peers of one form's controls on one surface widget: the one set that
// the shown form and the designer's surface both keep. A peer is made for
// its control's class (a combo box's in its shape, replaced when the shape
// changes), placed in its parent's peer, brought to its control's state,
// and retired without touching the control, which may be gone already. A
// designer's peers take no focus.
//
// Qt paints sibling widgets by a recursion as deep as they are many, which
// overflows the stack at some tens of thousands. The peers of the controls
// that sit on the form itself therefore stand in groups of a few hundred:
// transparent widgets over the whole surface, which neither paint nor move
// anything, so a peer's bounds are the surface's coordinates whichever
// group holds it. A container's peer holds the peers of its controls.

#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vcl/rtl/Export.h"
#include "vclqt/ControlPeer.h"
#include "vclqt/PeerFactory.h"

namespace vcl {
class TComponent;
class TForm;
}  // namespace vcl

namespace vclqt {

class LeadingLabels;

/// The controls a component owns, and those they own, in creation order: a
/// container read from a form file comes before the controls inside it.
QUELT_API std::vector<vcl::TControl*> CollectControls(const vcl::TComponent& owner);

/// Whether the peers' widgets take the keyboard focus (a shown form) or none
/// (a picture of the form, as the designer draws it).
enum class PeerFocus { Takes, TakesNone };

/// The peers of one surface, one per control, found by control or by widget.
/// The set owns its peers; it refers to the surface and the site without
/// owning them. It runs on Qt's GUI thread. It raises only what Qt raises
/// (memory), never for a control it does not know.
class QUELT_API PeerSet {
public:
    /// An empty set whose peers' widgets go on `surface`.
    PeerSet(QWidget& surface, PeerSite& site, PeerFocus focus);
    /// The peers go at once.
    ~PeerSet();
    PeerSet(const PeerSet&) = delete;
    PeerSet& operator=(const PeerSet&) = delete;

    /// The control's peer, nullptr when it has none.
    ControlPeer* Find(const vcl::TControl& control) const;
    /// The control whose peer holds the widget (or is it), if any.
    vcl::TControl* ControlOf(const QWidget* widget) const;
    /// No peer at all.
    bool Empty() const { return peers_.empty(); }

    /// The control's peer brought to it: made when it has none (its parent's
    /// first), replaced when a box's style changed, moved into the peer of
    /// the control's parent, otherwise showing the aspects of its state
    /// given. True when a widget was made.
    bool Update(vcl::TControl& control, vcl::Aspects aspects = vcl::Aspects::All());
    /// A peer in the box's current style in the old one's place, with the
    /// keyboard focus when the old one had it.
    void Restyle(vcl::TCustomComboBox& box);
    /// The peer goes (every peer, for RetireAll); its widget is hidden and
    /// silent at once, and deleted once the event that may be inside it is
    /// done.
    ///@{
    void Retire(const vcl::TControl& control);
    void RetireAll();
    ///@}
    /// Peers for exactly the form's controls, each showing its state and
    /// what it refers to, and named by the labels that lead to them. True
    /// when a widget was made or retired.
    bool UpdateAll(const std::vector<vcl::TControl*>& controls);

    /// The most peers one group widget holds.
    static constexpr int kPeersPerGroup = 500;

private:
    struct Shown {
        std::unique_ptr<ControlPeer> peer;
        // A combo box's shape, for which its peer was made.
        std::optional<PeerShape> shape;
        // The group that holds it, for a control on the form itself.
        std::optional<std::size_t> group;
    };
    struct Group {
        QWidget* widget;
        int peers;
    };
    void Make(vcl::TControl& control);
    // The widget of the container the control sits in; none for one on
    // the form, whose peer stands in a group.
    QWidget* ContainerOf(const vcl::TControl& control);
    // The peer moved into the widget its control's parent now asks for.
    void Place(Shown& shown, QWidget* container);
    void LeaveGroup(Shown& shown);
    void ShowReferences(ControlPeer& peer) const;
    // Names and description for assistive technology, as the control and
    // its label give them now.
    void Describe(ControlPeer& peer) const;
    void DescribeAgain(const vcl::TControl* control) const;
    // A label made, changed or gone names another control now.
    void Relabel(const vcl::TControl& control, vcl::Aspects aspects);
    // The peer goes without touching its control; returns the control the
    // one gone led to as a label, if any.
    const vcl::TControl* Forget(std::unordered_map<const vcl::TControl*, Shown>::iterator entry);
    // A group with room for one more peer.
    std::size_t GroupWithRoom();
    // The application's palette changed: the peers show their colours in it.
    void ShowPalette();

    QWidget& surface_;
    PeerSite& site_;
    PeerFocus focus_;
    std::vector<Group> groups_;
    std::unordered_map<const vcl::TControl*, Shown> peers_;
    std::unordered_map<const QWidget*, vcl::TControl*> byWidget_;
    std::unique_ptr<LeadingLabels> labels_;
    // While UpdateAll brings every control's peer up to date.
    bool updatingAll_ = false;
    // The form the controls sit on, once a control's parent was found to be
    // it; compared, never used.
    const vcl::TWinControl* knownForm_ = nullptr;
    qint64 shownPalette_ = 0;
};

}  // namespace vclqt
