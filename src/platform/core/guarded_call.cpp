#include "platform/core/guarded_call.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

void ReportComponentFailure(const Component& component, const char* what, const char* message) {
    Log::Error(std::string(what) + " of a component on '" + component.GetObject().Name() +
               "' failed: " + message);
}

}  // namespace engine
