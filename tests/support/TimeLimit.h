#pragma once

#include <QtGlobal>
#include <algorithm>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#define INSA_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INSA_TEST_SANITIZED 1
#endif
#endif

namespace insa::test {

// The time guards of the tests tell minutes from seconds: work that grows with hostile input, or
// a quadratic where a linear pass belongs, which no constant factor hides. A guard states the
// processor time its work takes on a quiet machine (`quietMs`, measured in the release build) and
// allows ten times it, a second at the least: on a loaded machine processor time still grows, as
// the caches and the memory are shared (a spreadsheet reader's 0.2 s took 1.36 s of processor
// time in a cold two-core CI with the other cores busy), and a limit close to the quiet figure
// fails there while nothing is wrong. Under the sanitizers, whose checks slow every memory access
// and allocation, forty times that again.
constexpr qint64 kLoadedMachineRoom = 10;
constexpr qint64 kLeastLimitMs = 1000;

constexpr qint64 cpuLimitMs(qint64 quietMs)
{
    const qint64 ms = std::max(quietMs * kLoadedMachineRoom, kLeastLimitMs);
#if defined(INSA_TEST_SANITIZED)
    return ms * 40;
#else
    return ms;
#endif
}

// The processor time of this process since it was made or started, in milliseconds, for the
// limits above: unlike the wall clock it does not grow while other programs wait for the
// processors (on a shared machine at a load of 30 to 50 the spreadsheet readers' tests took 1.8 to
// 7 s of wall time against a limit of 1 s).
class CpuTimer
{
public:
    CpuTimer() { start(); }
    void start() { m_start = now(); }
    qint64 elapsed() const { return (now() - m_start) / 1000000; }

private:
    static qint64 now()
    {
        timespec ts {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    qint64 m_start = 0;
};

} // namespace insa::test
