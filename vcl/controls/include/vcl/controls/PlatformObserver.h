#pragma once
// What the platform does on a program's behalf, made visible.
//
// Every platform call that a user would see or hear (a beep, a focus request,
// a caret placement, a repaint, a colour, a text write, a style or item
// change of a combo box) is reported to one observer, and after it to any
// listeners added beside it. A notification comes after the control has
// stored what it announces, so a listener reads the control's state. The host program traces these calls; a window
// layer listens to show them; tests assert on them. The library itself
// prints nothing.

#include <vector>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

class TControl;
class TWinControl;
class TCustomComboBox;
class TForm;
class TStrings;
enum TColor : std::uint32_t;
enum TModalResult : std::uint8_t;
enum TComboBoxStyle : std::uint8_t;

/// What a host wants to know of the platform's work on a program's behalf: each beep, focus request, caret
/// placement, repaint, colour, text write, style or item change is reported to the one observer installed, so a
/// host program can trace or draw it. The library does not own the observers it is given: one stays in force until
/// it is replaced or removed, and must live that long. Notifications come on the thread that drives the controls;
/// what an observer raises goes to the code whose operation caused the notification.
class QUELT_API IPlatformObserver {
public:
    virtual ~IPlatformObserver() = default;

    /// A beep; a control asks for the focus; the caret is placed in a combo
    /// box's text; a control is repainted; a control's colour changes.
    ///@{
    virtual void Beeped() {}
    virtual void FocusRequested(TWinControl&) {}
    virtual void CaretPlaced(TCustomComboBox&, int /*position*/) {}
    virtual void Repainted(TWinControl&) {}
    virtual void ColorChanged(TControl&, TColor) {}
    ///@}
    /// A program's write into the control's text buffer (not a user's edit).
    ///@{
    virtual void TextWritten(TControl&, const String& /*text*/) {}
    virtual void StyleHanded(TCustomComboBox&, TComboBoxStyle) {}
    virtual void ItemIndexSet(TCustomComboBox&, int /*index*/) {}
    ///@}
    /// The list as it now is; read it during the call (ToVector copies it).
    virtual void ItemsChanged(TCustomComboBox&, const TStrings& /*items*/) {}

    /// What a window needs beside what a trace shows: a change of the bounds
    /// or the parent; of the enabled or visible state, the selection's
    /// length, or what else a control shows beside its text (a check mark,
    /// the default button's look, a label's alignment or focus control); a
    /// control made (its
    /// Create has begun: it is not complete yet) and one leaving (destroyed,
    /// or released and out of its form at once). None of them is traced.
    ///@{
    virtual void BoundsChanged(TControl&) {}
    virtual void ShownStateChanged(TControl&) {}
    virtual void ControlCreated(TControl&) {}
    virtual void ControlLeaving(TControl&) {}
    ///@}
    /// The form closes with a modal result.
    virtual void FormClosed(TForm&, TModalResult) {}
};

/// The observer in force (one that ignores everything when none is set).
QUELT_API IPlatformObserver& PlatformObserver();
/// Sets the observer; nullptr goes back to ignoring. Beeps are routed to it too.
/// Returns the one that was set before.
QUELT_API IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer);

/// Listeners hear every notification after the observer, in the order they
/// were added, whichever observer is set. Removing one that is not there does
/// nothing.
///@{
QUELT_API void AddPlatformListener(IPlatformObserver* listener);
QUELT_API void RemovePlatformListener(IPlatformObserver* listener);
///@}

}  // namespace vcl
