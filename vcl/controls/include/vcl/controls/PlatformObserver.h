#pragma once
// What the platform does on a program's behalf, made visible.
//
// Every platform call that a user would see or hear (a beep, a focus request,
// a caret placement, a repaint, a colour, a text write, a style or item
// change of a combo box) and every change a window must show is one notice: a
// value that says what happened, to which control, and which aspect of the
// control's state it changed. The notice goes to one observer, then to the
// listeners that hear everything, then to the listeners of the control's
// form. A notice comes after the control has stored what it announces, so a
// listener reads the control's state. The host program traces the notices; a
// window layer listens to show them; tests assert on them. The library itself
// prints nothing.

#include <cstdint>
#include <variant>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Types.h"

namespace vcl {

class TComponent;
class TControl;
class TForm;
class TStrings;
enum TColor : std::uint32_t;
enum TModalResult : std::uint8_t;
enum TComboBoxStyle : std::uint8_t;

/// One part of a control's state that a notice says has changed. A window
/// reads again only the aspects it was told of.
enum class Aspect : std::uint16_t {
    Text = 1u << 0,          ///< the text buffer, written by the program (the caret goes to its end)
    Caret = 1u << 1,         ///< a combo box's caret, placed by the program
    Selection = 1u << 2,     ///< a combo box's selection length
    ItemIndex = 1u << 3,     ///< a combo box's item index (its text follows the item)
    Items = 1u << 4,         ///< a combo box's list of items
    Style = 1u << 5,         ///< a combo box's style: a window makes its widget anew
    Color = 1u << 6,         ///< the background colour
    Bounds = 1u << 7,        ///< left, top, width or height
    Parent = 1u << 8,        ///< the parent, and so the place of the bounds
    Enabled = 1u << 9,       ///< the enabled state
    Visible = 1u << 10,      ///< the visible state
    Look = 1u << 11,         ///< what else it shows: a check mark, a default button, a label's alignment
    FocusControl = 1u << 12, ///< a label's focus control
    FieldCue = 1u << 13      ///< a data-aware control's cue of its field: NULL, or the message of a refused post
};

/// A set of aspects.
class Aspects {
public:
    /// No aspect; one aspect alone.
    ///@{
    constexpr Aspects() = default;
    constexpr Aspects(Aspect aspect) : bits_(static_cast<std::uint16_t>(aspect)) {}
    ///@}
    /// Every aspect there is.
    static constexpr Aspects All() { return Aspects(static_cast<std::uint16_t>((1u << 14) - 1)); }

    /// Whether the set holds the aspect; any of `others`; none at all.
    ///@{
    constexpr bool Has(Aspect aspect) const { return (bits_ & static_cast<std::uint16_t>(aspect)) != 0; }
    constexpr bool HasAny(Aspects others) const { return (bits_ & others.bits_) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    ///@}
    /// The aspects of both sets.
    ///@{
    constexpr Aspects operator|(Aspects other) const { return Aspects(static_cast<std::uint16_t>(bits_ | other.bits_)); }
    constexpr Aspects& operator|=(Aspects other) { return *this = *this | other; }
    ///@}
    /// The same aspects.
    constexpr bool operator==(const Aspects&) const = default;

private:
    constexpr explicit Aspects(std::uint16_t bits) : bits_(bits) {}
    std::uint16_t bits_ = 0;
};

constexpr Aspects operator|(Aspect first, Aspect second) { return Aspects(first) | second; }

/// What a notice reports.
enum class NoticeKind : std::uint8_t {
    Changed,        ///< an aspect of the control's state changed
    Beeped,         ///< a beep (no control)
    FocusRequested, ///< the control asks for the focus; the form decides after the notice
    Repainted,      ///< the control asks to be painted
    Created,        ///< the control's Create has begun: it is not complete yet
    Leaving,        ///< the control is destroyed, or released and about to leave its form
    Closed          ///< the form closes with a modal result
};

/// What a notice says beside its kind and aspect, as the trace shows it: the
/// text written, the caret's position as the program asked it, the item index,
/// the items (read them during the call), the colour, the style, the modal
/// result. Nothing for the other notices.
using NoticeValue =
    std::variant<std::monostate, const String*, int, const TStrings*, TColor, TComboBoxStyle, TModalResult>;

/// One notification of the platform's.
struct PlatformNotice {
    /// What the notice reports.
    NoticeKind kind = NoticeKind::Changed;
    /// What changed, for NoticeKind::Changed.
    Aspect aspect = Aspect::Text;
    /// The control (the form, for Closed); nullptr for a beep.
    TControl* control = nullptr;
    /// What the trace shows of it (see NoticeValue).
    NoticeValue value;
};

/// What a host wants to know of the platform's work on a program's behalf:
/// each notice, whatever its kind. The library does not own the observers it
/// is given: one stays in force until it is replaced or removed, and must live
/// that long. Notices come on the thread that drives the controls; what an
/// observer raises goes to the code whose operation caused the notice.
class QUELT_API IPlatformObserver {
public:
    virtual ~IPlatformObserver() = default;
    /// One notice, after the control has stored what it announces.
    virtual void Notified(const PlatformNotice& notice) = 0;
};

/// Hands the notice to the observer in force, then to the listeners of every
/// notice in the order they were added, then to the listeners of the
/// control's form. A listener may add or remove listeners while it is told;
/// one removed is told nothing more.
QUELT_API void Notify(const PlatformNotice& notice);

namespace detail {
// Whether an observer or a listener of any kind is set, kept by the library
// whenever one comes or goes: read here, so that a program without a window
// builds no notice and makes no call per change.
QUELT_API extern bool platformHeard;
}  // namespace detail

/// Whether a notice given now would reach anyone.
inline bool PlatformHeard() { return detail::platformHeard; }

/// Shorthands for the library's own notices; a notice that would reach no one
/// is not built.
///@{
inline void NotifyChanged(TControl& control, Aspect aspect, NoticeValue value = {}) {
    if (PlatformHeard()) Notify(PlatformNotice{NoticeKind::Changed, aspect, &control, value});
}
inline void NotifyOf(NoticeKind kind, TControl* control, NoticeValue value = {}) {
    if (PlatformHeard()) Notify(PlatformNotice{kind, Aspect::Text, control, value});
}
///@}

/// Sets the observer; nullptr goes back to ignoring. Beeps are routed to it too.
/// Returns the one that was set before.
QUELT_API IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer);

/// Listeners of every notice hear each one after the observer, in the order
/// they were added, whichever observer is set. Removing one that is not there
/// does nothing.
///@{
QUELT_API void AddPlatformListener(IPlatformObserver* listener);
QUELT_API void RemovePlatformListener(IPlatformObserver* listener);
///@}

/// Listeners of one form hear the notices of the form itself and of the
/// components it owns, however deep, and every beep; not those of another
/// form's. A control belongs to the nearest owner that has listeners. Adding
/// a listener twice for the same form, or removing one that is not there, does
/// nothing.
///@{
QUELT_API void AddFormListener(const TComponent& form, IPlatformObserver* listener);
QUELT_API void RemoveFormListener(const TComponent& form, IPlatformObserver* listener);
///@}

}  // namespace vcl
