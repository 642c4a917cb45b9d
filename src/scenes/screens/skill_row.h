#pragma once
// The row of five skill buttons on the battle screen.

namespace engine {
class Object;
}

namespace pixling {

class IntegerVariable;
class SkillSheet;
class Timer;

struct SkillRowWiring {
    engine::Object* mainCanvas = nullptr;
    SkillSheet* skills = nullptr;
    Timer* timer = nullptr;
    IntegerVariable* skillful = nullptr;  // achievement counter of skill starts
};

// Call inside Scene::Build. Returns the row object (its children are the buttons, in order).
engine::Object* AddSkillRow(const SkillRowWiring& wiring);

}  // namespace pixling
