#pragma once
// The field objects as the screens that sell and reward them see them: an object bought or won
// appears on the field and re-reads its level.

#include <cstdint>

namespace pixling {

class FieldObjectShelf {
public:
    virtual ~FieldObjectShelf() = default;
    virtual void Levelled(int32_t id) = 0;
};

}  // namespace pixling
