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
    /// Counts a start-up; true when this start-up is the one that does the work.
    bool Start() { return count_-- == 0; }
    /// Counts a shut-down.
    void Stop() { ++count_; }
    /// The count: 0 before the first start-up and after as many shut-downs as
    /// start-ups, negative while the unit is started.
    std::int32_t Value() const { return count_; }

private:
    std::int32_t count_ = 0;
};

}  // namespace vcl
