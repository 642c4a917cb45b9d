#pragma once
// Puts the progression parts that sit on the battle screen into the main scene: the skill row,
// the relic screen with its slots and identifier, the message box, and their saves.

namespace engine {
class Object;
}

namespace pixling {

class BigIntegerVariable;
class IntegerVariable;
class SaveManager;
class Timer;
struct RelicScreen;

struct ProgressionWiring {
    engine::Object* root = nullptr;  // holds the managers and the shared assets
    engine::Object* mainCanvas = nullptr;
    engine::Object* worldCanvas = nullptr;  // where the pickup texts rise
    BigIntegerVariable* crystal = nullptr;
    Timer* timer = nullptr;
    SaveManager* save = nullptr;
    // Shared with the save: LastCookStarted ("lastCooked") and the achievement counters of
    // skill starts and identified relics. None: the progression keeps its own.
    IntegerVariable* lastCooked = nullptr;
    IntegerVariable* skillful = nullptr;
    IntegerVariable* decipher = nullptr;

    // Made here.
    engine::Object* skillRow = nullptr;
    RelicScreen* relics = nullptr;
};

// Call inside Scene::Build, after the save manager exists. The skill row sits on the battle
// screen below the shop's lists; the relic screen and the message box go above everything.
void AddSkillButtons(ProgressionWiring& wiring);
void AddRelicsAndMessages(ProgressionWiring& wiring);

}  // namespace pixling
