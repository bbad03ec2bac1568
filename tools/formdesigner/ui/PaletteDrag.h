#pragma once
// Dragging a class from the palette onto the form: a press on a class's
// button and a move beyond the drag distance starts a drag that the form's
// surface takes as placing the class where it is dropped.

#include <string>

class QToolButton;

namespace formdesigner {

// The button drags its class from now on.
void DragClassFrom(QToolButton& button, const std::string& className);

}  // namespace formdesigner
