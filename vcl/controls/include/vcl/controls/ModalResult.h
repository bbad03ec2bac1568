#pragma once
// The result a dialog closes with.

#include <array>
#include <cstdint>
#include <span>

#include "vcl/rtl/Generation.h"

namespace vcl {

// mrNone: the form stays open.
enum TModalResult : std::uint8_t { mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrClose, mrAll };

inline std::span<const char* const> EnumMemberNames(TModalResult) {
    static constexpr std::array<const char*, 10> names{"mrNone",   "mrOk", "mrCancel", "mrAbort", "mrRetry",
                                                       "mrIgnore", "mrYes", "mrNo",    "mrClose", "mrAll"};
    return names;
}

}  // namespace vcl
