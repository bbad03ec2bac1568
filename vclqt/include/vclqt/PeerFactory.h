#pragma once
// The peer for a control's style, its widget a child of `parent`, showing
// the control's state.

#include <memory>

#include "vcl/rtl/Export.h"
#include "vclqt/ControlPeer.h"

namespace vclqt {

QUELT_API std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

}  // namespace vclqt
