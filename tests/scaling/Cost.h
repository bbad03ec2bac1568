#pragma once
// What a run of a path costs: the processor time of the calling thread and
// the dynamic casts it made, between the start and the end of the work.
//
// The casts are counted by taking the place of the C++ runtime's cast
// function for the whole process (the program exports its own, which every
// library and the loaded package call), so that the class library's, the
// window layer's and the package's casts all count without a counter in
// their code.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace scaling {

struct Cost {
    double seconds = 0;
    std::uint64_t casts = 0;
};

// The processor time this thread has used, in seconds: on a shared machine
// the wall clock would measure the neighbours too.
double ThreadSeconds();
// The dynamic casts this thread has made so far.
std::uint64_t CastsSoFar();

// The cost of `work`; what the caller does before and after it (making the
// form, taking it down) is not part of it.
template <class Work>
Cost Measured(Work&& work) {
    const std::uint64_t castsBefore = CastsSoFar();
    const double start = ThreadSeconds();
    std::forward<Work>(work)();
    const double seconds = ThreadSeconds() - start;
    return {seconds, CastsSoFar() - castsBefore};
}

// A path whose work did not do what it is for measures nothing: it raises.
inline void Expect(bool done, const std::string& whatWasNot) {
    if (!done) throw std::runtime_error(whatWasNot);
}

}  // namespace scaling
