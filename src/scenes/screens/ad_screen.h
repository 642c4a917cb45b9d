#pragma once
// The rewarded ads in the main scene: the two house-ad networks and their full-screen
// promotion, the ad manager, the ad list page (its tab is among the screens' menu tabs), the
// falling gift's ad offer popup, and the skill-reset button's link to the manager.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class AdManager;
class AdPopup;
class BigIntegerVariable;
class CharacterData;
class HouseAdNetwork;
class IntegerList;
class LockHolderKeeper;
class RandomAdController;
class Timer;

struct AdWiring {
    engine::Object* root = nullptr;  // holds the manager and the networks
    engine::Object* mainCanvas = nullptr;
    engine::Object* tabBar = nullptr;    // the shop's tab bar; the ad list stands above it
    engine::Object* skillRow = nullptr;  // its fifth button offers the skill-reset ad
    BigIntegerVariable* crystal = nullptr;
    Timer* timer = nullptr;
    IntegerList* lastADShownTimes = nullptr;  // restored and saved by the save manager
    LockHolderKeeper* keeper = nullptr;
    CharacterData* cData = nullptr;
    RandomAdController* gift = nullptr;
};

struct AdScreen {
    AdManager* manager = nullptr;
    HouseAdNetwork* primary = nullptr;
    HouseAdNetwork* fallback = nullptr;
    engine::Object* page = nullptr;  // the ad list
    AdPopup* popup = nullptr;        // the falling gift's offer
};

// Call inside Scene::Build, after the shop, the skill row and the relic screen exist.
AdScreen AddAdScreen(engine::Scene& scene, const AdWiring& wiring);

}  // namespace pixling
