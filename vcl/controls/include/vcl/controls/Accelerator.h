#pragma once
// Captions with an accelerator: "&" marks the letter after it (shown
// underlined; Alt and that letter act on the control), "&&" is a literal "&".

#include <optional>
#include <string>
#include <string_view>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

// The marked character of the caption, or nothing. The first mark counts.
QUELT_API std::optional<char> AcceleratorOf(std::string_view caption);
// Whether the key, without regard to the case of letters, is the caption's
// accelerator.
QUELT_API bool IsAcceleratorOf(char key, std::string_view caption);
// The caption as shown: marks removed, "&&" as "&".
QUELT_API std::string ShownCaption(std::string_view caption);

}  // namespace vcl
