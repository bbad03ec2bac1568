#include "vcl/data/FieldCue.h"

#include "vcl/controls/PlatformObserver.h"

namespace vcl {

void TFieldCue::ShowFieldCue(TControl& control, bool fieldIsNull, const String& error) {
    if (fieldIsNull == cueNull_ && error == cueError_) return;
    cueNull_ = fieldIsNull;
    cueError_ = error;
    NotifyChanged(control, Aspect::FieldCue);
}

}  // namespace vcl
