#include "scenes/main/feel_effects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "battle/boss_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/value_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/particle_render/particle_renderer.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "presentation/layout_marks.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "scenes/main/coin_flight.h"
#include "scenes/main/field_shake.h"

namespace pixling {

namespace {

constexpr engine::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr engine::Color kWarning{1, 0.3f, 0.25f, 1};
constexpr engine::Color kCalm{1, 1, 1, 1};
constexpr engine::Color kRibbon{0.05f, 0.06f, 0.1f, 0.55f};
constexpr float kRibbonWidth = 720;
// The change of shape has its own sweep; the reveal adds a fanfare over it.
constexpr const char* kRevealSound = "Audio/FX/evolve";
constexpr int kRevealBurstCount = 48;

// Local y of the time bar on the boss (see the boss template).
constexpr float kTimeBarY = 0.95f;

engine::Label* AddBannerLabel(engine::Object& parent, const std::string& name, engine::Vec2 at,
                              float fontSize) {
    engine::Object* o = engine::MakeUIObject(parent, name, {680, 120}, at);
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->align = engine::TextAlign::Center;
    label->wordWrap = false;
    label->outlineWidth = 4;
    label->outlineAlpha = 0.9f;
    return label;
}

// A dark ribbon across the screen with the text on it, hidden until shown.
ScreenBanner* AddBanner(engine::Object& canvas, const std::string& name, engine::Vec2 at,
                        float fontSize) {
    engine::Object* root = engine::MakeUIObject(canvas, name, {kRibbonWidth, 120}, at);
    auto* ribbon = root->AddComponent<engine::Image>();
    ribbon->raycastTarget = false;
    ribbon->color = kRibbon;
    // A banner lies over the buttons of the field for its two seconds.
    root->AddComponent<OverlaysSiblings>();
    auto* banner = root->AddComponent<ScreenBanner>();
    banner->ribbon = ribbon;
    banner->label = AddBannerLabel(*root, "Text", {}, fontSize);
    banner->fontSize = fontSize;
    root->SetActive(false);
    return banner;
}

// A ring of gold pixels bursting out of the creature as it takes its new form; drawn only, it
// collects nothing.
engine::ParticleEmitter* AddRevealBurst(engine::Scene& scene) {
    engine::Object* o = scene.CreateObject("EvolutionBurst");
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    o->AddComponent<engine::EmitterRenderer>()->SetSortingLayer("Particle");
    emitter->SetMaterial(std::make_shared<engine::ParticleMaterial>());
    engine::EmitterSettings& s = emitter->settings;
    s.looping = false;
    s.rateOverTime = 0;
    s.shapeRadius = 0.3f;
    s.radiusThickness = 0;
    s.startSpeed = {4, 8};
    s.startLifetime = {0.5f, 0.9f};
    s.startSize = {0.12f, 0.26f};
    s.startColor = kGold;
    s.colorOverLifetime = engine::ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
    s.drag = 2.5f;
    s.gravity = {0, -2};
    return emitter;
}

// The coins collected in the field fly up to their counter, which bumps as they arrive.
void AddCoinFlight(engine::Scene& scene, const FeelWiring& w) {
    ParticleController* pc = w.pc;
    if (!pc || !pc->coinIcon || !pc->coinPS) return;
    auto* handler = pc->coinPS->GetObject().GetComponent<ParticleEventHandler>();
    if (!handler) return;
    engine::Object* layer = engine::MakeUIObject(*w.mainCanvas, "CoinFlight", {720, 1280});
    auto* flight = layer->AddComponent<CoinFlight>();
    flight->icon = pc->coinIcon;
    auto* bump = layer->AddComponent<CounterBump>();
    bump->target = &pc->coinIcon->GetObject();
    flight->bump = bump;
    flight->BuildPool();
    handler->collected = [flight, &scene](engine::Vec2 at, int count) {
        if (const engine::Camera* camera = engine::Camera::Main(scene)) {
            flight->Launch(camera->WorldToScreen(at), count);
        }
    };
}

}  // namespace

engine::Rect DrawnTextRect(engine::Label& label) {
    const engine::Rect r = engine::RectTransform::LocalRectOf(label.GetObject());
    const engine::Rect b = label.Layout().bounds;
    // The layout runs from the rectangle's top left, y down.
    const engine::Transform& t = label.GetTransform();
    const engine::Vec2 a = t.TransformPoint({r.x + b.x, r.YMax() - b.YMax()});
    const engine::Vec2 c = t.TransformPoint({r.x + b.XMax(), r.YMax() - b.y});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// ---- ScreenBanner

void ScreenBanner::Show(const std::string& text, engine::Color color, const std::string& sound,
                        float seconds) {
    if (!label) return;
    sound_ = sound;
    label->SetText(text);
    // A long name or caption shrinks to fit the line rather than run off the screen.
    label->fontSize = fontSize;
    const float room = engine::RectTransform::LocalRectOf(label->GetObject()).w;
    const float needs = label->Layout().bounds.w;
    if (needs > room && needs > 0) label->fontSize = fontSize * room / needs * 0.97f;
    tint = color;
    age = 0;
    length = std::max(seconds, kFadeInSeconds + kFadeOutSeconds);
    GetObject().SetActive(true);
    // In front of whatever opened on the canvas since it was built.
    GetObject().SetAsLastSibling();
    Apply();
}

void ScreenBanner::PlaySound() {
    const std::string path = std::move(sound_);
    sound_.clear();
    SoundManager* sounds = SoundManager::instance;
    if (!sounds || !sounds->effect) return;
    // The battle plays some of these clips itself at the same moment; twice would be louder,
    // not better.
    if (sounds->effect->IsPlaying(engine::FindClip(GetScene().GetContent(), path))) return;
    sounds->PlayFX(path);
}

void ScreenBanner::OnFrame() {
    if (!sound_.empty()) PlaySound();
    age += GetTime().unscaledDeltaTime;
    if (age >= length) {
        GetObject().SetActive(false);
        return;
    }
    Apply();
}

void ScreenBanner::Apply() {
    const float in = std::clamp(age / kFadeInSeconds, 0.0f, 1.0f);
    const float out = std::clamp((length - age) / kFadeOutSeconds, 0.0f, 1.0f);
    engine::Color c = tint;
    c.a = tint.a * std::min(in, out);
    label->color = c;
    if (ribbon) {
        engine::Color r = kRibbon;
        r.a *= std::min(in, out);
        ribbon->color = r;
    }
    // Pops in large and settles.
    const float scale = kPopScale + (1 - kPopScale) * (1 - (1 - in) * (1 - in));
    label->GetTransform().SetLocalScale({scale, scale});
}

// ---- BossClock

void BossClock::OnFrame() {
    if (!label || !holder) return;
    const BossController* boss = nullptr;
    for (const EnemyController* e : holder->children) {
        const auto* b = dynamic_cast<const BossController*>(e);
        if (b && b->isAlive && b->GetObject().ActiveInHierarchy()) boss = b;
    }
    engine::Object& shown = label->GetObject();
    if (!boss) {
        if (shown.ActiveSelf()) shown.SetActive(false);
        shownSeconds_ = -1;
        return;
    }
    if (!shown.ActiveSelf()) shown.SetActive(true);
    const int seconds = static_cast<int>(std::ceil(std::max(boss->timer, 0.0f)));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        label->SetText(
            FormatText(TextManager::Translate("BossSecondsLeft"), {std::to_string(seconds)}));
        label->color = static_cast<float>(seconds) <= kHurrySeconds ? kWarning : kCalm;
    }
    const engine::Transform& body = boss->GetTransform();
    const engine::Vec2 scale = body.LocalScale();
    engine::Vec2 at = body.Position() + engine::Vec2{0, kTimeBarY * scale.y + kAboveBar};
    engine::Transform& place = shown.GetTransform();
    place.SetPosition(at);
    // The boss comes in from the top, under the wave's caption: the seconds wait just below the
    // caption until the bar has come down past it.
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::Label* caption = holder->waveText;
    if (!camera || !caption || !caption->GetObject().ActiveInHierarchy() ||
        caption->Text().empty()) {
        return;
    }
    const engine::Rect onScreen = DrawnTextRect(*caption);
    const float captionBottom = camera->ScreenToWorld({onScreen.x, onScreen.y}).y;
    const engine::Rect text = DrawnTextRect(*label);
    const float over = text.YMax() + kBelowCaption - captionBottom;
    if (over > 0) place.SetPosition({at.x, at.y - over});
}

// ---- CounterBump

void CounterBump::OnStart() {
    if (counter) last = counter->Value();
}

float CounterBump::Swell() const {
    if (age >= kSeconds) return 0;
    const float t = age / kSeconds;
    return kSwell * std::sin(t * 3.14159265f);
}

void CounterBump::Bump() {
    // A steady rain of gains pulses at the bump's own pace instead of holding it swollen.
    if (age >= kSeconds) age = 0;
}

void CounterBump::OnFrame() {
    if (!target) return;
    if (counter && counter->Value() != last) {
        if (counter->Value() > last) Bump();
        last = counter->Value();
    }
    // At rest the icon keeps its scale; it is not written again every frame.
    if (age >= kSeconds && atRest) return;
    if (age < kSeconds) age += GetTime().unscaledDeltaTime;
    const float scale = 1 + Swell();
    target->GetTransform().SetLocalScale({scale, scale});
    atRest = age >= kSeconds;
}

// ---- wiring

void AddFeelEffects(engine::Scene& scene, const FeelWiring& w) {
    if (!w.mainCanvas) return;
    const float top = engine::Display::Current().Height() / 2.0f;
    // The reveal sits above the character; the boss banners below the wave caption.
    ScreenBanner* reveal = AddBanner(*w.mainCanvas, "EvolutionReveal", {0, 100}, 76);
    ScreenBanner* boss = AddBanner(*w.mainCanvas, "BossBanner", {0, top - 380}, 60);

    if (ParticleController* pc = w.pc) {
        engine::ParticleEmitter* burst = AddRevealBurst(scene);
        pc->evolved = [pc, reveal, burst](int32_t form) {
            reveal->Show(TextManager::Translate("MonTitle" + std::to_string(form)), kGold,
                         kRevealSound);
            if (pc->CData && pc->CData->Connected) {
                engine::Vec2 at = pc->CData->Connected->Body().GetTransform().Position();
                pc->EmitBossBreakParticle(at);
                pc->EmitBreakParticle(at);
                burst->Emit(kRevealBurstCount, at);
            }
        };
    }
    if (w.pc && w.pc->pixelIcon && w.pixel) {
        auto* bump = scene.CreateObject("CounterBump", w.mainCanvas)->AddComponent<CounterBump>();
        bump->counter = w.pixel;
        bump->target = &w.pc->pixelIcon->GetObject();
    }
    AddCoinFlight(scene, w);
    FieldShake* shake = nullptr;
    // The scene's one camera, made before the battle (and not yet active while building).
    if (auto* camera = scene.FindComponent<engine::Camera>(true)) {
        shake = camera->GetObject().AddComponent<FieldShake>();
        shake->store = w.store;
    }
    if (EnemyHolder* holder = w.holder) {
        if (shake) {
            holder->hooks.struck = [shake](bool heavy) {
                shake->Kick(heavy ? FieldShake::kHeavy : FieldShake::kHit);
            };
        }
        holder->hooks.bossMoment = [boss](BattleHooks::BossMoment moment) {
            switch (moment) {
                case BattleHooks::BossMoment::Started:
                    boss->Show(TextManager::Translate("BossWarning"), kWarning,
                               "Audio/FX/bossEnter");
                    break;
                case BattleHooks::BossMoment::Defeated:
                    boss->Show(TextManager::Translate("BossDefeated"), kGold, "Audio/FX/bossWin");
                    break;
                case BattleHooks::BossMoment::TimedOut:
                    boss->Show(TextManager::Translate("BossTimeOut"), kWarning,
                               "Audio/FX/bossFail");
                    break;
            }
        };
        if (w.worldCanvas) {
            engine::Object* clockObject = scene.CreateObject("BossClock", w.worldCanvas);
            clockObject->AddComponent<engine::RectTransform>(engine::Vec2{200, 60});
            auto* clock = clockObject->AddComponent<BossClock>();
            clock->holder = holder;
            clock->label = AddBannerLabel(*clockObject, "BossSeconds", {}, 40);
            clock->label->outlineWidth = 3;
            clock->label->GetObject().SetActive(false);
        }
    }
}

}  // namespace pixling
