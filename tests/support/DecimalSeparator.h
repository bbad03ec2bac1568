#pragma once
// Sets the user's decimal separator for the life of a test.

#include <optional>
#include <string>

#include "vcl/rtl/Locale.h"

namespace quelt::testing {

class DecimalSeparator {
public:
    explicit DecimalSeparator(std::string separator) { vcl::SetUserDecimalSeparator(std::move(separator)); }
    ~DecimalSeparator() { vcl::SetUserDecimalSeparator(std::nullopt); }
    DecimalSeparator(const DecimalSeparator&) = delete;
    DecimalSeparator& operator=(const DecimalSeparator&) = delete;
};

}  // namespace quelt::testing
