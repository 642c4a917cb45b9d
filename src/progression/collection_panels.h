#pragma once
// Four more list cells: the character select list (take the look of any collected form), the
// collection (a one-time crystal reward per collected form), the exchange (crystals for pixels
// or coins, in amounts that follow the player's progress) and the achievements (claims of
// crystals as the counters reach their goals, with a progress bar).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/math.h"
#include "platform/ui/scroll_list.h"
#include "presentation/ui_holder.h"
#include "progression/upgradable_panel.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

namespace pixling {

class AchieveSheet;
class AchieveSheetData;
class BigIntegerVariable;
class CharacterData;
class Evol;
class EvolData;
class ExchangeSheet;
class ExchangeSheetData;
class IntegerList;
class IntegerVariable;
class ParticleController;

// The picture of look n: the first sprite of "Character/char<n / 4 + 1>-<n mod 4 + 1>".
std::string LookPicture(int32_t look);

class CharacterSelectPanel : public UpgradablePanel {
public:
    IntegerList* collectedVisualIds = nullptr;
    CharacterData* CData = nullptr;
    int32_t id = -1;
    Evol* evolDB = nullptr;
    engine::Image* qMark = nullptr;
    std::array<engine::Color, 2> textCols{engine::Color::White(), engine::Color::White()};
    engine::Label* buttonText = nullptr;
    EvolData* data = nullptr;
    int32_t pastId = -1;
    int32_t pastVisualId = -1;
    // [0] choosable, [1] not collected, [2] the current look.
    std::array<std::string, 3> selectSprites;
    // The character takes its new look (shape change, particle colours and background).
    std::function<void()> lookChanged;
    std::function<bool()> isChanging;

    bool IsAvailable() const;
    bool IsCurrent() const;
    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void OnPointerUp() override;

protected:
    bool Bound() const override { return id >= 0; }
    void OnFrame() override;
};

class CollectedPanel : public UIHolder, public engine::ScrollCell {
public:
    static constexpr const char* kRewardSound = "Audio/FX/upgrade";

    IntegerList* CollectedIds = nullptr;
    engine::Object* RewardBG = nullptr;  // the claim badge, shown while the reward waits
    Evol* evolDB = nullptr;
    CharacterData* cData = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* qMark = nullptr;
    engine::Label* rewardText = nullptr;  // the crystals the badge pays
    BigIntegerVariable* crystal = nullptr;
    EvolData* data = nullptr;
    int32_t id = -1;
    int32_t pastId = -1;

    bool IsCollected() const;
    void ScrollCellIndex(int index) override;
    void GiveReward();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Tween punch;
};

class ExchangePanel : public UpgradablePanel {
public:
    static constexpr const char* kFinalPrice = "X";

    engine::Button* But = nullptr;
    ExchangeSheet* db = nullptr;
    ExchangeSheetData* data = nullptr;
    CharacterData* cData = nullptr;
    BigInteger cost;
    BigInteger amount;
    BigIntegerVariable* crystal = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    ParticleController* pc = nullptr;
    // The HP of the current wave's row (WaveSheetData.HP read as a decimal number).
    std::function<BigInteger()> waveHp;

    bool IsBuyable() const;
    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void BuyPixel();
    void BuyWhitePixel();

protected:
    bool Bound() const override { return data != nullptr; }
    void OnFrame() override;

private:
    bool Full() const;
    std::string offerText;
};

class AchivementPanel : public UpgradablePanel {
public:
    AchieveSheet* achieveSheet = nullptr;
    std::vector<IntegerVariable*> parameters;
    engine::Label* getText = nullptr;
    BigIntegerVariable* crystal = nullptr;
    engine::Image* FillImage = nullptr;
    int32_t id = -1;
    int32_t goal = 0;
    int32_t pastParam = 0;
    // After a claim: the badge of waiting claims is looked at again.
    std::function<void()> claimed;

    AchieveSheetData& Data() const;
    int32_t param() const;
    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void Upgrade() override;

protected:
    bool Available() override;
    bool BelowMax() const override;
    bool HoldEndsWhenUnaffordable() const override { return false; }
    bool Bound() const override { return id >= 0; }
    void OnFrame() override;

private:
    float Fill() const;
};

}  // namespace pixling
