#pragma once
// The online part of the main scene: the backend client of the process (from the settings and
// --offline) and the BackEndManager that signs in, watches the network and pays the rest reward.

namespace engine {
class Application;
class Object;
class SaveStore;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterData;

struct BackEndWiring {
    engine::Object* root = nullptr;
    engine::Object* mainCanvas = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;
    engine::SaveStore* store = nullptr;
};

void AddBackEnd(engine::Scene& scene, engine::Application& app, const BackEndWiring& wiring);

}  // namespace pixling
