#pragma once
// The paths whose work grows with the number of controls of a form or the
// characters of a text. Each makes what it needs for `n` (a form of n
// controls, a text of n characters), measures the work itself and returns
// its cost; making and taking down are not measured.

#include <string>

#include "Cost.h"

namespace scaling {

// Where the i-th control of a form sits: in rows of eight.
struct Place {
    int left;
    int top;
    int width;
};
Place PlaceOf(int i);

// A form's stored text: a form of `count` controls of the class, each with
// a name and its place; with `reversedTabOrder` each stores its place in
// the tab order, last to first.
std::string FormText(const std::string& className, int count, bool reversedTabOrder = false);

// The class library: reading a form's text into a form, writing a form's
// text, freeing a form's controls one by one.
Cost ReadForm(int n);
Cost ReadFormWithStoredTabOrders(int n);
Cost WriteForm(int n);
Cost WriteFormWithStoredTabOrders(int n);
Cost FreeOldestFirst(int n);
Cost FreeNewestFirst(int n);

// The control: a form of boxes shown in a window; a long text pasted into a
// box, character by character the work of the box's filter.
Cost ShowFormOfBoxes(int n);
Cost PasteIntoIntegerBox(int n);
Cost PasteIntoRealBox(int n);

// The designer: opening a form file of n boxes in its window; moving all n,
// selected, by an arrow key on the designed form.
Cost OpenInDesigner(int n);
Cost MoveAllSelectedInDesigner(int n);

}  // namespace scaling
