// The libFuzzer entry of one target, picked at build time by PIXLING_FUZZ_ENTRY.

#include <cstddef>
#include <cstdint>

#include "fuzz/content/fuzz_targets.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged once per input; they are what is expected, not news.
    engine::Log::ToFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return pixling::PIXLING_FUZZ_ENTRY(data, size);
}
