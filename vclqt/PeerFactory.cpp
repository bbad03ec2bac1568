#include "vclqt/PeerFactory.h"

#include "DropDownListPeer.h"
#include "DropDownPeer.h"
#include "SimplePeer.h"

namespace vclqt {

std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) {
    std::unique_ptr<ControlPeer> peer;
    switch (box.GetStyle()) {
        case vcl::csSimple: peer = std::make_unique<SimplePeer>(box, site, parent); break;
        case vcl::csDropDownList: peer = std::make_unique<DropDownListPeer>(box, site, parent); break;
        case vcl::csDropDown:
        case vcl::csOwnerDrawFixed:
        case vcl::csOwnerDrawVariable:
            // The input model lets the owner-drawn styles take typed text as
            // a drop-down does; their items are drawn as plain text.
            peer = std::make_unique<DropDownPeer>(box, site, parent);
            break;
    }
    peer->ShowState();
    return peer;
}

}  // namespace vclqt
