#pragma once

#include <cstdio>
#include <cstdlib>

namespace lz::fuzz {

// Stops the run, for libFuzzer to keep the input, when a promise is broken.
inline void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

}  // namespace lz::fuzz
