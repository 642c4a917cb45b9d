#pragma once
// Puts the battle into the main scene: the walled field, the real character
// (collecting body and magnet), the wave holder with its buttons and texts,
// and the adapters that let the enemies reach the economy and the sounds.

#include <vector>

#include "platform/core/math.h"

namespace engine {
class Application;
class Label;
class Object;
class ParticleEmitter;
class SaveStore;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterController;
class CharacterData;
class EnemyHolder;
class IntegerList;
class IntegerVariable;
class ParticleController;
class RandomAdController;
struct SaveParts;
class RandomAdController;
class Timer;
class TimeManager;

struct BattleWiring {
    // From the scene.
    ParticleController* pc = nullptr;
    TimeManager* time = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    BigIntegerVariable* valuePerCoin = nullptr;
    IntegerVariable* timeScale = nullptr;
    IntegerList* collected = nullptr;
    Timer* timer = nullptr;
    engine::Object* root = nullptr;        // holds the managers
    engine::Object* mainCanvas = nullptr;  // screen canvas
    engine::Label* levelText = nullptr;    // "Lv." label
    engine::Vec2 viewHalf{6.75f, 12};      // half the visible field
    float topInset = 0;                    // world units the counters bar covers at the top
    bool bot = false;
    SaveParts* save = nullptr;           // the store and the save manager, made first
    RandomAdController* gift = nullptr;  // the falling gift, tapped on the play surface

    // Made here.
    engine::Object* adPage = nullptr;  // the ad list, opened by its menu tab
    CharacterController* character = nullptr;
    EnemyHolder* holder = nullptr;
    engine::SaveStore* store = nullptr;
    BigIntegerVariable* crystal = nullptr;
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    // The achievement counters in the order of the achievement sheet's rows.
    std::vector<IntegerVariable*> achievementCounters;
};

// Call inside Scene::Build, after the particle controller and its emitters exist.
void AddBattle(engine::Scene& scene, engine::Application& app, BattleWiring& wiring);

}  // namespace pixling
