#pragma once

// The size a benchmark runs at. Without INSA_BENCH_SMALL each bench runs at the size its limits
// are stated for; with INSA_BENCH_SMALL=1 (CI runs every bench once so, see bench/README.md) it
// runs the same code at a small size of its own choosing, so that a bench that can no longer
// produce its figure fails in CI within seconds. Its time limits count ten times over there (limit below).
#include <cstdlib>
#include <cstring>

namespace insa::bench {

inline bool smallRun()
{
    const char *value = std::getenv("INSA_BENCH_SMALL");
    return value && *value && std::strcmp(value, "0") != 0;
}

// `full` normally, `small` with INSA_BENCH_SMALL set.
inline int sized(int full, int small)
{
    return smallRun() ? small : full;
}

// A time limit as stated for the full size (in the unit the bench measures), which it returns
// unchanged there; at the small size ten times it. The small run is CI's, among the other tests on
// a loaded machine, where a figure grows several times over: it is there to tell a bench that can
// no longer produce its figure, or work grown from seconds to minutes, not a slow machine. The
// full size's limit is at least its figure on a quiet machine and the small size's work is at most
// the full size's, so the small run has ten times its quiet figure or more. The limits printed are
// the full size's.
inline double limit(double fullSize)
{
    return smallRun() ? fullSize * 10 : fullSize;
}

} // namespace insa::bench
