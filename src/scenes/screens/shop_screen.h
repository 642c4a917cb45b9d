#pragma once
// The battle screen's shop: a tab bar along the bottom that opens, in one tap each, the lists
// of power abilities, growth abilities, skills, pets and relic ranks. A tab whose list holds an
// affordable upgrade carries a badge.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterData;
class FieldObjectShelf;
class IntegerVariable;

struct ShopWiring {
    engine::Object* mainCanvas = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;       // pays the power list
    BigIntegerVariable* whitePixel = nullptr;  // the coins: growth, skills, pets
    BigIntegerVariable* crystal = nullptr;
    // Achievement counters the purchases count.
    IntegerVariable* superSonic = nullptr;
    IntegerVariable* savingForFuture = nullptr;
    IntegerVariable* fullHouse = nullptr;
    FieldObjectShelf* fieldObjects = nullptr;
};

// The screen's pieces, for the bot and the tests.
struct ShopScreen {
    engine::Object* tabBar = nullptr;
    engine::Object* pages[5] = {};  // power, growth, skill, pet, relic
};

// Call inside Scene::Build, after the main canvas and the field objects exist.
ShopScreen AddShopScreen(engine::Scene& scene, const ShopWiring& wiring);

}  // namespace pixling
