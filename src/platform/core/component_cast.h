#pragma once
// The component as a T, or null: the answer of dynamic_cast, found faster. dynamic_cast walks
// the class tree and compares type names on every call, and the canvas asks it about every
// component of every screen element twice a frame. Whether a complete type is a T never
// changes, so the answer is kept per complete type; a component type then costs one real
// dynamic_cast per T it is asked about.

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);  // an interface beside Component
    } else {
        if (!component) return nullptr;
        struct Answer {
            const std::type_info* type;
            bool isT;
        };
        // Per thread, so no lock; type_info objects live as long as the program.
        static thread_local std::vector<Answer> answers;
        const std::type_info* type = &typeid(*component);
        for (const Answer& answer : answers) {
            if (answer.type == type) return answer.isT ? static_cast<T*>(component) : nullptr;
        }
        T* cast = dynamic_cast<T*>(component);
        answers.push_back({type, cast != nullptr});
        return cast;
    }
}

}  // namespace engine
