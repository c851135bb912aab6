#pragma once

// The size a benchmark runs at. Without INSA_BENCH_SMALL each bench runs at the size its limits
// are stated for; with INSA_BENCH_SMALL=1 (CI runs every bench once so, see bench/README.md) it
// runs the same code at a small size of its own choosing, so that a bench that can no longer
// produce its figure fails in CI within seconds. The limits stay in force at the small size.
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

} // namespace insa::bench
