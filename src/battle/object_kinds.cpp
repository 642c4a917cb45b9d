/*
 * Gives each kind its movement, collider switching and contact response on top of the shared
 * cycle. OnStart places the object from its row and, for the timed kinds, resumes a saved active
 * phase without stamping new times, so a reload does not lengthen it. Activate and Deactivate call
 * the base version first, which updates the look and the state row, and then start or stop the
 * kind's own motion. The spring differs: its active phase ends when it launches the character.
 */
#include "battle/object_kinds.h"

#include <cmath>
#include <memory>

#include "battle/character_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {

namespace {

void SetLocalX(engine::Object& o, float x) {
    engine::Transform& t = o.GetTransform();
    t.SetLocalPosition({x, t.LocalPosition().y});
}

void SetLocalY(engine::Object& o, float y) {
    engine::Transform& t = o.GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, y});
}

void EnableBox(engine::Collider* box, bool on) {
    if (box) box->SetEnabled(on);
}

}  // namespace

// ---- Sweeper ----

void CleanerObjectController::OnStart() {
    ObjectController::OnStart();
    // Pos is a factor on the field's edge: with the right edge at 8 and a Pos of 0.5, the sweep
    // runs between -4 and 4.
    xValue = RightTop().x * InfoData().Pos();
    SetLocalX(GetObject(), -xValue);
    if (InfoData().Isactivated()) {
        StartSweep();
        EnableBox(box, true);
    } else {
        ShowResting();
        EnableBox(box, false);
    }
}

// The sequence loops without end, so it has to be stopped by hand.
void CleanerObjectController::OnDisable() {
    seq.Kill();
}

void CleanerObjectController::StartSweep() {
    // Killing the old sequence first keeps two of them from driving the same x. One loop is two
    // crossings, so an Actinterval of 4 makes a round trip of 8 seconds, with the sprite mirrored
    // on the way back.
    seq.Kill();
    const float crossing = Data().Actinterval();
    engine::Object& self = GetObject();
    seq = engine::MakeSequence(self);
    seq.Append(engine::MoveLocalX(self, xValue, crossing).SetEase(engine::Ease::Linear))
        .AppendCallback([this] {
            if (sprite) sprite->flipX = true;
        })
        .Append(engine::MoveLocalX(self, -xValue, crossing).SetEase(engine::Ease::Linear))
        .AppendCallback([this] {
            if (sprite) sprite->flipX = false;
        });
    seq.SetLoops(-1);
}

void CleanerObjectController::Activate() {
    ObjectController::Activate();
    StampActivePhase();
    EnableBox(box, true);
    StartSweep();
}

void CleanerObjectController::Deactivate() {
    ObjectController::Deactivate();
    // The loop must stop before the return move starts, or both would set x. The sweep may be cut
    // off on its way back, so the mirroring is reset once the object is home.
    seq.Kill();
    engine::MoveLocalX(GetObject(), -xValue, kReturnSeconds).OnComplete([this] {
        if (sprite) sprite->flipX = false;
    });
    EnableBox(box, false);
}

// ---- Pixel shooter ----

int ShootingObjectController::SizeMult(int32_t id, int32_t level) {
    // Integer division makes the multiplier rise in steps. At level 9, id 0 gives 14, id 4 gives 2
    // and the others give 1.
    if (id == 0) return level / 2 + 10;
    if (id == 4) return level / 5 + 1;
    return level / 10 + 1;
}

void ShootingObjectController::OnStart() {
    ObjectController::OnStart();  // runs UpdateInfo
    yValue = RightTop().y * InfoData().Pos();
    SetLocalY(GetObject(), -yValue);
    // A saved active phase restarts its motion and emission directly. Calling Activate here would
    // stamp a new end time.
    if (InfoData().Isactivated()) {
        StartBob();
        PlayLoopingEmitter();
    } else {
        ShowResting();
    }
}

void ShootingObjectController::OnDisable() {
    seq.Kill();
    if (emitter) emitter->Stop();
}

// Two moves of MovingSpeed seconds each make one loop, so the default of 3 gives 6 seconds from
// bottom to bottom.
void ShootingObjectController::StartBob() {
    seq.Kill();
    engine::Object& self = GetObject();
    const auto seconds = static_cast<float>(MovingSpeed);
    seq = engine::MakeSequence(self);
    seq.Append(engine::MoveLocalY(self, yValue, seconds).SetEase(engine::Ease::InOutQuad))
        .Append(engine::MoveLocalY(self, -yValue, seconds).SetEase(engine::Ease::InOutQuad));
    seq.SetLoops(-1);
}

// An emitter that does not loop is left for Burst to play.
void ShootingObjectController::PlayLoopingEmitter() {
    if (emitter && emitter->settings.looping) emitter->Play();
}

void ShootingObjectController::Activate() {
    ObjectController::Activate();
    StampActivePhase();
    StartBob();
    PlayLoopingEmitter();
}

void ShootingObjectController::Deactivate() {
    ObjectController::Deactivate();
    seq.Kill();
    if (emitter) emitter->Stop();
    engine::MoveLocalY(GetObject(), -yValue, kReturnSeconds);
}

void ShootingObjectController::UpdateInfo() {
    // Data reads the first level's row for an unowned object, so without this test it would get
    // that level's numbers.
    if (!Owned()) return;
    if (handler) {
        handler->sizeMult = SizeMult(id, Data().Level());
        handler->UpdateToAdd();
    }
    if (!emitter) return;
    emitter->settings.rateOverTime = Data().Actinterval();
    // Pixels worth more look bigger.
    const float size =
        kPixelSize + kPixelSizePerMult * static_cast<float>(SizeMult(id, Data().Level()));
    // A multiplier of 1 gives a size of 0.275 and one of 14 gives 0.6. Both ends of the range are
    // equal, so the pixels start at the same size.
    emitter->settings.startSize = {size, size};
}

void ShootingObjectController::Burst() {
    if (emitter) emitter->Play();
}

// ---- Spring ----

void SpringObjectController::OnStart() {
    ObjectController::OnStart();
    // RechargeCycle ignores an active object, and the box is not switched on here. A saved active
    // flag would therefore leave a spring that neither launches nor recharges.
    InfoData().SetIsactivated(false);  // a spring always starts resting
    SetLocalY(GetObject(), RightTop().y * InfoData().Pos());
}

// No end time is stamped, since the charged spring waits as long as it takes. Lastended keeps the
// start of the last rest until Shoot deactivates the spring.
void SpringObjectController::Activate() {
    ObjectController::Activate();
    EnableBox(box, true);
}

void SpringObjectController::Deactivate() {
    ObjectController::Deactivate();
    EnableBox(box, false);
}

void SpringObjectController::OnContactBegin(const engine::Contact& contact) {
    if (!InfoData().Isactivated() || !contact.otherObject || !contact.otherRigidbody) return;
    auto* character = contact.otherObject->GetComponent<CharacterController>();
    if (!character) return;  // only the character is launched
    if (character->col && character->col->Material()) {
        // Slippery for a while, then back to the friction it had before the first launch.
        std::shared_ptr<engine::PhysicsMaterial> material = character->col->Material();
        // Friction is remembered only when no countdown is running. A second launch within the 5
        // seconds would otherwise read the 0 set by the first and restore that for good. Killing
        // the old countdown makes the slippery time start over.
        if (!slippery.IsPlaying()) keptFriction = material->Friction();
        slippery.Kill();
        material->SetFriction(0);
        const float kept = keptFriction;
        // The callback holds its own shared pointer, so the material outlives the character if
        // need be, and a copy of the friction to restore.
        slippery = engine::DelayedCall(GetObject(), kSlipperySeconds,
                                       [material, kept] { material->SetFriction(kept); });
    }
    Shoot(*contact.otherRigidbody);
    character->willingToShoot = true;
}

void SpringObjectController::Shoot(engine::Rigidbody& r) {
    const float radians = GetTransform().Rotation() * 3.14159265f / 180.0f;
    const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
    const engine::Vec2 right{std::cos(radians), std::sin(radians)};
    const engine::Vec2 d = up + right;
    const float s = Data().Val() * kStrengthFactor;
    // The body leaves at speed s whatever its speed before; the old velocity only bends the
    // direction. Unrotated and with a Val of 40, s is 10: a resting body leaves at about (7.07,
    // 7.07), and one falling at (0, -10) leaves at (10, 0).
    r.SetVelocity((r.Velocity() + d * s).Normalized() * s);
    // Starts the rest at once, so one charge gives one launch.
    Deactivate();
}

// ---- Glue pad ----

void GlueObjectController::OnStart() {
    ObjectController::OnStart();
    SetLocalX(GetObject(), RightTop().x * InfoData().Pos());
    // The resting height must be read before the pad sinks below, or the sink would be counted
    // twice.
    yPos = GetTransform().LocalPosition().y;
    // Restored in the middle of an active phase: it holds for the rest of it.
    if (InfoData().Isactivated()) {
        EnableBox(box, true);
        SetLocalY(GetObject(), yPos - kSink);
        // The base version is named on purpose: it restores the active look, while the pad's own
        // Activate would stamp a new end time and animate the sinking.
        ObjectController::Activate();
    }
}

void GlueObjectController::Activate() {
    ObjectController::Activate();
    EnableBox(box, true);
    StampActivePhase();
    // The target is worked out from the resting height, not the current one, so an interrupted
    // move cannot make the pad drift over many cycles.
    engine::MoveLocalY(GetObject(), yPos - kSink, kReturnSeconds);
}

void GlueObjectController::Deactivate() {
    ObjectController::Deactivate();
    EnableBox(box, false);
    engine::MoveLocalY(GetObject(), yPos, kReturnSeconds);
}

void GlueObjectController::OnContactBegin(const engine::Contact& contact) {
    engine::Rigidbody* body = contact.otherRigidbody;
    if (!body || !InfoData().Isactivated()) return;
    // The limit is strict: a body at speed 24 is stopped, one at 25 keeps going. This applies to
    // any body that touches the active pad, not just the character, and is tested when the contact
    // begins.
    if (body->Velocity().Length() < kStopBelow) body->SetVelocity({});
}

}  // namespace pixling
