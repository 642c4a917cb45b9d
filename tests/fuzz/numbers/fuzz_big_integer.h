#pragma once
// The fuzz entry shared by the libFuzzer build and the seed replay test.

#include <cstddef>
#include <cstdint>

namespace pixling {

// Runs one fuzz input; aborts with a message when a check fails.
int FuzzBigInteger(const uint8_t* data, size_t size);

}  // namespace pixling
