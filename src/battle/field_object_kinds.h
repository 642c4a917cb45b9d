#pragma once
// The kinds of field object, one entry each, keyed by the kind column of the object state sheet
// (its "expl": "shooter", "sweeper", "spring", "glue", "pot"). An entry adds the kind's
// controller and the parts it needs (an emitter, a collider) to an object the scene has made and
// placed. Adding a kind is its controller's file and one entry in field_object_kinds.cpp; the
// content check refuses a row whose kind has no entry.

#include <span>
#include <string_view>

#include "progression/fruit_type.h"

namespace engine {
class Collider;
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class ObjectController;
class ParticleController;
class TimeManager;

// Physics layer of the spring, the glue pad and the fruits: they meet only the character (the
// sweeper meets no body, only the rain's particles).
constexpr int kFieldObjectLayer = 10;

// What the kinds take from the scene.
struct FieldObjectParts {
    ParticleController* pc = nullptr;
    TimeManager* time = nullptr;
    BigIntegerVariable* pixel = nullptr;  // what a shooter's pixels add to
    engine::Collider* magnet = nullptr;   // pulls a shooter's pixels in
    const char* fruitTemplate = nullptr;  // what a pot holds
    FruitType fruit = FruitType::haste;   // the fruits of this object's pot
};

struct FieldObjectKind {
    std::string_view key;
    ObjectController* (*add)(engine::Scene& scene, engine::Object& object,
                             const FieldObjectParts& parts);
};

std::span<const FieldObjectKind> FieldObjectKinds();
// The entry of `key`, or none.
const FieldObjectKind* FindFieldObjectKind(std::string_view key);

}  // namespace pixling
