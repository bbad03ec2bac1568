#pragma once
// Texts that resources store as UTF-16.

#include <cstdint>
#include <span>
#include <string>

namespace formhost {

// UTF-16LE up to the first zero code unit (or the end) as UTF-8. An odd last
// byte is ignored; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> data);

}  // namespace formhost
