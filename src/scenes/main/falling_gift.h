#pragma once
// The falling gift of the main field: its object, picture and falling body.

namespace engine {
class Scene;
}

namespace pixling {

class RandomAdController;

// Call inside Scene::Build; the gift starts hidden until the time flow drops it.
RandomAdController* AddFallingGift(engine::Scene& scene);

}  // namespace pixling
