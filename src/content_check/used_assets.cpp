/*
 * Spells out numbered content paths from sheet row counts, stage counts and the fixed tables
 * below; no asset is opened here. UsedAssets hands the paths to a local Uses collector, which
 * folds repeats into one entry, so loops may overlap freely. Sheet pointers may be null: they are
 * either tested first or counted through Rows. Some path families number from 0 and others from 1,
 * so the + 1 in a loop is part of the file name.
 */
#include "content_check/used_assets.h"

#include <algorithm>
#include <cstddef>

namespace pixling {
namespace {

// Has to agree with CharacterData::kStagesPerTheme and EvolData::kFormsPerLine, since a stage is
// the look number modulo 4.
constexpr int kStages = 4;

// The sound effects, with what plays them.
constexpr std::pair<const char*, const char*> kEffects[] = {
    {"upgrade", "upgrades, exchange and rewards"},
    {"smallHit", "hits on enemies and bosses"},
    {"bigHit", "enemy deaths"},
    {"bomb", "deaths of bomb enemies"},
    {"bossEnter", "start of a boss hunt"},
    {"bossWin", "boss defeated"},
    {"bossFail", "boss timed out"},
    {"fightEnter", "battle start"},
    {"waveClear", "wave cleared"},
    {"waveLose", "wave lost"},
    {"gainRelic", "reward and tutorial popups"},
    {"visualChange", "the character's change of shape"},
    {"evolve", "the reveal of a new form"},
    {"pixelEat", "pixel collected"},
    {"coinEat", "coin collected"},
    {"timeFast", "haste fruit"},
    {"treasureBox", "treasure box fruit"},
    {"crystal", "crystal fruit"},
    {"skillButton", "skill activated"},
    {"normalButton", "menu button click"},
    {"aura", "the full power skill's aura"},
};

// The pictures the screens and the field use by a fixed path, with what shows them.
constexpr std::pair<const char*, const char*> kScreenPictures[] = {
    {"UI/button", "buttons"},
    {"UI/buttonBlue", "buttons"},
    {"UI/buttonRed", "buttons"},
    {"UI/cell", "list rows"},
    {"UI/slot", "treasure box slots"},
    {"UI/panelDark", "panels"},
    {"UI/exclamation", "badges"},
    {"UI/adGift", "the falling gift"},
    {"UI/hpBar", "health bars"},
    {"UI/chargeBar", "pet charge bars"},
    {"UI/chargeMask", "pet charge bars"},
    {"UI/timeBar", "the boss time bar"},
    {"UI/sliderKnob", "volume sliders"},
    {"UI/lock", "locked buttons"},
    {"UI/hand", "the first-drag lesson"},
    {"UI/close", "close buttons"},
    {"Particle/spark", "sparks"},
};

// Each enemy kind: its pictures "Enemy/<kind><n>" and animation sets
// "AnimatorController/<set><n>", one per look.
struct EnemyLooks {
    const char* kind;
    const char* set;
    // Looks are numbered from 0, so 4 stands for the suffixes 0 to 3.
    int looks;
};
constexpr EnemyLooks kEnemies[] = {
    {"box", "EnemyBox", 4},     {"fast", "EnemyFast", 2},       {"bomb", "EnemyBomb", 2},
    {"pixel", "EnemyPixel", 2}, {"present", "EnemyPresent", 2},
};

// Collects uses in the order they are first added. Callers go through the typed methods, which
// fill in the kind; Take comes last because it moves the list out.
class Uses {
public:
    // `sprites` is a minimum; the default of 1 suits a picture shown whole.
    void Picture(std::string path, std::string usedAs, int sprites = 1) {
        Add({AssetKind::picture, std::move(path), std::move(usedAs), sprites, {}});
    }
    // Empty `blends` means no particular blend value is asked of the set.
    void AnimationSet(std::string path, std::string usedAs, std::vector<double> blends) {
        Add({AssetKind::animationSet, std::move(path), std::move(usedAs), 1, std::move(blends)});
    }
    void Sound(std::string path, std::string usedAs) {
        Add({AssetKind::sound, std::move(path), std::move(usedAs), 1, {}});
    }
    std::vector<AssetUse> Take() { return std::move(list_); }

private:
    // A path used twice is listed once, with the larger sprite count.
    void Add(AssetUse use) {
        // Kind and path together identify an asset. A repeat can only raise the sprite count; the
        // usedAs text and blends of the first use stay.
        for (AssetUse& known : list_) {
            if (known.kind != use.kind || known.path != use.path) continue;
            known.sprites = std::max(known.sprites, use.sprites);
            return;
        }
        list_.push_back(std::move(use));
    }

    std::vector<AssetUse> list_;
};

// The fallback stands in for a null sheet only; a sheet that loaded with no rows counts as 0.
template <class Sheet>
int Rows(const std::shared_ptr<Sheet>& sheet, int fallback) {
    return sheet ? static_cast<int>(sheet->size()) : fallback;
}

std::string N(int n) {
    return std::to_string(n);
}

}  // namespace

std::vector<AssetUse> UsedAssets(const ContentSheets& s) {
    Uses uses;
    const int forms = Rows(s.evol, static_cast<int>(EvolData::kForms));
    // Whole lines only: 40 forms give 10 lines, and 42 would still give 10 while the look loop
    // below covers all 42.
    const int lines = forms / static_cast<int>(EvolData::kFormsPerLine);
    // The character and the boss set "Blend" to the stage x 0.2.
    std::vector<double> stageBlends;
    // Gives 0, 0.2, 0.4 and about 0.6; in doubles 3 * 0.2 lands slightly above 0.6, so these
    // values suit a comparison with tolerance.
    for (int stage = 0; stage < kStages; ++stage) stageBlends.push_back(stage * 0.2);

    uses.Picture("Icon/diamond", "crystal icon");
    uses.Picture("Icon/Qmark", "unidentified relic");
    uses.Picture("FieldObject/sandglass", "time offer icon");
    for (int stage = 0; stage < kStages; ++stage) {
        uses.Picture("Icon/pixel" + N(stage), "pixel icon and particle of a stage");
        uses.Picture("Icon/coin" + N(stage), "coin icon and particle of a stage");
        uses.Picture("LoadedTexture/explosion" + N(stage), "break particle of a stage");
        // The extra 1 belongs to the name: stage 2 gives "explosion12" here and "explosion2"
        // above. The two families stay apart while stages are single digits.
        uses.Picture("LoadedTexture/explosion1" + N(stage), "bomb particle of a stage");
    }
    for (int look = 0; look < forms; ++look) {
        // Line and stage both count from 1 in the name: look 5 is "char2-2" and look 39 is
        // "char10-4".
        uses.Picture("Character/char" + N(look / 4 + 1) + "-" + N(look % 4 + 1), "look " + N(look));
    }
    for (int line = 0; line < lines; ++line) {
        uses.Picture("Background/" + N(line + 1), "background of a line");
        uses.AnimationSet("AnimatorController/Character" + N(line), "animation of a line",
                          stageBlends);
        uses.Sound("Audio/BGM/" + N(line + 1), "music of a line");
    }
    // The boss hunt shows the second sprite of the first form of a line not yet reached.
    for (int line = 1; line < lines; ++line) {
        // These paths are already listed by the look loop, so this raises their count: "char2-1"
        // keeps the text "look 4" but now needs 2 sprites.
        uses.Picture("Character/char" + N(line + 1) + "-1", "boss hunt silhouette", 2);
    }
    // Icons follow the row's id, not its position, so there is no count to fall back on when the
    // sheet is null.
    if (s.ability) {
        for (const auto& row : s.ability->dataArray)
            uses.Picture("Icon/ability" + N(row->Id() + 1), "ability icon");
    }
    const int skillButtons = 5;
    for (int i = 0; i < Rows(s.skill, skillButtons); ++i)
        uses.Picture("Icon/skill" + N(i + 1), "skill icon");
    for (int i = 0; i < Rows(s.objectInfo, 0); ++i)
        uses.Picture("FieldObject/object" + N(i + 1), "field object");
    // Consecutive rows of one family share an icon, one row per rank; rows short of a full family
    // add none.
    for (int family = 0; family < Rows(s.relic, 0) / GotchaSheetData::kRanks; ++family)
        uses.Picture("Icon/relic" + N(family + 1), "relic family icon");
    for (int i = 0; i < Rows(s.exchange, 0); ++i)
        uses.Picture("Icon/exchange" + N(i), "exchange offer icon");
    // The reward for 1 to 24 hours away shows pile hours / 9.
    for (int pile = 0; pile <= 24 / 9; ++pile)
        uses.Picture("Icon/exchange" + N(pile), "reward for time away");
    for (int i = 0; i < Rows(s.achieve, static_cast<int>(AchieveSheetData::kCounters)); ++i)
        uses.Picture("Icon/achievement" + N(i + 1), "achievement icon");
    if (s.tutorial) {
        // The row supplies the whole path; tutorials sharing a picture give one entry, named after
        // the first.
        for (const auto& row : s.tutorial->dataArray)
            uses.Picture(row->Image(), "picture of tutorial " + row->Name());
    }
    for (auto [name, usedAs] : kEffects) uses.Sound(std::string("Audio/FX/") + name, usedAs);
    for (auto [path, usedAs] : kScreenPictures) uses.Picture(path, usedAs);
    // Frames depend on the rank constant alone, so they are listed even when the relic sheet is
    // null.
    for (int rank = 0; rank < GotchaSheetData::kRanks; ++rank)
        uses.Picture("UI/relicFrame" + N(rank), "relic frame of a rank");
    for (int stage = 0; stage < kStages; ++stage)
        uses.Picture("Icon/battle" + N(stage), "battle button of a stage");
    for (const EnemyLooks& enemy : kEnemies) {
        for (int look = 0; look < enemy.looks; ++look) {
            // Picture and animation set share the look number: "Enemy/box3" goes with "EnemyBox3".
            uses.Picture(std::string("Enemy/") + enemy.kind + N(look), "enemy look");
            uses.AnimationSet(std::string("AnimatorController/") + enemy.set + N(look),
                              "enemy animation", {});
        }
    }
    uses.AnimationSet("AnimatorController/Fruit", "relic fruit animation", {});
    uses.AnimationSet("AnimatorController/FieldObject", "field object animation", {});
    uses.AnimationSet("AnimatorController/Aura", "full power aura animation", {});
    return uses.Take();
}

}  // namespace pixling
