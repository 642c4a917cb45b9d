#pragma once
// The relic screen: the slots of unidentified relics, the identifier with its start button and
// clock, the crystals; opened from a button on the battle screen. Also the template of an
// unidentified relic.

namespace engine {
class Button;
class Content;
class Object;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class GotchaSheet;
class IntegerVariable;
class LockHolderKeeper;
class RelicIdentifier;
class RelicSheet;
class Timer;

struct RelicScreenWiring {
    engine::Object* mainCanvas = nullptr;
    BigIntegerVariable* crystal = nullptr;
    Timer* timer = nullptr;
    IntegerVariable* lastCooked = nullptr;   // LastCookStarted, saved as "lastCooked"
    IntegerVariable* cookingTime = nullptr;  // identification seconds
    IntegerVariable* decipher = nullptr;     // achievement counter of identified relics
    RelicSheet* relics = nullptr;
    GotchaSheet* gotcha = nullptr;
};

struct RelicScreen {
    static constexpr int kSlots = 8;
    static constexpr int kCookingSeconds = 1800;

    engine::Object* page = nullptr;
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    LockHolderKeeper* keeper = nullptr;
    RelicIdentifier* identifier = nullptr;
};

// Call inside Scene::Build; registers the relic template too.
RelicScreen AddRelicScreen(const RelicScreenWiring& wiring);

}  // namespace pixling
