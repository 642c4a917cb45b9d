#pragma once
// The component as a T, or null: the answer of dynamic_cast, found faster. dynamic_cast walks
// the class tree and compares type names on every call, and the canvas asks about every
// component of every screen element every frame. Whether a component is a T never changes, so
// the first answer is kept in the component itself for the first 32 types asked about (a bit
// test afterwards); types asked about later keep their answers per complete type.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace engine {

namespace detail {
// A small number for each type asked about, in the order they are first asked (one counter
// for the whole program, in component.cpp).
int NextCastQuestion();
constexpr int kCastQuestionsKept = 32;
}  // namespace detail

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);  // an interface beside Component
    } else {
        if (!component) return nullptr;
        static const int question = detail::NextCastQuestion();
        if (question < detail::kCastQuestionsKept) {
            const uint64_t asked = uint64_t{1} << (2 * question), yes = asked << 1;
            uint64_t& answers = component->castAnswers_;
            if (answers & asked) return (answers & yes) ? static_cast<T*>(component) : nullptr;
            T* cast = dynamic_cast<T*>(component);
            answers |= asked | (cast ? yes : 0);
            return cast;
        }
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
