#pragma once
// The peer for a control's style, its widget a child of `parent`, showing
// the control's state.

#include <memory>

#include "vcl/rtl/Export.h"
#include "vclqt/ControlPeer.h"

namespace vclqt {

/// The widgets a control is shown by. A control whose shape changes (a new
/// style, or a simple box that gets its first items or loses its last) gets
/// a new peer in place of its old one.
enum class PeerShape {
    EditLine,          ///< csSimple with no items: the edit line alone.
    EditLineOverList,  ///< csSimple with items: the edit line over its list.
    DropDown,          ///< An editable drop-down.
    DropDownList,      ///< A drop-down list that takes no typed text.
};

/// The shape that shows the control as it is now.
QUELT_API PeerShape ShapeOf(const vcl::TCustomComboBox& box);

/// A new peer in the control's shape, its widget a child of `parent`, showing the control's state.
QUELT_API std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

}  // namespace vclqt
