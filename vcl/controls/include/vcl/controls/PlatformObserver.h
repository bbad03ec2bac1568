#pragma once
// What the platform does on a program's behalf, made visible.
//
// Every platform call that a user would see or hear (a beep, a focus request,
// a caret placement, a repaint, a colour, a text write, a style or item
// change of a combo box) is reported to one observer, and after it to any
// listeners added beside it. The host program traces these calls; a window
// layer listens to show them; tests assert on them. The library itself
// prints nothing.

#include <vector>

#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

class TControl;
class TWinControl;
class TCustomComboBox;
enum TColor : std::uint32_t;
enum TComboBoxStyle : std::uint8_t;

/// What a host wants to know of the platform's work on a program's behalf: each beep, focus request, caret
/// placement, repaint, colour, text write, style or item change is reported to the one observer installed, so a
/// host program can trace or draw it.
class IPlatformObserver {
public:
    virtual ~IPlatformObserver() = default;

    /// A beep.
    virtual void Beeped() {}
    /// A program asked for the focus for a control.
    virtual void FocusRequested(TWinControl&) {}
    /// The caret of a box was placed.
    virtual void CaretPlaced(TCustomComboBox&, int /*position*/) {}
    /// A control was repainted.
    virtual void Repainted(TWinControl&) {}
    /// A control's colour changed.
    virtual void ColorChanged(TControl&, TColor) {}
    /// A program's write into the control's text buffer (not a user's edit).
    virtual void TextWritten(TControl&, const String& /*text*/) {}
    /// A box's style was handed to the platform.
    virtual void StyleHanded(TCustomComboBox&, TComboBoxStyle) {}
    /// A box's selected item was set.
    virtual void ItemIndexSet(TCustomComboBox&, int /*index*/) {}
    /// A box's item list changed.
    virtual void ItemsChanged(TCustomComboBox&, const std::vector<String>& /*items*/) {}
};

/// The observer in force (one that ignores everything when none is set).
IPlatformObserver& PlatformObserver();
/// Sets the observer; nullptr goes back to ignoring. Beeps are routed to it too.
/// Returns the one that was set before.
IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer);

/// Listeners hear every notification after the observer, in the order they
/// were added, whichever observer is set. Removing one that is not there does
/// nothing.
///@{
void AddPlatformListener(IPlatformObserver* listener);
void RemovePlatformListener(IPlatformObserver* listener);
///@}

}  // namespace vcl
