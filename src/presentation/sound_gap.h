#pragma once
// When a sound that must not repeat too fast last played, one stamp per scene and per kind of
// player. A rebuilt scene (after a cloud load or an import) starts its clock at zero again, so a
// stamp kept across scenes would silence the sound for as long as the old scene had run.

#include "platform/core/scene.h"

namespace pixling {

template <class Player>
class LastSoundAt final : public engine::SceneSystem {
public:
    static constexpr double kNever = -1e9;

    explicit LastSoundAt(engine::Scene&) {}
    // The scene's stamp, in its game time; kNever until the sound first plays.
    static double& In(engine::Scene& scene) { return scene.GetSystem<LastSoundAt>().time_; }

private:
    double time_ = kNever;
};

}  // namespace pixling
