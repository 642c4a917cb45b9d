// The visual side of the particle controller: bursts, damage numbers, theme colours, stage
// pictures, the background and the character's growth.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "economy/economy_seams.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/tween.h"
#include "platform/motion/tween_system.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/graphic.h"
#include "platform/video/camera.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {
namespace {

// Moves the emitter itself, so it stays at the last burst's place. Callers pass their fields
// unchecked; a null emitter just means no burst.
void EmitAt(engine::ParticleEmitter* emitter, engine::Vec2 pos, int count) {
    if (!emitter) return;
    emitter->GetTransform().SetPosition(pos);
    emitter->Emit(count);
}

// An emitter's own material, made when it has none, so a restyle never reaches another emitter
// by accident.
engine::ParticleMaterial& MaterialOf(engine::ParticleEmitter& emitter) {
    if (!emitter.Material()) emitter.SetMaterial(std::make_shared<engine::ParticleMaterial>());
    return *emitter.Material();
}

void SetTexture(engine::ParticleEmitter* emitter, const std::string& path) {
    if (emitter) MaterialOf(*emitter).SetTexture(path);
}

// Room left between two damage numbers, in world units.
constexpr float kNumberGap = 0.04f;
// How often a number may move up past the ones it would cover before it stays put.
constexpr int kMaxLifts = 6;

// The comparisons are strict, so boxes that merely touch do not count: one spanning x 0 to 2 and
// one spanning 2 to 4 are clear of each other. An empty box covers nothing.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return !a.Empty() && !b.Empty() && a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() &&
           b.y < a.YMax();
}

// The damage numbers still on screen, other than `self`.
std::vector<GainText*> ShownNumbers(std::initializer_list<PrefabPool*> pools,
                                    const engine::Object* self) {
    std::vector<GainText*> shown;
    for (PrefabPool* pool : pools) {
        if (!pool) continue;
        for (engine::Object* o : pool->Pool()) {
            // The new number belongs to one of these pools too; left in, its own box would push it
            // upward.
            if (o == self || !o->ActiveInHierarchy()) continue;
            auto* text = o->GetComponent<GainText>();
            if (text && text->IsFading()) shown.push_back(text);
        }
    }
    return shown;
}

// Hits in quick succession land on nearly the same spot: a new number moves up above the ones
// it would cover, so each stays readable.
void KeepClear(GainText& text, const std::vector<GainText*>& shown) {
    for (int lift = 0; lift < kMaxLifts; ++lift) {
        // Measured afresh each round, because a lift can carry the text into a number higher up.
        // After kMaxLifts rounds it stays where it is, overlapping or not.
        const engine::Rect box = text.TextBox();
        float up = 0;
        for (GainText* other : shown) {
            const engine::Rect taken = other->TextBox();
            // The highest covered number decides the lift. With the box at y 1.0 and a taken box
            // reaching up to 1.3, up is 1.3 + 0.04 - 1.0 = 0.34.
            if (Overlap(box, taken)) up = std::max(up, taken.YMax() + kNumberGap - box.y);
        }
        // A covered box always gives more than kNumberGap, since its top lies above box.y, so zero
        // means nothing is in the way.
        if (up <= 0) return;
        text.Lift(up);
    }
}

void ShowNumber(PrefabPool* pool, std::initializer_list<PrefabPool*> others,
                const std::string& content, engine::Vec2 position, engine::Color c, float scale) {
    if (!pool) return;
    engine::Object* number = pool->GetObject();
    number->GetTransform().SetPosition(position);
    number->GetTransform().SetLocalScale({scale, scale});
    auto* text = number->GetComponent<GainText>();
    if (!text) return;
    // The content goes in before KeepClear, which has to measure the box of this text and not of
    // the one shown earlier.
    text->StartFade(content, c);
    KeepClear(*text, ShownNumbers(others, number));
}

}  // namespace

void ParticleController::EmitCoinParticle(engine::Vec2 pos, int count) {
    EmitAt(coinPS, pos, count);
}
void ParticleController::EmitHitParticle(engine::Vec2 pos) {
    EmitAt(hitPS, pos, 3);
}
void ParticleController::EmitPixelParticle(engine::Vec2 pos) {
    EmitAt(pixelPS, pos, 30);
}
void ParticleController::EmitBreakParticle(engine::Vec2 pos) {
    EmitAt(breakPS, pos, 1);
}
void ParticleController::EmitBombParticle(engine::Vec2 pos) {
    EmitAt(bombPS, pos, 1);
}
void ParticleController::EmitBossBreakParticle(engine::Vec2 pos) {
    // Play starts the emitter's own run, so no count is given here as it is for the other bursts.
    if (!bossPS) return;
    bossPS->GetTransform().SetPosition(pos);
    bossPS->Play();
}

void ParticleController::ShowText(const std::string& content, engine::Vec2 position,
                                  engine::Color c) {
    // Both pools are listed so that plain and critical numbers also keep clear of each other.
    ShowNumber(DmgPool.get(), {DmgPool.get(), CritDmgPool.get()}, content, position, c, 1);
}

void ParticleController::ShowCritText(const std::string& content, engine::Vec2 position,
                                      engine::Color c) {
    ShowNumber(CritDmgPool.get(), {DmgPool.get(), CritDmgPool.get()}, content, position, c,
               kCritNumberScale);
}

// Sets the scale outright instead of multiplying it, so repeated calls do not add up: a progress
// of 0.25 gives 1.25 however often this runs. CData must be set.
void ParticleController::GrowCharacter() {
    if (!CData->Connected) return;
    const float grown = 1 + Progress();
    CData->Connected->Body().GetTransform().SetLocalScale({grown, grown});
}

void ParticleController::ShowChange() {
    // While the body reports a change in progress its scale is left alone; the next call after
    // that catches up, because GrowCharacter works from the current progress.
    if (CData->Connected && !CData->Connected->IsChanging()) GrowCharacter();
}

void ParticleController::ColorParticles() {
    const engine::Color theme = CData->CurrentTheme();
    if (pixelIcon) pixelIcon->color = theme;
    for (ParticleEventHandler* handler :
         GetObject().GetComponentsInChildren<ParticleEventHandler>(true)) {
        // Emitter() is null until the handler's OnCreate has run, and MaterialOf needs a real
        // emitter.
        if (handler->Emitter()) MaterialOf(*handler->Emitter()).SetColor(theme);
    }
}

void ParticleController::ImageParticles() {
    const std::string n = std::to_string(CData->Stage());
    if (pixelIcon) pixelIcon->SetSprite("Icon/pixel" + n);
    if (coinIcon) coinIcon->SetSprite("Icon/coin" + n);
    // The stage is used directly as an index, so battleIconSprites needs an entry for every stage
    // reached. An empty entry keeps the icon's present picture.
    if (battleIcon && !battleIconSprites[CData->Stage()].empty()) {
        battleIcon->SetSprite(battleIconSprites[CData->Stage()]);
    }
    SetTexture(coinPS, "Icon/coin" + n);
    SetTexture(pixelPS, "Icon/pixel" + n);
    // ColorParticles tints only emitters that carry a handler; pixelPS gets the theme colour here
    // whether or not it has one.
    if (pixelPS) MaterialOf(*pixelPS).SetColor(CData->CurrentTheme());
    SetTexture(breakPS, "LoadedTexture/explosion" + n);
    // The 1 belongs to the file name and the stage follows it: at stage 2 this is explosion12,
    // while the break burst uses explosion2.
    SetTexture(bombPS, "LoadedTexture/explosion1" + n);
    for (ParticleEventHandler* handler :
         GetObject().GetComponentsInChildren<ParticleEventHandler>(true)) {
        SetTexture(handler->Emitter(), "Icon/pixel" + n);
    }
}

void ParticleController::PlaceBackground(bool tween) {
    engine::Object* bg = GetScene().FindWithTag("BG");
    if (!bg) return;
    if (auto* sprite = bg->GetComponent<engine::SpriteRenderer>()) {
        // Themes count from 0 and the pictures from 1, so theme 0 shows Background/1.
        sprite->SetSprite("Background/" + std::to_string(CData->Theme() + 1));
    }
    // The zoom is 2 to the power of 3 - stage, halving with each stage: 4 at stage 1, 1 at stage
    // 3, 0.5 at stage 4.
    const float zoom = std::ldexp(1.0f, 3 - CData->Stage());
    // A zoom still running from an earlier shift gives way to the new one.
    GetScene().GetSystem<engine::TweenSystem>().KillOwnedBy(*bg, false);
    if (tween) {
        engine::ScaleTo(*bg, zoom, kBackgroundTweenSeconds);
    } else {
        // The direct path needs the kill above as well, or a zoom still running would overwrite
        // this scale on its next step.
        bg->GetTransform().SetLocalScale({zoom, zoom});
    }
}

void ParticleController::SetBG() {
    PlaceBackground(true);
}

void ParticleController::StageShift() {
    SetBG();
    // The rain handler passes this on to its controller's ShowChange, which resizes the character
    // to the current progress.
    if (ParticleEventHandler* rain = RainHandler()) rain->ShowChange();
    ColorParticles();
    ImageParticles();
}

void ParticleController::ScreenScale() {
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) return;
    const engine::Rect pixels = camera->PixelRect();
    // The edge's world x is used as a distance from x = 0, which matches half the view's width
    // when the camera is centred there.
    const float rightEdge = camera->ScreenToWorld({pixels.x + pixels.w, pixels.y}).x;
    for (engine::ParticleEmitter* emitter :
         GetObject().GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        // An emitter without a handler keeps its own width.
        auto* handler = emitter->GetObject().GetComponent<ParticleEventHandler>();
        // With the edge at 2.8 and a WidthMult of 0.5 the radius is (2.8 - 0.1) * 0.5 = 1.35. It
        // is assigned, not scaled, so calling this again after a screen change is fine.
        if (handler) emitter->settings.shapeRadius = (rightEdge - 0.1f) * handler->WidthMult;
    }
}

}  // namespace pixling
