#pragma once
// The four upgrade lists' cells: abilities (the power or the growth list), skills, field
// objects (pets) and relic ranks. Each binds to its row through ScrollCellIndex.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "progression/upgradable_panel.h"

namespace engine {
class Button;
}

namespace pixling {

class AbilitySheet;
class AbilitySheetData;
class BigIntegerVariable;
class CharacterData;
class FieldObjectShelf;
class IntegerVariable;
class ObjectInfoSheet;
class ObjectInfoSheetData;
class ObjectSheet;
class RelicSheet;
class RelicSheetData;
class SkillSheet;
class SkillSheetData;

class UpgradableAbilityPanel : public UpgradablePanel {
public:
    IntegerVariable* SuperSonic = nullptr;
    IntegerVariable* SavingForFuture = nullptr;
    CharacterData* cd = nullptr;
    AbilitySheet* db = nullptr;
    BigIntegerVariable* crystal = nullptr;
    BigIntegerVariable* pixel = nullptr;
    engine::Image* resourceIcon = nullptr;
    std::string crystalImg = "Icon/diamond";
    bool forGrowth = false;
    std::vector<AbilitySheetData*> dataArray;
    AbilitySheetData* ab = nullptr;
    BigIntegerVariable* toCompare = nullptr;
    BigInteger price;

    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void Upgrade() override;
    void OnPointerDown() override { PressHold(); }
    void OnPointerUp() override;
    // The rows of this list, in sheet order (once).
    void InitDataArray();

protected:
    void OnEnable() override;
    bool Available() override;
    bool BelowMax() const override;
    bool Bound() const override { return ab != nullptr; }

private:
    bool UpgradeCore();
};

class UpgradableSkillPanel : public UpgradablePanel {
public:
    SkillSheet* db = nullptr;
    BigIntegerVariable* pixel = nullptr;
    engine::Image* pixelIcon = nullptr;
    CharacterData* cd = nullptr;
    SkillSheetData* skill = nullptr;
    BigInteger price;
    int32_t id = 0;

    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void Upgrade() override;
    void OnPointerDown() override { PressHold(); }
    void OnPointerUp() override;

protected:
    bool Available() override;
    bool BelowMax() const override;
    bool Bound() const override { return skill != nullptr; }
};

class UpgradableObjectPanel : public UpgradablePanel {
public:
    static constexpr int32_t kMaxLevel = 20;

    BigIntegerVariable* pixel = nullptr;
    ObjectInfoSheet* infoSheet = nullptr;
    ObjectSheet* objectSheet = nullptr;
    engine::Image* pixelIcon = nullptr;
    CharacterData* cd = nullptr;
    IntegerVariable* FullHouse = nullptr;
    int32_t id = 0;
    BigInteger price;
    ObjectInfoSheetData* target = nullptr;
    // The field objects (the ObjectManager); element id is this panel's.
    FieldObjectShelf* targets = nullptr;

    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    void Upgrade() override;
    void OnPointerDown() override { PressHold(); }
    void OnPointerUp() override;

protected:
    bool Available() override;
    bool BelowMax() const override;
    // A hold that ran out of money goes on once the price is affordable again.
    bool HoldEndsWhenUnaffordable() const override { return false; }
    bool Bound() const override { return target != nullptr; }
};

// One of the four relics of a family: its picture, level and rank-up button.
struct RelicButton {
    engine::Image* icon = nullptr;
    engine::Label* levelText = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Label* upgradeButtonText = nullptr;
    RelicSheetData* relicData = nullptr;
};

class UpgradableRelicPanel : public UpgradablePanel {
public:
    static constexpr int kRanks = 4;

    RelicSheet* relicDB = nullptr;
    std::array<RelicButton, kRanks> icons;
    int32_t id = 0;

    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;
    // Rank-up: relic row i goes back to level 0 and row i + 1 gains a level. Nothing is paid.
    void Upgrade(int32_t i);
    // The family's value as shown: a percentage for multiplying relics, else the sum.
    std::string CalculateValueIntegrated() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    bool Bound() const override { return icons[0].relicData != nullptr; }
};

}  // namespace pixling
