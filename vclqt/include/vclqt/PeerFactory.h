#pragma once
// The peer for a control's class (and a combo box's style), its widget a
// child of `parent`, showing the control's state; none for a class that has
// no peer.

#include <memory>

#include "vclqt/ControlPeer.h"

namespace vclqt {

/// A new peer of `control` on `parent`, or null when its class has none.
std::unique_ptr<ControlPeer> MakePeer(vcl::TControl& control, PeerSite& site, QWidget& parent);

}  // namespace vclqt
