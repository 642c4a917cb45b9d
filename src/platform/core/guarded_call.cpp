/*
 * Turns the exception being handled into text and logs failures under the owning object's name.
 */
#include "platform/core/guarded_call.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

std::string CurrentFailure() {
    try {
        // Rethrows the exception being handled to learn its type; outside a catch block this calls
        // std::terminate.
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown failure";
    }
}

void ReportComponentFailure(const Component& component, const char* what,
                            const std::string& message) {
    Log::Error(std::string(what) + " of a component on '" + component.GetObject().Name() +
               "' failed: " + message);
}

}  // namespace engine
