#pragma once
// TFieldCue: what a control bound to a field shows beside its value, for a
// window to show it: that the field is NULL (an empty box says so with a
// placeholder), and the message of a post refused on that field (shown
// beside the control). A data-aware control derives from it besides its
// control class, so that a window reads the cue without knowing the class.

#include "vcl/controls/Control.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The cue a data-aware control gives of its field. The control sets it as its field or its record changes, and
/// as a post is refused on its field; the platform hears of a change as Aspect::FieldCue of the control.
class QUELT_API TFieldCue {
public:
    virtual ~TFieldCue() = default;

    /// Whether the field shown is NULL: its box is empty and is no empty text.
    bool CueNull() const { return cueNull_; }
    /// The message of the post refused on the field; empty when there is none.
    const String& CueError() const { return cueError_; }

protected:
    /// Stores the cue of `control` (the object that derives from this one) and tells the platform when it differs.
    void ShowFieldCue(TControl& control, bool fieldIsNull, const String& error);

private:
    bool cueNull_ = false;
    String cueError_;
};

}  // namespace vcl
