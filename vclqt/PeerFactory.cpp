#include "vclqt/PeerFactory.h"

#include "DataPeers.h"
#include "DropDownListPeer.h"
#include "DropDownPeer.h"
#include "EditLinePeer.h"
#include "SimplePeer.h"
#include "StandardPeers.h"

namespace vclqt {
namespace {
std::unique_ptr<ControlPeer> MakeBoxPeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) {
    switch (ShapeOf(box)) {
        case PeerShape::EditLine: return std::make_unique<EditLinePeer>(box, site, parent);
        case PeerShape::EditLineOverList: return std::make_unique<SimplePeer>(box, site, parent);
        case PeerShape::DropDown: return std::make_unique<DropDownPeer>(box, site, parent);
        case PeerShape::DropDownList: return std::make_unique<DropDownListPeer>(box, site, parent);
    }
    return nullptr;
}

std::unique_ptr<ControlPeer> MakeKindPeer(vcl::TControl& control, PeerSite& site, QWidget& parent) {
    if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(&control)) return MakeBoxPeer(*box, site, parent);
    if (auto* label = dynamic_cast<vcl::TLabel*>(&control)) return std::make_unique<LabelPeer>(*label, site, parent);
    if (auto* button = dynamic_cast<vcl::TButton*>(&control)) return std::make_unique<ButtonPeer>(*button, site, parent);
    if (auto* check = dynamic_cast<vcl::TCheckBox*>(&control)) return std::make_unique<CheckBoxPeer>(*check, site, parent);
    if (auto* group = dynamic_cast<vcl::TGroupBox*>(&control)) return std::make_unique<GroupBoxPeer>(*group, site, parent);
    if (auto* panel = dynamic_cast<vcl::TPanel*>(&control)) return std::make_unique<PanelPeer>(*panel, site, parent);
    if (auto* navigator = dynamic_cast<vcl::TDBNavigator*>(&control))
        return std::make_unique<NavigatorPeer>(*navigator, site, parent);
    return nullptr;
}
}  // namespace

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

std::unique_ptr<ControlPeer> MakePeer(vcl::TControl& control, PeerSite& site, QWidget& parent) {
    std::unique_ptr<ControlPeer> peer = MakeKindPeer(control, site, parent);
    if (peer) peer->ShowState();
    return peer;
}

}  // namespace vclqt
