/*
 * Chooses the widget peer for a combo box: ShapeOf turns its style and item count into a
 * PeerShape, and MakePeer builds the peer for that shape.
 */
#include "vclqt/PeerFactory.h"

#include "DropDownListPeer.h"
#include "DropDownPeer.h"
#include "EditLinePeer.h"
#include "SimplePeer.h"

namespace vclqt {

PeerShape ShapeOf(const vcl::TCustomComboBox& box) {
    switch (box.GetStyle()) {
        // An empty csSimple box is a bare edit line; its first item makes it EditLineOverList, so
        // the shape can change while the style stays.
        case vcl::csSimple: return box.GetItems()->Count() > 0 ? PeerShape::EditLineOverList : PeerShape::EditLine;
        case vcl::csDropDownList: return PeerShape::DropDownList;
        case vcl::csDropDown:
        case vcl::csOwnerDrawFixed:
        case vcl::csOwnerDrawVariable:
            // The input model lets the owner-drawn styles take typed text as
            // a drop-down does; their items are drawn as plain text.
            break;
    }
    return PeerShape::DropDown;
}

std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) {
    std::unique_ptr<ControlPeer> peer;
    switch (ShapeOf(box)) {
        case PeerShape::EditLine: peer = std::make_unique<EditLinePeer>(box, site, parent); break;
        case PeerShape::EditLineOverList: peer = std::make_unique<SimplePeer>(box, site, parent); break;
        case PeerShape::DropDown: peer = std::make_unique<DropDownPeer>(box, site, parent); break;
        case PeerShape::DropDownList: peer = std::make_unique<DropDownListPeer>(box, site, parent); break;
    }
    // The peer shows the box's state before it is handed over: PeerSet::Update does not call
    // ShowState on one just made.
    peer->ShowState();
    return peer;
}

}  // namespace vclqt
