#pragma once
// The game's menu screens on top of the battle field: the tutorial, the settings (with the backups
// page it opens), the boss hunt and the collection, character, exchange and achievement lists,
// with the menu that opens them.
// Each screen is built by a function of its own, one header per screen in this folder; the menu
// column is the table kMenuScreens in game_screens.cpp.

#include <vector>

namespace engine {
class Application;
class Object;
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
class TimeManager;

struct ScreensWiring {
    engine::Object* root = nullptr;
    engine::Object* mainCanvas = nullptr;
    engine::Object* topBar = nullptr;
    engine::Object* worldCanvas = nullptr;
    engine::Object* battleIcon = nullptr;  // the crossed swords of the counters bar
    engine::SaveStore* store = nullptr;
    BigIntegerVariable* crystal = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    CharacterData* cData = nullptr;
    IntegerList* collected = nullptr;
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    // The achievement counters in the order of the achievement sheet's rows.
    std::vector<IntegerVariable*> achievementCounters;
    ParticleController* pc = nullptr;
    CharacterController* character = nullptr;
    EnemyHolder* holder = nullptr;
    TimeManager* time = nullptr;
    // The rain view plays past the tutorial: nobody reads its popups there. The bot plays it.
    bool tutorial = true;

    // Made here: the menu column and the screens' pages.
    engine::Object* adPage = nullptr;  // the ad list; it gets the menu's last tab
    engine::Object* menu = nullptr;
    engine::Object* settingsButton = nullptr;
    engine::Object* crystals = nullptr;  // the crystal counter
    std::vector<engine::Object*> pages;  // the full pages (settings, hunt)
};

// Call inside Scene::Build after the battle.
void AddGameScreens(engine::Scene& scene, engine::Application& app, ScreensWiring& wiring);

}  // namespace pixling
