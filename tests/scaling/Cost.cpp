#include "Cost.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace scaling {
namespace {
thread_local std::uint64_t castsMade = 0;
}  // namespace

double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t CastsSoFar() { return castsMade; }

}  // namespace scaling

// The runtime's own function does the cast; this one counts it on the way.
namespace __cxxabiv1 {
extern "C" void* __dynamic_cast(const void* object, const __class_type_info* from, const __class_type_info* to,
                                std::ptrdiff_t hint) {
    using Cast = void* (*)(const void*, const __class_type_info*, const __class_type_info*, std::ptrdiff_t);
    static const Cast runtimeCast = [] {
        auto found = reinterpret_cast<Cast>(::dlsym(RTLD_NEXT, "__dynamic_cast"));
        if (!found) {
            std::fputs("scaling check: the C++ runtime's __dynamic_cast is not found\n", stderr);
            std::abort();
        }
        return found;
    }();
    ++scaling::castsMade;
    return runtimeCast(object, from, to, hint);
}
}  // namespace __cxxabiv1
