#include "economy/particle_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "economy/economy_seams.h"
#include "economy/particle_event_handler.h"
#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"
#include "presentation/text_manager.h"

namespace pixling {

ParticleController* ParticleController::instance = nullptr;

namespace {

// Rounds to one decimal, halves to even, as the progress steps are shown.
float RoundTenth(double value) {
    return static_cast<float>(std::nearbyint(value * 10) / 10);
}

// Tenths of an integer percentage, halves to even, kept below 10 until the requirement is met.
int32_t ProgressTenths(int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    int32_t tenths = percent / 10;
    const int32_t rest = percent % 10;
    if (rest > 5 || (rest == 5 && tenths % 2 == 1)) ++tenths;
    return std::min(tenths, 9);
}

}  // namespace

ParticleController::~ParticleController() = default;

void ParticleController::OnCreate() {
    instance = this;
    ParticleControllerSlot::instance = this;
    if (skillDB) {
        PixelfallSkill = skillDB->FindWithType(AbilityType::PixelFall);
        DoubleValueSkill = skillDB->FindWithType(AbilityType::TwiceValue);
    }
    if (abilityDB) {
        FairDeal = abilityDB->FindWithType(AbilityType::FairDeal);
        DiscountRate = abilityDB->FindWithType(AbilityType::DiscountRate);
        FrequencyAbility = abilityDB->FindWithType(AbilityType::RainingFrequency);
        PixelValueAbility = abilityDB->FindWithType(AbilityType::ValuePerPixel);
    }
}

void ParticleController::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (ParticleControllerSlot::instance == this) ParticleControllerSlot::instance = nullptr;
    if (languageSource && languageSource == TextManager::instance) {
        languageSource->languageChanged.RemoveListener(languageListener);
    }
    // The pools forget their instances; the scene ends them with itself.
    NumPool.reset();
    DmgPool.reset();
    CritDmgPool.reset();
}

void ParticleController::OnStart() {
    engine::Scene& scene = GetScene();
    NumPool =
        std::make_unique<LimitedPrefabPool>(scene, kGainNumberPath, worldCanvas, kNumPoolSize);
    DmgPool = std::make_unique<LimitedPrefabPool>(scene, kDmgNumberPath, worldCanvas, kDmgPoolSize);
    CritDmgPool =
        std::make_unique<LimitedPrefabPool>(scene, kDmgNumberPath, worldCanvas, kDmgPoolSize);
    needUpdate = TextManager::Translate("NeedUpdate");
    // The final-form text follows the language.
    if (TextManager::instance) {
        languageSource = TextManager::instance;
        languageListener =
            languageSource->languageChanged.AddListener([this] { LanguageUpdate(); });
    }
    ColorParticles();
    ImageParticles();
    ScreenScale();
    ConnectionUpdate();
    PixelTextUpdate();
    PlaceBackground(false);
    // The level label is shown from the first frame, not only once the progress first moves.
    needProgressUpdate = true;
    Progress();
    GrowCharacter();
    if (ParticleEventHandler* rain = RainHandler()) rain->ShowChange();
}

void ParticleController::OnFrame() {
    if (++updateTimer % kCadenceFrames != 0) return;
    PixelFallUpdate();
    LevelUpdate();
    PixelTextUpdate();
    updateTimer = 0;
}

int ParticleController::EvolRows() const {
    return evolDB ? static_cast<int>(evolDB->size()) : 0;
}

void ParticleController::SetNeeded(BigInteger value) {
    needed = std::move(value);
    // Both are percentages, so they count at every form (a flat amount off meant nothing after
    // the first hour); each is kept below 100 so a requirement stays positive.
    const auto percentOff = [](AbilitySheetData* ability) {
        const BigInteger off = ability ? ability->Value() : BigInteger(0);
        return BigInteger(100) - std::clamp(off, BigInteger(0), BigInteger(99));
    };
    calculatedNeeded = BigInteger::MultPercent(
        BigInteger::MultPercent(needed * percentOff(FairDeal)) * percentOff(DiscountRate));
    // Progress is read after every collection; the hundredth is kept for it.
    neededHundredth = calculatedNeeded / BigInteger(100);
    textNeed = calculatedNeeded.ToShortString();
}

bool ParticleController::IsFull() const {
    return CData->Id() >= EvolRows() - 1;
}

void ParticleController::AnnounceLevel(int32_t level) {
    CData->SetExpLevel(level);
    if (TutorialSlot::instance) TutorialSlot::instance->CheckTutorial(TutorialParamEnum::level);
}

// The level shown is 10 per form plus the tenths of progress; it is built from whole numbers so
// that float steps such as 0.3 never land a level below.
float ParticleController::Progress() {
    const BigInteger& p = Counter();
    const BigInteger& n = calculatedNeeded;
    if (p >= n) {
        CData->SetExpLevel(CData->Id() * 10 + 10);
        return 1;
    }
    if (n < BigInteger(100)) {
        const double ratio = static_cast<double>(BigInteger::ToInt32(p)) / BigInteger::ToInt32(n);
        float r = RoundTenth(ratio);
        if (r >= 1) r = 0.9f;
        if (r != pastProgressFloat || needProgressUpdate) {
            AnnounceLevel(CData->Id() * 10 + static_cast<int32_t>(std::lround(r * 10)));
            needProgressUpdate = false;
        }
        pastProgressFloat = r;
        return r;
    }
    compareProgress = p / neededHundredth;
    if (compareProgress != pastProgress || needProgressUpdate) {
        const int32_t tenths = ProgressTenths(BigInteger::ToInt16(compareProgress));
        progressFloat = tenths / 10.0f;
        AnnounceLevel(CData->Id() * 10 + tenths);
        needProgressUpdate = false;
    }
    pastProgress = compareProgress;
    return progressFloat;
}

void ParticleController::PixelFallUpdate() {
    if (!PixelfallSkill || !skillRain) return;
    if (PixelfallSkill->Ison() && !skillRain->IsPlaying()) {
        skillRain->Play();
    } else if (!PixelfallSkill->Ison() && skillRain->IsPlaying()) {
        skillRain->Stop();
    }
}

void ParticleController::LevelUpdate() {
    if (Counter() < calculatedNeeded) return;
    if (IsFull()) {
        const int32_t finalLevel = EvolRows() * 10;
        if (CData->Connected) {
            engine::Transform& body = CData->Connected->Body().GetTransform();
            if (body.LocalScale() != engine::Vec2{2, 2}) {
                body.SetLocalScale({2, 2});
                CData->SetExpLevel(finalLevel);
            }
        } else if (CData->ExpLevel() != finalLevel) {
            CData->SetExpLevel(finalLevel);
        }
        return;
    }
    Pixel->SetValue(Counter() - calculatedNeeded);
    // The character advances its form and saves itself; without one on the field the form still
    // advances, or every check would take the requirement again without an evolution.
    if (CData->Connected) {
        CData->Connected->LevelUp();
    } else {
        CData->SetId(CData->Id() + 1);
    }
    SetNeeded(BigInteger((*evolDB)[CData->Id()].Need()));
    StageShift();
    RefreshPanels();
    if (evolved) evolved(CData->Id());
}

void ParticleController::RefreshPanels() {
    if (!mainCanvas) return;
    for (InfoPanel* panel : mainCanvas->GetComponentsInChildren<InfoPanel>()) panel->RefreshInfo();
}

void ParticleController::ConnectionUpdate() {
    SetNeeded(BigInteger((*evolDB)[CData->Id()].Need()));
    if (basicRain && FrequencyAbility) {
        basicRain->settings.rateOverTime =
            static_cast<float>(BigInteger::ToInt16(FrequencyAbility->Value()));
    }
    textNeed = calculatedNeeded.ToShortString();
    WriteCounterText();
}

std::string ParticleController::CounterText() const {
    if (CData->Id() < EvolRows() - 1) return toCompare + "/" + textNeed;
    return toCompare + ",<size=50%> " + needUpdate;
}

void ParticleController::WriteCounterText() {
    shownCounter = CounterText();
    if (Pixel->showText) Pixel->showText(shownCounter);
}

void ParticleController::PixelTextUpdate() {
    // The whole text is compared: after an evolution the count's short text may stay the same
    // while the requirement (or, at the final form, the text beside it) changed.
    toCompare = Pixel->SValue();
    if (CounterText() != shownCounter) WriteCounterText();
}

void ParticleController::ValueUpdateParticles() {
    for (ParticleEventHandler* handler :
         GetObject().GetComponentsInChildren<ParticleEventHandler>(true)) {
        handler->UpdateToAdd();
    }
    for (engine::ParticleEmitter* burst : {coinPS, pixelPS}) {
        if (!burst) continue;
        if (auto* handler = burst->GetObject().GetComponent<ParticleEventHandler>()) {
            handler->UpdateToAdd();
        }
    }
}

void ParticleController::LanguageUpdate() {
    needUpdate = TextManager::Translate("NeedUpdate");
    ConnectionUpdate();
}

void ParticleController::EnemyChange() {
    if (boxGeneratorHodler) boxGeneratorHodler->ReshapeChildren();
}

ParticleEventHandler* ParticleController::RainHandler() const {
    return basicRain ? basicRain->GetObject().GetComponent<ParticleEventHandler>() : nullptr;
}

}  // namespace pixling
