#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/guarded_call.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/collider_grid.h"
#include "platform/particles/particle_world.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717959f;
constexpr float kRadiansPerDegree = kTwoPi / 360.0f;
constexpr int kMaxParticlesCap = 1 << 22;
constexpr float kMinLifetime = 1e-4f;
// Four particles at a time in one register: the same operations on each lane as on a single
// float, so the results do not change.
using Lanes = float __attribute__((vector_size(16)));
constexpr size_t kLanes = sizeof(Lanes) / sizeof(float);

Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(float* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A trigger volume's shape with its box rotation worked out once per report.
struct Volume {
    ColliderShape shape;
    float cos = 1, sin = 0;

    bool Contains(float x, float y) const {
        float dx = x - shape.center.x, dy = y - shape.center.y;
        if (shape.kind == ColliderShape::Kind::Circle) {
            return dx * dx + dy * dy <= shape.radius * shape.radius;
        }
        return shape.TouchesBoxLocal({cos * dx + sin * dy, -sin * dx + cos * dy}, 0);
    }
};

}  // namespace

ParticleEmitter::ParticleEmitter() : material_(std::make_shared<ParticleMaterial>()) {
    SetMaxParticles(kDefaultMaxParticles);
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::OnCreate() {
    world_ = &GetScene().GetSystem<ParticleWorld>();
    world_->Add(*this);
    if (!seeded_) random_.Seed(world_->NextSeed());
    seeded_ = true;
}

void ParticleEmitter::OnEnable() {
    if (settings.playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void ParticleEmitter::SetSeed(uint64_t seed) {
    random_.Seed(seed);
    seeded_ = true;
}

void ParticleEmitter::SetMaxParticles(int max) {
    maxParticles_ = std::clamp(max, 0, kMaxParticlesCap);
    const size_t n = static_cast<size_t>(maxParticles_);
    ParticleArrays& p = particles_;
    for (std::vector<float>* a : {&p.x, &p.y, &p.vx, &p.vy, &p.age, &p.lifetime, &p.size}) {
        a->resize(n);
    }
    p.count = std::min(p.count, n);
    insideIndex_.reserve(n);
    insidePosition_.reserve(n);
    insideVelocity_.reserve(n);
    ++layoutVersion_;
}

void ParticleEmitter::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    rateDebt_ = 0;
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.count = 0;
    hits_.clear();
    ++layoutVersion_;
}

void ParticleEmitter::AddTriggerVolume(Collider& volume) {
    volumes_.push_back(volume.Ref());
}

Collider* ParticleEmitter::TriggerVolume(size_t index) const {
    return index < volumes_.size() ? volumes_[index].Get() : nullptr;
}

Color ParticleEmitter::ColorOf(size_t i) const {
    float t = particles_.age[i] / particles_.lifetime[i];
    Color c = Multiply(settings.startColor, settings.colorOverLifetime.Evaluate(t));
    return material_ ? Multiply(c, material_->GetColor()) : c;
}

int ParticleEmitter::Emit(int n) {
    return Emit(n, GetTransform().Position());
}

int ParticleEmitter::Emit(int n, Vec2 position) {
    if (!IsActiveAndEnabled()) return 0;
    return EmitAt(n, position);
}

int ParticleEmitter::EmitAt(int n, Vec2 center) {
    ParticleArrays& p = particles_;
    n = std::min(n, maxParticles_ - static_cast<int>(p.count));
    if (n <= 0) return 0;
    const EmitterSettings& s = settings;
    const float turn = GetTransform().Rotation() * kRadiansPerDegree;
    const float tc = std::cos(turn), ts = std::sin(turn);
    const float inner = (1 - std::clamp(s.radiusThickness, 0.0f, 1.0f));
    const float innerSq = inner * inner;
    for (int k = 0; k < n; ++k) {
        float dx, dy, reach;
        if (innerSq == 0) {
            // A uniform point in the disc without trigonometry; its direction is the radius.
            float rr;
            do {
                dx = random_.Value() * 2 - 1;
                dy = random_.Value() * 2 - 1;
                rr = dx * dx + dy * dy;
            } while (rr > 1 || rr < 1e-12f);
            reach = std::sqrt(rr);
            dx /= reach;
            dy /= reach;
        } else {
            float angle = random_.Value() * kTwoPi;
            dx = std::cos(angle);
            dy = std::sin(angle);
            reach = std::sqrt(innerSq + (1 - innerSq) * random_.Value());
        }
        float ox = dx * reach * s.shapeRadius * s.shapeScale.x;
        float oy = dy * reach * s.shapeRadius * s.shapeScale.y;
        float speed = random_.Range(s.startSpeed.min, s.startSpeed.max);
        size_t i = p.count++;
        p.x[i] = center.x + tc * ox - ts * oy;
        p.y[i] = center.y + ts * ox + tc * oy;
        p.vx[i] = (tc * dx - ts * dy) * speed;
        p.vy[i] = (ts * dx + tc * dy) * speed;
        p.age[i] = 0;
        p.lifetime[i] =
            std::max(kMinLifetime, random_.Range(s.startLifetime.min, s.startLifetime.max));
        p.size[i] = std::max(0.0f, random_.Range(s.startSize.min, s.startSize.max));
    }
    return n;
}

void ParticleEmitter::Kill(size_t i) {
    ParticleArrays& p = particles_;
    size_t last = --p.count;
    if (i != last) {
        p.x[i] = p.x[last];
        p.y[i] = p.y[last];
        p.vx[i] = p.vx[last];
        p.vy[i] = p.vy[last];
        p.age[i] = p.age[last];
        p.lifetime[i] = p.lifetime[last];
        p.size[i] = p.size[last];
    }
    ++layoutVersion_;
}

void ParticleEmitter::Emission(float dt) {
    if (!playing_) return;
    const float duration = std::max(settings.duration, 1e-3f);
    const Vec2 here = GetTransform().Position();
    rateDebt_ += std::max(0.0f, settings.rateOverTime) * dt;
    int due = static_cast<int>(rateDebt_);
    rateDebt_ -= static_cast<float>(due);
    if (due > 0) EmitAt(due, here);

    // Bursts whose time falls in [start, end) of this step, cycle after cycle.
    float start = cycleTime_;
    float end = cycleTime_ + dt;
    for (;;) {
        float stop = std::min(end, duration);
        for (const ParticleBurst& b : settings.bursts) {
            if (b.time >= start && b.time < stop) EmitAt(b.count, here);
        }
        if (end < duration) break;
        if (!settings.looping) {
            playing_ = false;
            end = duration;
            break;
        }
        end -= duration;
        start = 0;
    }
    cycleTime_ = end;
}

void ParticleEmitter::Simulate(float dt, const ColliderGrid* grid) {
    Emission(dt);
    Advance(dt);
    RemoveExpired();
    if (grid && settings.collision) Collide(*grid);
}

// Every live particle moves and ages in one pass without branches, so the compiler can work
// on several at once; the ones whose time ran out go in the next pass.
void ParticleEmitter::Advance(float dt) {
    ParticleArrays& p = particles_;
    const float gx = settings.gravity.x * dt, gy = settings.gravity.y * dt;
    const float keep = settings.drag > 0 ? 1 / (1 + settings.drag * dt) : 1;
    const size_t n = p.count;
    float* x = p.x.data();
    float* y = p.y.data();
    float* vx = p.vx.data();
    float* vy = p.vy.data();
    float* age = p.age.data();
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const Lanes u = (Load(vx + i) + gx) * keep;
        const Lanes v = (Load(vy + i) + gy) * keep;
        Store(age + i, Load(age + i) + dt);
        Store(vx + i, u);
        Store(vy + i, v);
        Store(x + i, Load(x + i) + u * dt);
        Store(y + i, Load(y + i) + v * dt);
    }
    // The same arithmetic one by one for the rest.
    for (; i < n; ++i) {
        age[i] += dt;
        const float u = (vx[i] + gx) * keep;
        const float v = (vy[i] + gy) * keep;
        vx[i] = u;
        vy[i] = v;
        x[i] += u * dt;
        y[i] += v * dt;
    }
}

// In slot order, as particles die: the last one takes the slot and is looked at next.
void ParticleEmitter::RemoveExpired() {
    ParticleArrays& p = particles_;
    constexpr size_t kBlock = 16;
    size_t i = 0;
    size_t looked = 0;  // the block up to here failed the test: one by one until its end
    while (i < p.count) {
        // Whole blocks in which nobody expires are passed over with one vector test.
        if (i >= looked && i + kBlock <= p.count) {
            const float* age = p.age.data() + i;
            const float* life = p.lifetime.data() + i;
            int expired = 0;
            for (size_t k = 0; k < kBlock; ++k) expired |= age[k] >= life[k];
            if (!expired) {
                i += kBlock;
                continue;
            }
            looked = i + kBlock;
        }
        if (p.age[i] >= p.lifetime[i]) {
            Kill(i);
        } else {
            ++i;
        }
    }
}

void ParticleEmitter::Collide(const ColliderGrid& grid) {
    ParticleArrays& p = particles_;
    const uint32_t mask = settings.collisionMask;
    // Nothing on the emitter's layers: no particle can hit; and none outside the area that
    // the colliders on those layers cover (padded by the largest particle) needs a closer look.
    Aabb area;
    if (!grid.Reach(mask, area)) return;
    const float radiusFactor = 0.5f * settings.collisionRadiusScale;
    constexpr size_t kBlock = 16;
    size_t last = 0;  // most hits in a step land on the same object
    size_t i = 0;
    size_t looked = 0;  // the block up to here failed the test: one by one until its end
    while (i < p.count) {
        if (i >= looked && i + kBlock <= p.count) {
            const float* x = p.x.data() + i;
            const float* y = p.y.data() + i;
            int near = 0;
            for (size_t k = 0; k < kBlock; ++k) {
                near |= (x[k] >= area.min.x) & (x[k] <= area.max.x) & (y[k] >= area.min.y) &
                        (y[k] <= area.max.y);
            }
            if (!near) {
                i += kBlock;
                continue;
            }
            looked = i + kBlock;
        }
        Vec2 at{p.x[i], p.y[i]};
        const bool near =
            at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y && at.y <= area.max.y;
        const ColliderGrid::Entry* e =
            near ? grid.FirstTouching(at, p.size[i] * radiusFactor, mask) : nullptr;
        if (!e) {
            ++i;
            continue;
        }
        Object* other = &e->collider->GetObject();
        if (last >= hits_.size() || hits_[last].other != other) {
            last = 0;
            while (last < hits_.size() && hits_[last].other != other) ++last;
            if (last == hits_.size()) hits_.push_back({other, e->collider, 0, at});
        }
        ++hits_[last].count;
        Kill(i);
    }
}

void ParticleEmitter::DeliverHits() {
    if (hits_.empty()) return;
    Object& own = GetObject();
    const size_t count = hits_.size();
    for (size_t k = 0; k < count && k < hits_.size(); ++k) {
        const Hit& hit = hits_[k];
        // An object taken out of play by an earlier handler was hit by nothing.
        if (!hit.collider->IsLive()) continue;
        ParticleHitReport report{this, hit.other, hit.collider, hit.count, hit.firstPosition};
        TellComponents(own, "OnParticleHit", [&](Component& c) { c.OnParticleHit(report); });
    }
    hits_.clear();
}

void ParticleEmitter::DeliverTrigger() {
    if (volumes_.empty() || particles_.count == 0 || !IsActiveAndEnabled()) return;
    std::array<Volume, kMaxTestedVolumes> volumes;
    size_t volumeCount = 0;
    for (const ColliderRef& ref : volumes_) {
        Collider* c = ref.Get();
        if (!c || !c->IsLive() || volumeCount == volumes.size()) continue;
        Volume& v = volumes[volumeCount++];
        v.shape = c->WorldShape();
        v.cos = std::cos(v.shape.angle);
        v.sin = std::sin(v.shape.angle);
    }
    if (volumeCount == 0) return;

    ParticleArrays& p = particles_;
    // Indices first, without a branch per particle (the one circle of a magnet is the usual
    // case), then the positions and velocities of those inside.
    insideIndex_.resize(p.count);
    size_t inside = 0;
    if (volumeCount == 1 && volumes[0].shape.kind == ColliderShape::Kind::Circle) {
        const float cx = volumes[0].shape.center.x, cy = volumes[0].shape.center.y;
        const float r2 = volumes[0].shape.radius * volumes[0].shape.radius;
        const float* x = p.x.data();
        const float* y = p.y.data();
        const auto in = [&](size_t i) {
            const float dx = x[i] - cx, dy = y[i] - cy;
            return dx * dx + dy * dy <= r2;
        };
        // Blocks with nobody inside, most of the field, are passed over after one vector test.
        constexpr size_t kBlock = 16;
        size_t i = 0;
        for (; i + kBlock <= p.count; i += kBlock) {
            int any = 0;
            for (size_t k = 0; k < kBlock; ++k) any |= in(i + k);
            if (!any) continue;
            for (size_t k = i; k < i + kBlock; ++k) {
                insideIndex_[inside] = static_cast<uint32_t>(k);
                inside += in(k);
            }
        }
        for (; i < p.count; ++i) {
            insideIndex_[inside] = static_cast<uint32_t>(i);
            inside += in(i);
        }
    } else {
        for (size_t i = 0; i < p.count; ++i) {
            bool in = false;
            for (size_t v = 0; v < volumeCount && !in; ++v)
                in = volumes[v].Contains(p.x[i], p.y[i]);
            insideIndex_[inside] = static_cast<uint32_t>(i);
            inside += in;
        }
    }
    insideIndex_.resize(inside);
    if (inside == 0) return;
    insidePosition_.resize(inside);
    insideVelocity_.resize(inside);
    for (size_t k = 0; k < inside; ++k) {
        const size_t i = insideIndex_[k];
        insidePosition_[k] = {p.x[i], p.y[i]};
        insideVelocity_[k] = {p.vx[i], p.vy[i]};
    }

    const uint64_t layout = layoutVersion_;
    ParticleTriggerReport report(*this, insidePosition_, insideVelocity_, insideIndex_.size());
    TellComponents(GetObject(), "OnParticleTrigger",
                   [&](Component& c) { c.OnParticleTrigger(report); });
    // Emitting only appends, so the slots still match unless particles were
    // cleared or moved meanwhile.
    if (layout != layoutVersion_) return;
    for (size_t k = 0; k < insideIndex_.size(); ++k) {
        size_t i = insideIndex_[k];
        p.x[i] = insidePosition_[k].x;
        p.y[i] = insidePosition_[k].y;
        p.vx[i] = insideVelocity_[k].x;
        p.vy[i] = insideVelocity_[k].y;
    }
}

}  // namespace engine
