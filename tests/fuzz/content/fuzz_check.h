/*
 * Prints the failed condition and its place to stderr, then aborts, which libFuzzer treats as a
 * crash and reports with the input.
 */
#pragma once
// The fuzz entries' own check: unlike assert it stays on in release builds.

#include <cstdio>
#include <cstdlib>

// The do-while makes the macro a single statement, so it also works under an if without braces.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                    \
            std::abort();                                                                \
        }                                                                                \
    } while (0)
