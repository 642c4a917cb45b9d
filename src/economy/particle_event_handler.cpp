#include "economy/particle_event_handler.h"

#include <algorithm>
#include <limits>

#include "economy/economy_seams.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_reports.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "presentation/sound_gap.h"
#include "presentation/sound_manager.h"

namespace pixling {

void ParticleEventHandler::OnCreate() {
    sizeMult = 1;
    ps = GetObject().GetComponent<engine::ParticleEmitter>();
}

void ParticleEventHandler::OnStart() {
    IsBattleParticle = GetObject().CompareTag(kBattleTag);
    keptPlusValue.clear();
    UpdateToAdd();
}

ParticleController* ParticleEventHandler::Controller() const {
    return pc ? pc : ParticleController::instance;
}

// Without a controller in the scene the handler collects nothing: the value rows and the
// requirement live there.
void ParticleEventHandler::UpdateToAdd() {
    if (!Controller()) return;
    ParticleController& controller = *Controller();
    const bool doubled = controller.DoubleValueSkill && controller.DoubleValueSkill->Ison();
    const BigInteger t = doubled ? 2 : 1;
    if (IsWhite) {
        toAdd = ValuePerCoin ? t * ValuePerCoin->Value() : BigInteger(0);
    } else {
        const BigInteger perPixel =
            controller.PixelValueAbility ? controller.PixelValueAbility->Value() : BigInteger(0);
        toAdd = perPixel * t * BigInteger(sizeMult);
    }
    keptPlusValue = "+" + toAdd.ToShortString();
}

void ParticleEventHandler::OnParticleHit(const engine::ParticleHitReport& report) {
    if (!report.other) return;
    const engine::Object& other = *report.other;
    if (other.Layer() != kBodyLayer && other.Layer() != kSecondBodyLayer) return;
    // The final form keeps collecting: its pixels still buy the power list, whose prices may
    // pass the last requirement.
    if (!Controller() || !Pixel) return;
    PlayCollectSound();
    const int n = report.count;
    Pixel->SetValue(n == 1 ? Pixel->Value() + toAdd : Pixel->Value() + toAdd * BigInteger(n));
    ShowGain(other, keptPlusValue, IsWhite);
    ShowChange();
    if (collected) collected(report.firstPosition, n);
}

void ParticleEventHandler::PlayCollectSound() {
    const double now = GetTime().time;
    // Shared by every handler of the scene.
    double& last = LastSoundAt<ParticleEventHandler>::In(GetScene());
    if (now - last < kSoundGap) return;
    if (SoundManager::instance) {
        if (IsWhite) {
            SoundManager::instance->PlayFX("Audio/FX/coinEat", 0.25f);
        } else {
            SoundManager::instance->PlayFX("Audio/FX/pixelEat", 0.5f);
        }
    }
    last = now;
}

// Placed by the character's body box: a little above its top and right of its centre, on a line
// of its own for each stream.
void ParticleEventHandler::ShowGain(const engine::Object& other, const std::string& text,
                                    bool isEnem) {
    ParticleController& controller = *Controller();
    if (!controller.NumPool) return;
    // A creature collecting a stream of pixels shows one number that starts again with each
    // gain; a new number per pixel would pile up over it into an unreadable blot. The streams
    // of other values (the rain, a shooter's pixels, coins) each keep a line of their own.
    engine::Object* gain = nullptr;
    int onLine[GainText::kLines] = {};
    for (engine::Object* shown : controller.NumPool->Pool()) {
        const GainText* number = LiveNumberOn(*shown, other);
        if (!number) continue;
        ++onLine[number->line];
        if (number->Shows(text)) gain = shown;
    }
    const bool again = gain != nullptr;
    if (!gain) gain = controller.NumPool->GetObject();
    effectTextPointer = gain;
    auto* number = gain->GetComponent<GainText>();
    if (number && !again) {
        // A live number the pool hands over gives up its line.
        if (LiveNumberOn(*gain, other)) --onLine[number->line];
        int line = 0;
        while (line < GainText::kLines - 1 && onLine[line] > 0) ++line;
        number->line = line;
    }
    engine::Vec2 offset{}, size{};
    if (controller.CData && controller.CData->Connected) {
        offset = controller.CData->Connected->BodyOffset();
        size = controller.CData->Connected->BodySize();
    }
    const float s = other.GetTransform().LossyScale().x;
    const engine::Vec2 shift =
        (offset + engine::Vec2{0, 1} * 1.5f * size.y + engine::Vec2{1, 0} * 0.4f * size.x) * s / 2;
    const auto* box = gain->GetComponent<engine::RectTransform>();
    const float lineHeight = box ? box->size.y * gain->GetTransform().LossyScale().y : 0;
    const float line = number ? static_cast<float>(number->line) : 0;
    gain->GetTransform().SetPosition(other.GetTransform().Position() + shift +
                                     engine::Vec2{0, lineHeight * line});
    if (number) {
        number->StartFade(text, isEnem, again);
        number->Follow(other, NumberCeiling());
    }
}

// The gain number on `shown` while it is fading beside `other`, else none.
const GainText* ParticleEventHandler::LiveNumberOn(const engine::Object& shown,
                                                   const engine::Object& other) {
    if (!shown.ActiveInHierarchy()) return nullptr;
    const auto* number = shown.GetComponent<GainText>();
    return number && number->IsFading() && number->Follows(other) ? number : nullptr;
}

// World height of the level caption's lower edge (the field's top without a caption).
float ParticleEventHandler::NumberCeiling() const {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) return std::numeric_limits<float>::max();
    const ParticleController* controller = Controller();
    const engine::Object* label = controller ? controller->levelLabel : nullptr;
    const auto* box = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    if (!box) return std::numeric_limits<float>::max();
    const engine::Vec2 at = label->GetTransform().Position();
    return camera->ScreenToWorld({at.x, at.y - box->size.y * 0.5f}).y;
}

void ParticleEventHandler::ShowChange() {
    if (Controller()) Controller()->ShowChange();
}

void ParticleEventHandler::OnParticleTrigger(engine::ParticleTriggerReport& report) {
    engine::Collider* magnet = ps ? ps->TriggerVolume(0) : nullptr;
    if (!magnet) return;
    // The magnet's centre, which follows the body box (an offset from the character's place).
    const engine::Vec2 target = magnet->GetTransform().TransformPoint(magnet->Offset());
    const float speed = IsBattleParticle ? kBattlePullSpeed
                                         : (Controller() && Controller()->CData
                                                ? Controller()->CData->magneticPowerScale
                                                : 0.0f);
    const float reach = speed * GetTime().deltaTime;
    for (size_t i = 0; i < report.Count(); ++i) {
        report.Velocity(i) *= kPullDamping;
        engine::Vec2& p = report.Position(i);
        const engine::Vec2 toward = target - p;
        const float distance = toward.Length();
        p = distance <= reach || distance <= 0 ? target : p + toward * (reach / distance);
    }
}

}  // namespace pixling
