#pragma once
// Basic types of the host runtime.

#include <cstdint>
#include <limits>
#include <string>

#include "vcl/rtl/Generation.h"

namespace vcl {

/// The 80-bit extended-precision type. On x86-64 `long double` is the x87
/// format: 64 mantissa bits with an explicit integer bit.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the x87 80-bit format");

/// Text is a byte string; operations that take positions count from 1 where
/// the class library's routines do.
using String = std::string;

// The result type of Round differs between the host generations.
#if VCL_GENERATION >= 4
using RoundResult = std::int64_t;
#else
using RoundResult = std::int32_t;
#endif

}  // namespace vcl
