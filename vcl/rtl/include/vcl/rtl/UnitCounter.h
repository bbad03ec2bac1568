#pragma once
// A unit's start-up counter: the start-up that finds it at zero does the
// unit's work; each start-up subtracts one and each shut-down adds one.

#include <cstdint>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A unit's start-up counter: the start-up that finds it at zero does the unit's work; each start-up subtracts one
/// and each shut-down adds one.
class QUELT_API UnitCounter {
public:
    /// True when this start-up is the one that does the work.
    ///@{
    bool Start() { return count_-- == 0; }
    void Stop() { ++count_; }
    std::int32_t Value() const { return count_; }
    ///@}

private:
    std::int32_t count_ = 0;
};

}  // namespace vcl
