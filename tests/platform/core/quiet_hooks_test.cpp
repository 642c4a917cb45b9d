// The scene passes over the per-step hooks a component's class does not override; every way of
// overriding one must still be heard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

// Shared by the components below, which append to it as they are called, so its order is the order
// of the calls.
std::vector<std::string> heard;

class Silent : public Component {};

class PublicFrame : public Component {
public:
    void OnFrame() override { heard.push_back("public frame"); }
};

class ProtectedSteps : public Component {
protected:
    void OnPhysicsStep() override { heard.push_back("protected step"); }
    void OnLateFrame() override { heard.push_back("protected late"); }
};

// The override is private by the default access of a class. It can still be called through the
// virtual function, though code outside could not name it.
class PrivateFrame : public Component {
    void OnFrame() override { heard.push_back("private frame"); }
};

// The override lives in a base class; the added class only inherits it.
class InheritsSteps : public ProtectedSteps {};

// Adds a level of inheritance with no code of its own, so an override has to be found through it.
template <class Base>
class Wrapped : public Base {};

// Overrides a hook that is already overridden and calls the base first, so one frame leaves two
// entries.
class FinalFrame final : public PublicFrame {
public:
    void OnFrame() override {
        PublicFrame::OnFrame();
        heard.push_back("final frame");
    }
};

constexpr uint8_t kAllQuiet =
    Component::kQuietFrame | Component::kQuietPhysicsStep | Component::kQuietLateFrame;

TEST(QuietHooksTest, OnlyHooksLeftToComponentAreQuiet) {
    EXPECT_EQ(Component::QuietHooks<Silent>(), kAllQuiet);
    EXPECT_EQ(Component::QuietHooks<Wrapped<Silent>>(), kAllQuiet);
    EXPECT_EQ(Component::QuietHooks<PublicFrame>(),
              Component::kQuietPhysicsStep | Component::kQuietLateFrame);
    // A set bit means the hook was left alone: the physics and late steps are overridden here, so
    // only the frame bit remains.
    EXPECT_EQ(Component::QuietHooks<ProtectedSteps>(), Component::kQuietFrame);
    EXPECT_EQ(Component::QuietHooks<InheritsSteps>(), Component::kQuietFrame);
    EXPECT_EQ(Component::QuietHooks<Wrapped<ProtectedSteps>>(), Component::kQuietFrame);
    EXPECT_EQ(Component::QuietHooks<PrivateFrame>(),
              Component::kQuietPhysicsStep | Component::kQuietLateFrame);
    EXPECT_EQ(Component::QuietHooks<FinalFrame>(),
              Component::kQuietPhysicsStep | Component::kQuietLateFrame);
}

TEST(QuietHooksTest, EveryOverrideIsHeardInItsStep) {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    scene.Build([&] {
        Object* o = scene.CreateObject("o");
        o->AddComponent<Silent>();
        o->AddComponent<PublicFrame>();
        o->AddComponent<ProtectedSteps>();
        o->AddComponent<PrivateFrame>();
        o->AddComponent<Wrapped<InheritsSteps>>();
        o->AddComponent<FinalFrame>();
    });
    heard.clear();
    // A frame exactly one fixed step long, so that the physics step runs once.
    scene.Frame(Time::kDefaultFixedStep);
    // ProtectedSteps and Wrapped<InheritsSteps> each give one entry in the physics step and one in
    // the late step. The second public frame comes from FinalFrame calling its base.
    const std::vector<std::string> expected = {
        "protected step", "protected step",  // the physics step, in order
        "public frame",   "private frame",  "public frame", "final frame",  // the frame step
        "protected late", "protected late",                                 // the late step
    };
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace engine
