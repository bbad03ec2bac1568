#pragma once
// The peers of one form's combo boxes on one surface widget: the one set
// that the shown form and the designer's surface both keep. A peer is made
// in its control's style, replaced when the style changes, brought to its
// control's state, and retired without touching the control, which may be
// gone already. A designer's peers take no focus.
//
// Qt paints sibling widgets by a recursion as deep as they are many, which
// overflows the stack at some tens of thousands. The peers therefore stand
// in groups of a few hundred: transparent widgets over the whole surface,
// which neither paint nor move anything, so a peer's bounds are the
// surface's coordinates whichever group holds it.

#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vclqt/ControlPeer.h"
#include "vclqt/PeerFactory.h"

namespace vcl {
class TComponent;
class TForm;
}  // namespace vcl

namespace vclqt {

// The combo boxes a component owns, and those they own, in creation order
// (the form's order for Tab).
std::vector<vcl::TCustomComboBox*> CollectBoxes(const vcl::TComponent& owner);

enum class PeerFocus { Takes, TakesNone };

class PeerSet {
public:
    PeerSet(QWidget& surface, PeerSite& site, PeerFocus focus);
    // The peers go at once.
    ~PeerSet();
    PeerSet(const PeerSet&) = delete;
    PeerSet& operator=(const PeerSet&) = delete;

    ControlPeer* Find(const vcl::TControl& control) const;
    // The control whose peer holds the widget (or is it), if any.
    vcl::TCustomComboBox* ControlOf(const QWidget* widget) const;
    bool Empty() const { return peers_.empty(); }

    // The box's peer brought to it: made when it has none, replaced when
    // its style changed, otherwise showing its state. True when a widget
    // was made.
    bool Update(vcl::TCustomComboBox& box);
    // A peer in the box's current style in the old one's place, with the
    // keyboard focus when the old one had it.
    void Restyle(vcl::TCustomComboBox& box);
    // The peer goes; its widget is hidden and silent at once, and deleted
    // once the event that may be inside it is done.
    void Retire(const vcl::TControl& control);
    void RetireAll();
    // Peers for exactly the form's boxes, each in its style, showing its
    // state. True when a widget was made or retired.
    bool UpdateAll(const std::vector<vcl::TCustomComboBox*>& boxes);

    /// The most peers one group widget holds.
    static constexpr int kPeersPerGroup = 500;

private:
    struct Shown {
        std::unique_ptr<ControlPeer> peer;
        PeerShape shape;
        std::size_t group;
    };
    struct Group {
        QWidget* widget;
        int peers;
    };
    void Make(vcl::TCustomComboBox& box);
    void Forget(std::unordered_map<const vcl::TControl*, Shown>::iterator entry);
    // A group with room for one more peer.
    std::size_t GroupWithRoom();

    QWidget& surface_;
    PeerSite& site_;
    PeerFocus focus_;
    std::vector<Group> groups_;
    std::unordered_map<const vcl::TControl*, Shown> peers_;
    std::unordered_map<const QWidget*, vcl::TCustomComboBox*> byWidget_;
};

}  // namespace vclqt
