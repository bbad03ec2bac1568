#pragma once
// What a program that opens a Qt window checks before it starts Qt: whether
// there is anywhere to show it, and keeping Qt's own notices about its
// surroundings from the user.

#include <string>
#include <string_view>

#include "vcl/rtl/Export.h"

namespace vclqt {

/// True when Qt can open a window here: the platform chosen by
/// QT_QPA_PLATFORM needs no display (offscreen, minimal, ...), or there is
/// an X or Wayland display to connect to (a local X display by its socket).
QUELT_API bool DisplayAvailable();

/// The one line for a user without a display: `program` needs one, or
/// `offscreenOption` (such as "--screenshot PNG"; none when empty) with QT_QPA_PLATFORM=offscreen.
QUELT_API std::string NoDisplayLine(std::string_view program, std::string_view offscreenOption);

/// Keeps Qt's start-up chatter from the user, to be called before the
/// application object is made: a private runtime folder when XDG_RUNTIME_DIR
/// is not set, and a message handler that drops Qt's notices about what its
/// platform plugin cannot do. Every other message, warnings and errors of
/// the program's own included, goes on to the handler before it.
QUELT_API void QuietQtStartUp();

}  // namespace vclqt
