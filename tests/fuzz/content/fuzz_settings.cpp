// The settings file: any text is taken whole or refused whole with the reason logged.

#include <string>

#include "fuzz/content/fuzz_check.h"
#include "fuzz/content/fuzz_targets.h"
#include "platform/store/settings.h"

namespace pixling {

int FuzzSettings(const uint8_t* data, size_t size) {
    engine::Settings settings;
    const bool taken =
        settings.ReadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // Refused text leaves only the defaults.
    if (!taken) FUZZ_CHECK(settings.Get("fuzzKeyNobodyUses", 7) == 7);
    (void)settings.Get("backendUrl", "");
    (void)settings.Get("port", 0);
    (void)settings.Get("offline", false);
    return 0;
}

}  // namespace pixling
