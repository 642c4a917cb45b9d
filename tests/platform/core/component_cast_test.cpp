#include "platform/core/component_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Ring final : public Circle {};
class Label : public Component {};
// An interface beside Component, as handlers are.
class Clickable {
public:
    virtual ~Clickable() = default;
};
class ClickableRing final : public Circle, public Clickable {};

// The kept answers agree with dynamic_cast whatever order the types are first asked in, and
// give the very pointer it gives, also through a second base.
TEST(ComponentCastTest, AgreesWithDynamicCastInAnyOrder) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Label>());
    all.push_back(std::make_unique<Ring>());
    all.push_back(std::make_unique<Shape>());
    all.push_back(std::make_unique<Circle>());
    all.push_back(std::make_unique<ClickableRing>());
    for (int round = 0; round < 2; ++round) {  // the second round uses the kept answers
        for (const auto& c : all) {
            EXPECT_EQ(ComponentCast<Shape>(c.get()), dynamic_cast<Shape*>(c.get()));
            EXPECT_EQ(ComponentCast<Circle>(c.get()), dynamic_cast<Circle*>(c.get()));
            EXPECT_EQ(ComponentCast<Ring>(c.get()), dynamic_cast<Ring*>(c.get()));
            EXPECT_EQ(ComponentCast<Label>(c.get()), dynamic_cast<Label*>(c.get()));
            EXPECT_EQ(ComponentCast<Clickable>(c.get()), dynamic_cast<Clickable*>(c.get()));
        }
    }
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);
}

TEST(ComponentCastTest, GetComponentFindsTheFirstOfAKind) {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    Object* o = scene.CreateObject("o");
    auto* label = o->AddComponent<Label>();
    auto* ring = o->AddComponent<Ring>();
    auto* circle = o->AddComponent<Circle>();
    EXPECT_EQ(o->GetComponent<Shape>(), ring);
    EXPECT_EQ(o->GetComponent<Label>(), label);
    EXPECT_EQ(o->GetComponentsInChildren<Circle>(), (std::vector<Circle*>{ring, circle}));
    EXPECT_EQ(o->GetComponent<Clickable>(), nullptr);
}

}  // namespace
}  // namespace engine
