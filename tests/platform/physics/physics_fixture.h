/*
 * Builds a scene around a physics world for tests and records which contacts and triggers begin. A
 * test makes bodies with the helpers, adds a listener, advances by the default fixed step and then
 * reads the records. The records hold copies of names, tags and vectors, so they stay readable
 * after the callback has returned.
 */
#pragma once
// A scene with a physics world, stepped one physics step per frame, and a
// component that writes down every report it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine::testing {

struct Heard {
    bool trigger = false;
    std::string self;
    std::string other;
    std::string otherTag;
    int pointCount = 0;
    Vec2 point{};
    Vec2 normal{};
};

class Listener : public Component {
public:
    std::vector<Heard> heard;
    std::function<void(const Contact&)> onContact;

    // The report is stored before the callback runs, so a callback that looks at heard already
    // finds this contact there.
    void OnContactBegin(const Contact& c) override {
        Write(c, false);
        if (onContact) onContact(c);
    }
    void OnTriggerBegin(const Contact& c) override { Write(c, true); }

    int Contacts() const { return Count(false); }
    int Triggers() const { return Count(true); }

private:
    void Write(const Contact& c, bool trigger) {
        heard.push_back({trigger, c.collider->GetObject().Name(), c.otherObject->Name(),
                         c.otherCollider->Tag(), c.pointCount, c.Point(0), c.normal});
    }
    int Count(bool trigger) const {
        int n = 0;
        for (const Heard& h : heard) n += h.trigger == trigger;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kDefaultFixedStep;

    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    // Members are built in declaration order: content and clock must precede scene, and scene must
    // precede this reference into it.
    PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();

    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }

    Object* Ground(Vec2 size = {20, 1}, Vec2 position = {0, -0.5f}) {
        Object* o = nullptr;
        // The lambda has to run before Build returns, because o is filled through a reference and
        // returned right after. The ground gets no Rigidbody, unlike a ball.
        scene.Build([&] {
            o = scene.CreateObject("ground");
            o->GetTransform().SetPosition(position);
            o->AddComponent<BoxCollider>(size);
        });
        return o;
    }

    Object* Ball(std::string name, Vec2 position, float radius = 0.25f) {
        Object* o = nullptr;
        scene.Build([&] {
            o = scene.CreateObject(std::move(name));
            o->GetTransform().SetPosition(position);
            o->AddComponent<Rigidbody>();
            o->AddComponent<CircleCollider>(radius);
        });
        return o;
    }
};

}  // namespace engine::testing
