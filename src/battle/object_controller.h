#pragma once
// A field object (pet): a device on the playfield that works in a cycle. It is active for a
// while, then rests while its charge bar fills, then becomes active again. The kinds derive
// from ObjectController and give the active phase its meaning; ObjectManager shows the owned
// ones after the saved state is loaded.
//
// Every time is a whole second of the shared clock, which also runs while the game is closed,
// so an object can finish its phases while nobody plays.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/field_object_shelf.h"

namespace engine {
class Animator;
class Object;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class CharacterData;
class ObjectInfoSheet;
class ObjectInfoSheetData;
class ObjectSheet;
class ObjectSheetData;
class ParticleEventHandler;
class Timer;
class ViewScaler;

class ObjectController : public engine::Component {
public:
    static constexpr float kChargeScale = 5;  // the mask's x scale of a full charge bar
    static constexpr float kReturnSeconds = 1;

    ObjectSheet* objectDB = nullptr;
    ObjectInfoSheet* objectInfoDB = nullptr;
    engine::Object* FillBar = nullptr;  // shown only while resting
    engine::Object* Mask = nullptr;     // reveals the bar by its x scale
    CharacterData* cData = nullptr;
    int32_t id = 0;
    Timer* t = nullptr;
    // Parts of the look, set with the content (the emitter only on the shooters).
    engine::SpriteRenderer* sprite = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
    ParticleEventHandler* handler = nullptr;
    // The visible field; the scene's when not set.
    ViewScaler* view = nullptr;

    ObjectInfoSheetData& InfoData() const;
    // The level row; only meaningful while owned (a level below 1 reads the first row).
    const ObjectSheetData& Data() const;
    bool Owned() const;

    virtual void Activate();
    virtual void Deactivate();
    // Re-reads the level-dependent numbers after a level change.
    virtual void UpdateInfo() {}
    // The kind's timing test, run every frame.
    virtual void CheckActivation() {}
    // Updates the charge bar; returns the mask's new x scale.
    float SetChargeProgress();

    int32_t Now() const;
    // The corner of the visible field (right, top).
    engine::Vec2 RightTop() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Active while Val seconds (whole) last; rest Activateinterval seconds.
    void StandardCycle();
    // Activates after the rest; the active phase ends by the kind's own event.
    void RechargeCycle();
    // Lastused = now, Lastended = now + whole seconds of Val.
    void StampActivePhase();
    // The resting look without touching the state row.
    void ShowResting();
};

// Holds the field objects by id and shows the owned ones.
class ObjectManager : public engine::Component, public FieldObjectShelf {
public:
    static ObjectManager* instance;

    std::vector<engine::Object*> objects;  // index = id
    ObjectInfoSheet* objectDB = nullptr;

    // Shows every object whose level is above 0 (after the saved state is loaded).
    void CheckActivation();
    // The object of `id` was bought or won: show it and let it re-read its level.
    void Levelled(int32_t id) override;
    ObjectController* Controller(int32_t id) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace pixling
