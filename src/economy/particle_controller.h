#pragma once
// The pixel economy's centre, one per scene: the evolution requirement of the character's form
// and the progress toward it, the evolution check every 6th frame, the pixel rain, the counter
// text; and the particle visuals of the field (bursts, colours, images, background, damage
// numbers) that follow the character's form.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/big_integer.h"
#include "numbers/particle_controller_slot.h"
#include "numbers/prefab_pool.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Object;
class ParticleEmitter;
}  // namespace engine

namespace pixling {

class EnemyReshaper;
class ParticleEventHandler;
class TextManager;

class ParticleController : public engine::Component, public ParticleControllerSlot {
public:
    static ParticleController* instance;

    static constexpr int kCadenceFrames = 6;
    static constexpr int kNumPoolSize = 20;
    static constexpr int kDmgPoolSize = 10;
    // A critical number is drawn this much larger than a plain one: big enough to stand out,
    // small enough that a few of them in a row stay readable.
    static constexpr float kCritNumberScale = 1.25f;
    static constexpr const char* kGainNumberPath = "Prefabs/GainNumber";
    static constexpr const char* kDmgNumberPath = "Prefabs/DmgNumber";
    static constexpr float kBackgroundTweenSeconds = 2;

    // Economy, set with the content.
    BigIntegerVariable* Pixel = nullptr;
    CharacterData* CData = nullptr;
    Evol* evolDB = nullptr;
    AbilitySheet* abilityDB = nullptr;
    SkillSheet* skillDB = nullptr;
    EnemyReshaper* boxGeneratorHodler = nullptr;
    // The upgrade panels below it redraw after an evolution.
    engine::Object* mainCanvas = nullptr;
    engine::ParticleEmitter* basicRain = nullptr;
    engine::ParticleEmitter* skillRain = nullptr;

    // Looked up when the controller is created.
    SkillSheetData* PixelfallSkill = nullptr;
    SkillSheetData* DoubleValueSkill = nullptr;
    AbilitySheetData* FrequencyAbility = nullptr;
    AbilitySheetData* FairDeal = nullptr;
    AbilitySheetData* DiscountRate = nullptr;
    AbilitySheetData* PixelValueAbility = nullptr;

    // Told the new form after each evolution (the reveal on screen).
    std::function<void(int32_t form)> evolved;

    // Forces the next Progress read to recompute and announce the level again.
    bool needProgressUpdate = false;
    // The localised "NeedUpdate", shown at the final form.
    std::string needUpdate;

    // Presentation, set with the content.
    engine::ParticleEmitter* coinPS = nullptr;
    engine::ParticleEmitter* pixelPS = nullptr;
    engine::ParticleEmitter* hitPS = nullptr;
    engine::ParticleEmitter* breakPS = nullptr;
    engine::ParticleEmitter* bombPS = nullptr;
    engine::ParticleEmitter* bossPS = nullptr;
    engine::Object* worldCanvas = nullptr;  // parent of the number texts
    // The level caption at the top of the field; gain numbers stay below it.
    const engine::Object* levelLabel = nullptr;
    engine::Image* pixelIcon = nullptr;
    engine::Image* coinIcon = nullptr;
    engine::Image* battleIcon = nullptr;
    std::array<std::string, 4> battleIconSprites;  // picture paths by stage

    // Made before the first frame.
    std::unique_ptr<LimitedPrefabPool> NumPool;
    std::unique_ptr<PrefabPool> DmgPool;
    std::unique_ptr<PrefabPool> CritDmgPool;

    ~ParticleController() override;

    // The effective requirement of the current form, after both discounts.
    const BigInteger& Needed() const { return calculatedNeeded; }
    // Sets the raw requirement and works out the effective one.
    void SetNeeded(BigInteger value);
    const BigInteger& RawNeeded() const { return needed; }
    // 0..1 in steps of 0.1, at most 0.9 until the requirement is met; updates the level shown.
    float Progress();
    // The character is at the final form.
    bool IsFull() const;

    void ConnectionUpdate() override;
    void ValueUpdateParticles() override;
    void LanguageUpdate();
    void EnemyChange();

    // The three steps of every 6th frame.
    void PixelFallUpdate();
    void LevelUpdate();
    void PixelTextUpdate();
    // "1.23K/5K", or at the final form the count and the "NeedUpdate" text at half size.
    std::string CounterText() const;

    void EmitCoinParticle(engine::Vec2 pos, int count);
    void EmitHitParticle(engine::Vec2 pos);
    void EmitPixelParticle(engine::Vec2 pos);
    void EmitBreakParticle(engine::Vec2 pos);
    void EmitBombParticle(engine::Vec2 pos);
    void EmitBossBreakParticle(engine::Vec2 pos);
    void ShowText(const std::string& content, engine::Vec2 position, engine::Color c);
    void ShowCritText(const std::string& content, engine::Vec2 position, engine::Color c);

    // The character grows with the progress, unless it is changing shape.
    void ShowChange();
    void ColorParticles();
    void ImageParticles();
    // Background of the theme, zoomed by the stage: 2^(3 - stage), tweened over 2 s.
    void SetBG();
    void StageShift();
    void ScreenScale();

    // The collecting handler of the passive rain, when it has one.
    ParticleEventHandler* RainHandler() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    int EvolRows() const;
    const BigInteger& Counter() const { return Pixel->Value(); }
    void AnnounceLevel(int32_t level);
    void WriteCounterText();
    void PlaceBackground(bool tween);
    void GrowCharacter();
    void RefreshPanels();

    BigInteger needed;
    BigInteger calculatedNeeded;
    BigInteger neededHundredth;  // calculatedNeeded div 100
    BigInteger pastProgress;
    BigInteger compareProgress;
    float pastProgressFloat = 0;
    float progressFloat = 0;
    int updateTimer = 0;
    std::string shownCounter;  // the counter text last written
    std::string toCompare;
    std::string textNeed;
    TextManager* languageSource = nullptr;  // the manager whose language changes it follows
    int languageListener = 0;
};

}  // namespace pixling
