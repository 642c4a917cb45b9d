#include "battle/pot_object_controller.h"

#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/prefab_pool.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace pixling {

PotObjectController::~PotObjectController() = default;

void PotObjectController::OnCreate() {
    ObjectController::OnCreate();
    if (!fruit.empty()) pool = std::make_unique<PrefabPool>(GetScene(), fruit, &GetObject());
    ShowResting();
    // A pot always starts resting; a fruit from before the restart is gone.
    if (objectInfoDB && static_cast<size_t>(id) < objectInfoDB->size()) {
        InfoData().SetIsactivated(false);
    }
}

void PotObjectController::OnStart() {
    ObjectController::OnStart();
    // Also after a restored save: the fruit it held is gone, so it recharges.
    InfoData().SetIsactivated(false);
    ShowResting();
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({RightTop().x * InfoData().Pos(), t.LocalPosition().y});
}

float PotObjectController::FruitValue() const {
    return Owned() ? Data().Val() : 0;
}

void PotObjectController::Activate() {
    ObjectController::Activate();
    if (!pool) return;
    engine::Object* grown = pool->GetObject();
    grown->GetTransform().SetLocalPosition(kFruitAt);
    if (auto* f = grown->GetComponent<FruitController>()) {
        f->type = ftype;
        f->parent = this;
        f->SetAnim();
    }
}

void PotObjectController::Deactivate() {
    ObjectController::Deactivate();
}

}  // namespace pixling
