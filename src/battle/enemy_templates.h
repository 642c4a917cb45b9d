#pragma once
// The enemy templates, built in code and registered by content path:
//   "Prefabs/Enemy/Box", ".../Bomb", ".../Pixel", ".../Present", ".../Fast", ".../Boss".
// Each is a dynamic body that sinks at a steady speed (gravity against drag), a contact box,
// a body sprite with its animation and an HP bar; the boss adds its time bar.

#include <string>

namespace engine {
class Content;
}

namespace pixling {

class BigIntegerVariable;
class BossSheet;
class Evol;
class IntegerVariable;
class ObjectInfoSheet;
class WaveSheet;

// The shared assets the templates reference.
struct EnemyAssets {
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    IntegerVariable* SunnyDay = nullptr;
    IntegerVariable* SoftFeeling = nullptr;
    IntegerVariable* fullHouse = nullptr;
    BossSheet* bossDB = nullptr;
    WaveSheet* waveDB = nullptr;
    Evol* evolDB = nullptr;
    ObjectInfoSheet* objectInfoDB = nullptr;
    BigIntegerVariable* crystal = nullptr;
    // Physics layer of every enemy; the scene's collision matrix decides what it touches.
    int layer = 8;
    // Template of the fruit a present drops (none: it drops nothing).
    std::string presentFruit{};
};

struct EnemyPrefabs {
    static constexpr const char* kBox = "Prefabs/Enemy/Box";
    static constexpr const char* kBomb = "Prefabs/Enemy/Bomb";
    static constexpr const char* kPixel = "Prefabs/Enemy/Pixel";
    static constexpr const char* kPresent = "Prefabs/Enemy/Present";
    static constexpr const char* kFast = "Prefabs/Enemy/Fast";
    static constexpr const char* kBoss = "Prefabs/Enemy/Boss";
};

void RegisterEnemyTemplates(engine::Content& content, const EnemyAssets& assets);

}  // namespace pixling
