#pragma once
// The peer for a control's class (and a combo box's style), its widget a
// child of `parent`, showing the control's state; none for a class that has
// no peer.

#include <memory>

#include "vcl/rtl/Export.h"
#include "vclqt/ControlPeer.h"

namespace vclqt {

/// The widgets a combo box is shown by. A box whose shape changes (a new
/// style, or a simple box that gets its first items or loses its last) gets
/// a new peer in place of its old one.
enum class PeerShape {
    EditLine,          ///< csSimple with no items: the edit line alone.
    EditLineOverList,  ///< csSimple with items: the edit line over its list.
    DropDown,          ///< An editable drop-down.
    DropDownList,      ///< A drop-down list that takes no typed text.
};

/// The shape that shows the box as it is now.
QUELT_API PeerShape ShapeOf(const vcl::TCustomComboBox& box);

/// A new peer of `control` on `parent` (a combo box's in its shape), showing the control's state; null when its
/// class has none.
QUELT_API std::unique_ptr<ControlPeer> MakePeer(vcl::TControl& control, PeerSite& site, QWidget& parent);

}  // namespace vclqt
