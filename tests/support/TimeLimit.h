#pragma once

#include <QtGlobal>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#define INSA_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INSA_TEST_SANITIZED 1
#endif
#endif

namespace insa::test {

// A test's time limit in milliseconds: as given in the release build, forty times it under the
// sanitizers, whose checks slow every memory access and allocation. The limits guard against
// work that grows with hostile input (minutes, not milliseconds), which a constant factor does
// not hide.
constexpr qint64 timeLimitMs(qint64 ms)
{
#if defined(INSA_TEST_SANITIZED)
    return ms * 40;
#else
    return ms;
#endif
}

// The processor time of this process since it was made or started, in milliseconds, for the
// limits above: unlike the wall clock it does not grow when other programs share the processors
// (on a shared machine at a load of 30 to 50 the spreadsheet readers' tests took 1.8 to 7 s of
// wall time against their limit of 1 s).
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
