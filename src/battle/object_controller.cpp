/*
 * Runs the shared part of a field object's cycle and keeps its state in the info sheet row, so a
 * phase survives a restart. Each frame an owned object redraws its charge bar and then lets its
 * kind test the clock, which may call the virtual Activate or Deactivate. Lastended has two
 * meanings: during a timed active phase it is the planned end, and while resting it is the moment
 * the rest began. The manager maps ids to objects and shows those with a level.
 */
#include "battle/object_controller.h"

#include <algorithm>
#include <string>

#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_emitter.h"
#include "platform/video/animator.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/view_scaler.h"

namespace pixling {

namespace {

constexpr engine::Color kRestingColor{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// The id is used as a row index without a check, so objectInfoDB must be set and the id in range;
// Owned tests both.
ObjectInfoSheetData& ObjectController::InfoData() const {
    return (*objectInfoDB)[static_cast<size_t>(id)];
}

const ObjectSheetData& ObjectController::Data() const {
    const int32_t level = std::clamp(InfoData().Currentlevel(), 1, ObjectInfoSheetData::kMaxLevel);
    return (*objectDB)[ObjectSheetData::RowOf(id, level)];
}

// The order matters: the pointers and the id range are tested before InfoData reads the row. A
// negative id becomes a huge size_t and fails the range test. The last test asks for the row of
// the top level, not just the current one.
bool ObjectController::Owned() const {
    return objectInfoDB && objectDB && static_cast<size_t>(id) < objectInfoDB->size() &&
           InfoData().Currentlevel() > 0 &&
           ObjectSheetData::RowOf(id, ObjectInfoSheetData::kMaxLevel) < objectDB->size();
}

int32_t ObjectController::Now() const {
    return t ? t->CurrentTime() : 0;
}

engine::Vec2 ObjectController::RightTop() const {
    // A view found by search is not stored, so without a set view each call searches the scene
    // again.
    ViewScaler* field = view ? view : GetScene().FindComponent<ViewScaler>(true);
    if (!field) return {};
    // Measured before its first frame; an object shown in the same frame measures it itself.
    if (field->RightTop.x == 0 && field->RightTop.y == 0) field->FindEdges();
    return field->RightTop;
}

// Spreads the ids evenly over 0 to 1: with 5 rows, id 2 gives 0.5. A single row gives 0, which
// avoids dividing by zero.
void ObjectController::OnCreate() {
    if (!animator || !objectInfoDB) return;
    const size_t rows = objectInfoDB->size();
    // Every object picks its look from one shared animation blend.
    animator->SetFloat("Blend",
                       rows > 1 ? static_cast<float>(id) / static_cast<float>(rows - 1) : 0);
}

void ObjectController::OnStart() {
    if (ParticleController* pc = GetObject().GetComponentInParent<ParticleController>()) {
        pc->ColorParticles();
    }
    if (Owned()) UpdateInfo();
}

void ObjectController::OnFrame() {
    if (!Owned()) return;
    SetChargeProgress();
    CheckActivation();
}

float ObjectController::SetChargeProgress() {
    if (!Mask || !Owned()) return 0;
    const int32_t rest = Data().Activateinterval();
    // With a rest of 60 seconds, 15 seconds after the end give 0.25 and a scale of 1.25. During a
    // timed active phase Lastended lies ahead, so the value is negative and is clamped to 0. A
    // rest of 0 counts as full and avoids the division.
    const float charged =
        rest > 0 ? static_cast<float>(Now() - InfoData().Lastended()) / static_cast<float>(rest)
                 : 1.0f;
    engine::Transform& mask = Mask->GetTransform();
    const float scale = std::clamp(charged, 0.0f, 1.0f) * kChargeScale;
    mask.SetLocalScale({scale, mask.LocalScale().y});
    return scale;
}

// Theme and icon are read again at each activation, so a changed character shows from the next
// active phase on. No time is stamped here; kinds with a timed phase call StampActivePhase
// themselves.
void ObjectController::Activate() {
    if (emitter && cData) {
        emitter->Material()->SetColor(cData->CurrentTheme());
        emitter->Material()->SetTexture("Icon/pixel" + std::to_string(cData->VisualId() % 4));
    }
    if (handler) handler->UpdateToAdd();
    if (FillBar) FillBar->SetActive(false);
    if (sprite) sprite->color = engine::Color::White();
    if (animator) animator->speed = 1;
    InfoData().SetIsactivated(true);
}

// Lastended is overwritten with the real end, so the rest counts from here. If the planned end was
// 100 and the game is reopened at 500, the rest starts at 500.
void ObjectController::Deactivate() {
    ShowResting();
    InfoData().SetIsactivated(false);
    InfoData().SetLastended(Now());
}

void ObjectController::ShowResting() {
    if (FillBar) FillBar->SetActive(true);
    if (sprite) sprite->color = kRestingColor;
    if (animator) animator->speed = 0;
}

void ObjectController::StampActivePhase() {
    InfoData().SetLastused(Now());
    InfoData().SetLastended(Now() + static_cast<int32_t>(Data().Val()));
}

// Both tests are strict, so a phase changes one second after its limit. Activated at 40 with a Val
// of 10, it ends at 51; with a rest of 30 it starts again at 82. One call makes at most one
// change.
void ObjectController::StandardCycle() {
    ObjectInfoSheetData& info = InfoData();
    if (info.Isactivated()) {
        if (info.Lastended() < Now()) Deactivate();
    } else if (info.Lastended() + Data().Activateinterval() < Now()) {
        Activate();
    }
}

// An active object is left alone here, so the kind must call Deactivate itself or the cycle stops.
void ObjectController::RechargeCycle() {
    const ObjectInfoSheetData& info = InfoData();
    if (!info.Isactivated() && info.Lastended() + Data().Activateinterval() < Now()) Activate();
}

ObjectManager* ObjectManager::instance = nullptr;

void ObjectManager::OnCreate() {
    instance = this;
}

void ObjectManager::OnDestroy() {
    // A newer manager may already have taken the pointer, so it is cleared only by the one it
    // refers to.
    if (instance == this) instance = nullptr;
}

// Stops at the shorter of the two lists and skips empty slots. It shows objects but does not hide
// those at level 0.
void ObjectManager::CheckActivation() {
    if (!objectDB) return;
    for (size_t i = 0; i < objects.size() && i < objectDB->size(); ++i) {
        if (objects[i] && (*objectDB)[i].Currentlevel() > 0) objects[i]->SetActive(true);
    }
}

ObjectController* ObjectManager::Controller(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= objects.size() || !objects[static_cast<size_t>(id)]) {
        return nullptr;
    }
    return objects[static_cast<size_t>(id)]->GetComponent<ObjectController>();
}

void ObjectManager::Levelled(int32_t id) {
    ObjectController* object = Controller(id);
    if (!object) {
        engine::Log::Error("there is no field object " + std::to_string(id));
        return;
    }
    object->GetObject().SetActive(true);
    // An object already on show needs this call, because OnFrame does not re-read the
    // level-dependent numbers.
    object->UpdateInfo();
}

}  // namespace pixling
