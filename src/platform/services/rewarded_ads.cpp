/*
 * Gives each ad result a fixed lowercase name.
 */
#include "platform/services/rewarded_ads.h"

namespace engine {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            return "finished";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumeration.
    return "failed";
}

}  // namespace engine
