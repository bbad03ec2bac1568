#pragma once
// What assistive technology hears of a control: its name, from the label
// that leads to it (the label whose FocusControl it is) or else its own
// Name, and a description of what it takes (its data type and bounds, read
// from its published properties, so the window needs no control's class).

#include <string>

namespace vcl {
class TControl;
}

namespace vclqt {

std::string AccessibleNameOf(const vcl::TControl& control);
std::string AccessibleDescriptionOf(const vcl::TControl& control);

}  // namespace vclqt
