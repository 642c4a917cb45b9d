#pragma once
// The template of the fruit a defeated present drops.

namespace engine {
class Content;
}

namespace pixling {

class BigIntegerVariable;

inline constexpr const char* kDroppedFruitTemplate = "Prefabs/DroppedFruit";

// Registers it once; returns its path.
const char* RegisterDroppedFruit(engine::Content& content, BigIntegerVariable* crystal);

}  // namespace pixling
