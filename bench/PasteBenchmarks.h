#pragma once
// What the benchmarks that work on a control share.

namespace quelt::bench {

// The unit starts once, before the first control exists, as in an
// application, and shuts down when the program ends.
void EnsureUnitRunning();

}  // namespace quelt::bench
