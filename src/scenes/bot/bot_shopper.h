#pragma once
// How the bot shops: like a simple greedy player it picks the cheapest upgrade within its money
// that raises its damage or income, opens that list with its tab, scrolls to the row and taps
// the upgrade button, the very calls a player's tap makes. A list still locked by its tutorial
// and a button that is not enabled are never pressed. Pixels also pay for evolving, so before
// the final form a pixel price may take at most half of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "numbers/big_integer.h"
#include "scenes/screens/shop_screen.h"

namespace engine {
class Object;
class ScrollList;
}  // namespace engine

namespace pixling {

class AbilitySheet;
class BigIntegerVariable;
class ConnectedButton;
class ObjectInfoSheet;
class ObjectSheet;
class RelicSheet;
class SkillSheet;
class UpgradablePanel;

class BotShopper {
public:
    enum List { power = 0, growth, skill, pet, relic, kLists };
    static constexpr const char* kListNames[kLists] = {"power", "growth", "skill", "pet", "relic"};

    ShopScreen screen;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* coins = nullptr;
    BigIntegerVariable* crystal = nullptr;
    AbilitySheet* abilities = nullptr;
    SkillSheet* skills = nullptr;
    ObjectInfoSheet* objectInfo = nullptr;
    ObjectSheet* objectLevels = nullptr;
    RelicSheet* relics = nullptr;
    // Whether pixels are still saved for an evolution (false at the final form).
    bool pixelsPayEvolution = true;

    static constexpr int kWorking = -2;
    static constexpr int kNothing = -1;
    // One step a frame: choose and open a list; then, once its cell is bound and its button
    // enabled, tap it and close the list. Returns kWorking while a purchase is under way, else
    // the list bought in or kNothing.
    int Step();
    // Whether a player holding what the bot holds could buy anything in the lists right now
    // (its whole money, not the bot's own budget), or rank up a relic.
    bool AnythingAffordable() const;

private:
    struct Choice {
        int list = -1;
        int row = -1;
    };
    Choice Choose() const;
    // Every upgrade below its maximum: list, row, price and the money that pays it.
    void ForEachOffer(const std::function<void(int, int, const BigInteger&,
                                               const BigIntegerVariable*)>& offer) const;
    std::optional<int> RankUpRow() const;  // relic row whose rank-up button shows
    ConnectedButton* TabOf(int list) const;
    bool Unlocked(int list) const;
    void Open(int list);
    void CloseAll();
    engine::ScrollList* ListOf(int list) const;
    UpgradablePanel* CellFor(int list, int row) const;
    bool RankUp();

    Choice pending;
    int waitFrames = 0;
};

}  // namespace pixling
