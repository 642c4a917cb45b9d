#pragma once
// Game code runs guarded: a callback that throws is logged and the game goes on.

#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

// Inside a catch block: what the exception being handled says, or "unknown
// failure" for one that is no std::exception.
std::string CurrentFailure();

// Logs "<what> of a component on '<object>' failed: <message>".
void ReportComponentFailure(const Component& component, const char* what,
                            const std::string& message);

// Runs call(); a failure abandons the rest of it and is logged, never passed on.
template <class Call>
void CallGuarded(const Component& component, const char* what, Call&& call) {
    try {
        call();
    } catch (...) {
        ReportComponentFailure(component, what, CurrentFailure());
    }
}

// Every enabled component of the object hears call(component) while the object
// stays active; a failing handler is logged and the rest still hear.
template <class Call>
void TellComponents(Object& object, const char* what, Call&& call) {
    const size_t count = object.Components().size();
    for (size_t i = 0; i < count; ++i) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        Component& c = *object.Components()[i];
        if (!c.IsActiveAndEnabled()) continue;
        CallGuarded(c, what, [&] { call(c); });
    }
}

}  // namespace engine
