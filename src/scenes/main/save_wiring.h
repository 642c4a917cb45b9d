#pragma once
// The save store of the main scene and the save manager that fills it, made first so that the
// store is there for every manager that reads its own keys (language, volumes, play time) and
// the manager restores the progress before anything else in the scene becomes active.
//
// Which file: PIXLING_SAVE when set (any run, the bot's too); otherwise a headless run or the
// bot plays on a temporary file of its own, removed with the scene; a player at a window plays
// on the save in the data folder.

#include <array>

#include "numbers/value_assets.h"

namespace engine {
class Application;
class Object;
class SaveStore;
class Scene;
}  // namespace engine

namespace pixling {

class SaveManager;

// The achievement counters in the order of the achievement sheet's rows.
enum AchieveCounter : int {
    kSunnyDay = 0,
    kSoftFeeling,
    kTransformer,
    kDecipher,
    kSkillful,
    kSuperSonic,
    kSavingForFuture,
    kFullHouse,
    kAchieveCounters
};

struct SaveParts {
    engine::SaveStore* store = nullptr;
    SaveManager* manager = nullptr;
    // Shared assets that only the save keeps so far.
    std::array<IntegerVariable, kAchieveCounters>* achieveParams = nullptr;
    IntegerVariable* lastCooked = nullptr;
    IntegerList* lastADShownTimes = nullptr;
};

// Call inside Scene::Build, on the root object, before any other manager is added.
SaveParts AddSaveManager(engine::Scene& scene, engine::Object& root, bool bot);

// After the screen canvas exists: the grant popup, the message that a damaged save was set
// aside (with the backup that replaced it) and the warning that saving fails.
void AddSaveNotices(engine::Scene& scene, SaveParts& parts, engine::Object& mainCanvas);

}  // namespace pixling
