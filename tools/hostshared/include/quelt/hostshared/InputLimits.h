#pragma once
// How much of a file the host and the designer read.

#include <cstddef>

namespace hostshared {

// Far beyond any form or script a person writes; a larger file is refused
// unread, so that a hostile or mistaken input cannot take the memory.
inline constexpr std::size_t kMaxInputFileBytes = 16 * 1024 * 1024;

}  // namespace hostshared
