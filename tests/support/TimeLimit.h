#pragma once

#include <QtGlobal>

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

} // namespace insa::test
