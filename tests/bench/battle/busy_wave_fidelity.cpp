// Whether the busy wave still plays the same game, whatever the physics costs: ten minutes of
// busy battle, made of the first battles (two and a half minutes each, the rows piling up) of
// busy-wave scenes with one seed after another, headless, watched before every physics step. It
// counts what a player would call a fault (a body that leaves the field through a wall, the
// character passing through an enemy) and how often the character sinks deep into something (more
// than 0.05 units). Moves the game makes itself (the rescue of a character outside the field, a
// restart) are not flights and are left out. Particles are not watched: the rain and the coins fly
// over the walls by design. Usage: bench_busy_wave_fidelity [BATTLE_MINUTES]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "scenes/dev/busy_wave_scene.h"

namespace pixling {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDeep = 0.05f;

struct Box {
    engine::Vec2 centre, half;
};

// How far two boxes overlap along their shallower axis (negative when apart).
float Penetration(const Box& a, const Box& b) {
    const float x = a.half.x + b.half.x - std::fabs(a.centre.x - b.centre.x);
    const float y = a.half.y + b.half.y - std::fabs(a.centre.y - b.centre.y);
    return std::min(x, y);
}

// True when the segment from `from` to `to` enters the box through one face and leaves it
// through the opposite one with both ends outside: a pass through, not a graze or a bounce.
bool PassesThrough(engine::Vec2 from, engine::Vec2 to, const Box& box) {
    float enter = 0, leave = 1;
    int enterAxis = -1, leaveAxis = -1;
    const float d[2] = {to.x - from.x, to.y - from.y};
    const float p[2] = {from.x - box.centre.x, from.y - box.centre.y};
    const float h[2] = {box.half.x, box.half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-9f) {
            if (std::fabs(p[axis]) >= h[axis]) return false;
            continue;
        }
        float t0 = (-h[axis] - p[axis]) / d[axis];
        float t1 = (h[axis] - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterAxis = axis;
        if (t1 < leave) leave = t1, leaveAxis = axis;
        if (enter > leave) return false;
    }
    return enter > 0 && leave < 1 && enterAxis >= 0 && enterAxis == leaveAxis;
}

Box BoxOf(engine::BoxCollider& c) {
    const engine::Vec2 scale = c.GetObject().GetTransform().LossyScale();
    return {c.GetObject().GetTransform().Position() + c.Offset(),
            {std::fabs(c.Size().x * scale.x) / 2, std::fabs(c.Size().y * scale.y) / 2}};
}

struct Tally {
    int64_t steps = 0;
    int64_t characterOut = 0, enemyOut = 0, passedThrough = 0;
    int64_t deepSteps = 0;
    int64_t deepInWall = 0;  // of those, into a wall
    int64_t buried = 0;      // of those, deeper than half an enemy (one that came down on it)
    float deepest = 0;
    float fastest = 0;       // units a step
    int64_t fastSteps = 0;   // steps travelling more than half the character's width
    int64_t enemySteps = 0;  // enemies summed over the steps
};

// Watches the field before every physics step (so it sees the result of the last one).
class Probe final : public engine::Component {
public:
    Tally tally;
    bool BattleOver() const { return battleOver_; }

protected:
    void OnPhysicsStep() override {
        engine::Scene& scene = GetScene();
        if (!walls_) FindWalls(scene);
        engine::Object* player = scene.FindWithTag("Player");
        EnemyHolder* holder = EnemyHolder::instance;
        if (!player || !holder) return;
        auto* box = player->GetComponent<engine::BoxCollider>();
        if (!box) return;
        const Box character = BoxOf(*box);

        std::map<const EnemyController*, Box> enemies;
        for (EnemyController* e : holder->children) {
            auto* c = e->GetObject().GetComponent<engine::BoxCollider>();
            if (c && c->IsLive()) enemies[e] = BoxOf(*c);
        }
        tally.enemySteps += static_cast<int64_t>(enemies.size());

        auto* body = player->GetComponent<engine::Rigidbody>();
        const float flown = body ? body->Velocity().Length() * GetTime().fixedDeltaTime : 0;
        const float travel = (character.centre - lastCharacter_).Length();
        // The game moved it (a rescue or a restart): not a flight through anything.
        const bool flight = travel <= 1.5f * std::max(flown, lastFlown_) + 0.05f;
        lastFlown_ = flown;
        if (!holder->IsAlive) {
            battleOver_ = battleOver_ || hadCharacter_;
            hadCharacter_ = false;
            return;
        }
        ++tally.steps;
        if (hadCharacter_ && flight) {
            tally.fastest = std::max(tally.fastest, travel);
            if (travel > character.half.x) ++tally.fastSteps;
            if (Inside(lastCharacter_, {}) && !Inside(character.centre, character.half))
                ++tally.characterOut;
            for (const auto& [enemy, now] : enemies) {
                auto before = lastEnemies_.find(enemy);
                if (before == lastEnemies_.end()) continue;
                Box grown{before->second.centre, before->second.half + character.half};
                if (PassesThrough(lastCharacter_, character.centre, grown)) ++tally.passedThrough;
                if (Inside(before->second.centre, {}) && !Inside(now.centre, now.half))
                    ++tally.enemyOut;
            }
        }
        float intoEnemy = 0, intoWall = 0;
        for (const auto& [enemy, now] : enemies) {
            intoEnemy = std::max(intoEnemy, Penetration(character, now));
        }
        for (const Box& wall : wallBoxes_)
            intoWall = std::max(intoWall, Penetration(character, wall));
        const float deepest = std::max(intoEnemy, intoWall);
        if (deepest > kDeep) ++tally.deepSteps;
        if (intoWall > kDeep) ++tally.deepInWall;
        if (deepest > 0.5f) ++tally.buried;
        tally.deepest = std::max(tally.deepest, deepest);

        lastCharacter_ = character.centre;
        hadCharacter_ = true;
        lastEnemies_ = std::move(enemies);
    }

private:
    struct Rect {
        float x0, x1, y0, y1;
    };

    void FindWalls(engine::Scene& scene) {
        Rect inner{-1e9f, 1e9f, -1e9f, 1e9f};
        for (engine::Collider* c : scene.GetSystem<engine::PhysicsWorld>().Colliders()) {
            auto* b = dynamic_cast<engine::BoxCollider*>(c);
            if (!b || c->GetObject().Name() != "Wall") continue;
            const Box w = BoxOf(*b);
            wallBoxes_.push_back(w);
            if (w.half.x > w.half.y) {  // top or bottom
                if (w.centre.y > 0)
                    inner.y1 = std::min(inner.y1, w.centre.y - w.half.y);
                else
                    inner.y0 = std::max(inner.y0, w.centre.y + w.half.y);
            } else {
                if (w.centre.x > 0)
                    inner.x1 = std::min(inner.x1, w.centre.x - w.half.x);
                else
                    inner.x0 = std::max(inner.x0, w.centre.x + w.half.x);
            }
        }
        inner_ = inner;
        walls_ = !wallBoxes_.empty();
    }

    // Whether a point lies within the walls' inner faces, each moved out by margin: a body is
    // out once its centre is its half size beyond a face, wholly in or behind the wall.
    bool Inside(engine::Vec2 p, engine::Vec2 margin) const {
        return p.x >= inner_.x0 - margin.x && p.x <= inner_.x1 + margin.x &&
               p.y >= inner_.y0 - margin.y && p.y <= inner_.y1 + margin.y;
    }

    bool walls_ = false;
    bool battleOver_ = false;
    std::vector<Box> wallBoxes_;
    Rect inner_{};
    bool hadCharacter_ = false;
    engine::Vec2 lastCharacter_{};
    float lastFlown_ = 0;
    std::map<const EnemyController*, Box> lastEnemies_;
};

}  // namespace
}  // namespace pixling

int main(int argc, char** argv) {
    using namespace pixling;
    // Other arguments are the benchmark programs' (scripts/bench.sh passes them to all).
    const double minutes = argc > 1 && argv[1][0] != '-' ? std::atof(argv[1]) : 10;
    const auto steps = static_cast<int64_t>(minutes * 60 * 50);  // fifty a second
    Tally t;
    int scenes = 0;
    for (uint64_t seed = 1; t.steps < steps; ++seed, ++scenes) {
        engine::Content content;
        engine::FixedClock clock;
        engine::Application app;
        engine::Scene scene{content, clock, seed};
        Probe* probe = nullptr;
        scene.Build([&] {
            BuildBusyWaveScene(scene, app);
            probe = scene.CreateObject("FidelityProbe")->AddComponent<Probe>();
        });
        probe->tally = t;
        for (int64_t frame = 0;
             !probe->BattleOver() && probe->tally.steps < steps && frame < 60 * 60 * 10; ++frame) {
            if (frame % 60 == 59) clock.Advance(1);
            scene.Frame(kFrame);
        }
        t = probe->tally;
    }
    const double perMinute = static_cast<double>(t.deepSteps) / minutes;
    std::printf(
        "fidelity %.0f minutes of busy battle in %d scenes, %lld physics steps, %.1f enemies on "
        "average: left the field: character %lld, enemies %lld; character through an enemy %lld; "
        "deep contacts (over %.2f) %lld steps (%.1f a minute, %lld into a wall, %lld over 0.5, "
        "deepest %.3f); fastest %.2f units a "
        "step, %lld steps faster than half its width\n",
        minutes, scenes, static_cast<long long>(t.steps),
        t.steps ? static_cast<double>(t.enemySteps) / static_cast<double>(t.steps) : 0.0,
        static_cast<long long>(t.characterOut), static_cast<long long>(t.enemyOut),
        static_cast<long long>(t.passedThrough), static_cast<double>(kDeep),
        static_cast<long long>(t.deepSteps), perMinute, static_cast<long long>(t.deepInWall),
        static_cast<long long>(t.buried), static_cast<double>(t.deepest),
        static_cast<double>(t.fastest), static_cast<long long>(t.fastSteps));
    const bool sound = t.characterOut == 0 && t.enemyOut == 0 && t.passedThrough == 0;
    std::printf(
        "goal busy wave: no body through a wall or an enemy in %.0f minutes of busy "
        "battle: %s\n",
        minutes, sound ? "met" : "NOT met");
    return 0;
}
