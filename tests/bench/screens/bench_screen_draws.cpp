// What each screen asks of the graphics driver, counted (the same on any machine): the real
// main scene, headless with a draw counter around the null display, opens every screen as a
// player does (a tap on its tab or button), lets it settle and counts a second of its frames.
// Prints one line per screen and last the highest overdraw of them all (a screen that cannot be
// opened is named and counted).

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/video/draw_counter.h"
#include "scenes/game_scene.h"

namespace {

using pixling::testing::GameScene;

struct ScreenCase {
    const char* name;
    const char* opener;  // the button a player taps
    const char* page;    // active while the screen is open
    // A screen of another screen: that one is opened first (and closed after).
    const ScreenCase* within = nullptr;
};

constexpr ScreenCase kSettings{"settings", "SettingsButton", "SettingsPage"};

constexpr ScreenCase kScreens[] = {
    {"power list", "TabButtonPower", "PowerPage"},
    {"growth list", "TabButtonGrowth", "GrowthPage"},
    {"skill list", "TabButtonSkill", "SkillPage"},
    {"pet list", "TabButtonPet", "PetPage"},
    {"relic ranks", "TabButtonRelic", "RelicPage"},
    {"boss hunt", "TabButtonHunt", "HuntPage"},
    {"collection", "TabButtonCollection", "CollectionPage"},
    {"character looks", "TabButtonCharacter", "CharacterPage"},
    {"exchange", "TabButtonExchange", "ExchangePage"},
    {"achievements", "TabButtonAchievement", "AchievementPage"},
    {"free gifts", "TabButtonAd", "AdPage"},
    kSettings,
    {"backups", "Backups", "BackupsPage", &kSettings},
    {"relic screen", "RelicButton", "RelicScreen"},
};

constexpr int kSettleFrames = 60;   // tweens of the opening are done by then
constexpr int kCountedFrames = 60;  // a second of the open screen
constexpr int kDeadlineFrames = 600;

// Frames until the condition holds; false when the deadline passes first.
template <class Condition>
bool FramesUntil(GameScene& game, Condition holds) {
    for (int i = 0; i < kDeadlineFrames; ++i) {
        if (holds()) return true;
        game.Frames(1);
    }
    return holds();
}

engine::Object* ActiveDescendant(engine::Object& of, const std::string& name) {
    for (engine::Object* child : of.Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->Name() == name) return child;
        if (engine::Object* found = ActiveDescendant(*child, name)) return found;
    }
    return nullptr;
}

struct Figures {
    double drawCalls = 0, overdraw = 0, mostOverdraw = 0;
    int mostDrawCalls = 0;
};

Figures Count(const engine::DrawCounter& counter, size_t from) {
    Figures f;
    std::vector<double> calls, overdraw;
    const auto& frames = counter.Frames();
    for (size_t i = from; i < frames.size(); ++i) {
        calls.push_back(frames[i].drawCalls);
        overdraw.push_back(frames[i].blendedPixels / counter.WindowArea());
    }
    if (calls.empty()) return f;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    f.drawCalls = median(calls);
    f.overdraw = median(overdraw);
    f.mostDrawCalls = int(*std::max_element(calls.begin(), calls.end()));
    f.mostOverdraw = *std::max_element(overdraw.begin(), overdraw.end());
    return f;
}

void Print(const char* screen, const Figures& f) {
    std::printf("screen %s: draw calls %.0f (highest %d), overdraw %.2f (highest %.2f)\n", screen,
                f.drawCalls, f.mostDrawCalls, f.overdraw, f.mostOverdraw);
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    pixling::testing::ScratchSave save("screen-draws");
    engine::WindowOptions window;
    auto counting = std::make_unique<engine::DrawCounter>(engine::MakeNullVideo(window), window);
    engine::DrawCounter& counter = *counting;
    GameScene game(save, pixling::BuildMainScene, 1, std::move(counting));
    game.Frames(kSettleFrames);
    size_t from = counter.Frames().size();
    game.Frames(kCountedFrames);
    Figures field = Count(counter, from);
    Print("field (none open)", field);
    double highest = field.mostOverdraw;
    std::string highestName = "field";
    int failed = 0;
    engine::Scene& scene = game.Scene();
    auto open = [&](const ScreenCase& c) {
        return FramesUntil(game, [&] { return scene.Find(c.opener) != nullptr; }) &&
               game.TapOn(c.opener) &&
               FramesUntil(game, [&] { return scene.Find(c.page) != nullptr; });
    };
    // Closed as a player closes it: its close button, else a second tap on its tab.
    auto close = [&](const ScreenCase& c) {
        if (engine::Object* button = ActiveDescendant(*scene.Find(c.page), "Close")) {
            game.Tap(game.ScreenPointOf(*button));
        } else {
            game.TapOn(c.opener);
        }
        return FramesUntil(game, [&] { return scene.Find(c.page) == nullptr; });
    };
    for (const ScreenCase& c : kScreens) {
        if ((c.within && !open(*c.within)) || !open(c)) {
            std::printf("screen %s: not opened (no %s to tap, or %s did not open)\n", c.name,
                        c.opener, c.page);
            ++failed;
            continue;
        }
        game.Frames(kSettleFrames);
        from = counter.Frames().size();
        game.Frames(kCountedFrames);
        const Figures f = Count(counter, from);
        Print(c.name, f);
        if (f.mostOverdraw > highest) {
            highest = f.mostOverdraw;
            highestName = c.name;
        }
        if (!close(c) || (c.within && !close(*c.within))) {
            std::printf("screen %s: did not close\n", c.name);
            ++failed;
        }
    }
    std::printf("screens: highest overdraw %.2f (%s); %d not measured\n", highest,
                highestName.c_str(), failed);
    return 0;
}
