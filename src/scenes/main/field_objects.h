#pragma once
// The field objects (pets) of the main scene: the eight devices by id, their charge bars, the
// pot fruits' template and the manager that shows the owned ones.

#include "battle/field_object_kinds.h"  // kFieldObjectLayer

namespace engine {
class Collider;
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterData;
class ObjectManager;
class ParticleController;
class Timer;
class TimeManager;
class ViewScaler;

struct FieldObjectWiring {
    ParticleController* pc = nullptr;  // the objects sit under it, so they follow its colours
    TimeManager* time = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;    // what the shooters' pixels add to
    BigIntegerVariable* crystal = nullptr;  // what the gem pot's fruits add to
    Timer* timer = nullptr;
    ViewScaler* view = nullptr;
    engine::Collider* magnet = nullptr;  // pulls the shooters' pixels in
    float fieldHalfWidth = 0;            // world units from the middle to a side wall
};

// Call inside Scene::Build, after the particle controller, the character and the view scaler.
ObjectManager* AddFieldObjects(engine::Scene& scene, const FieldObjectWiring& wiring);

}  // namespace pixling
