#pragma once
// What assistive technology gets of the window's own widgets where Qt's
// stock interfaces say too little: the form's window is a dialog, and the
// event log is read-only text with a name; an announcement is a
// notification.

namespace vclqt {

/// Installs the interfaces with Qt's accessibility, once for the program;
/// each widget that needs one calls it when it is made.
void InstallAccessibleWidgets();

}  // namespace vclqt
