#pragma once

#include <optional>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace sortie::fixture {

// The peak memory of this process so far, in KiB, or nothing where the
// system does not tell it. A test that reads a huge file bounds the growth.
inline std::optional<long> PeakMemoryKib() {
#ifdef _WIN32
    return std::nullopt;
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return std::nullopt;
    }
    return usage.ru_maxrss;
#endif
}

}  // namespace sortie::fixture
