#pragma once
// The fruit pot: once charged it grows one fruit above itself and stays active until the
// character collects it; then it rests and recharges. Its fruits come from a pool of its own.

#include <memory>
#include <string>

#include "battle/object_controller.h"
#include "progression/fruit_controller.h"

namespace pixling {

class PrefabPool;

class PotObjectController : public ObjectController, public FruitPot {
public:
    static constexpr engine::Vec2 kFruitAt{0, 1.2f};

    TimeManager* timeM = nullptr;
    std::string fruit;  // content template of the fruit
    FruitType ftype = FruitType::haste;
    std::unique_ptr<PrefabPool> pool;

    ~PotObjectController() override;

    void Activate() override;
    void Deactivate() override;
    void CheckActivation() override { RechargeCycle(); }

    float FruitValue() const override;
    TimeManager* TimeM() const override { return timeM; }

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace pixling
