/*
 * Pins down the order in which a Scene calls its components' hooks, and what becomes of the object
 * tree when objects are made, switched off or destroyed, even in the middle of a frame. Many tests
 * build a small tree inside Scene::Build, let Recorder components write their calls to a shared
 * journal, run a frame and compare the journal with the expected sequence. The others cover
 * lookups, templates, the rate of physics steps under a time scale, and transforms that follow
 * their parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace engine {
namespace {

// One journal for the whole file, so the fixture empties it before each test. Tests that only care
// about later calls clear it again after building.
std::vector<std::string> journal;

// Writes every lifecycle call it receives into the journal.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    // Lets a test act from inside the hook, which is how objects get destroyed or created in the
    // middle of a step.
    std::function<void(Recorder&)> onFrame;
    std::function<void(Recorder&)> onCreate;

protected:
    void OnCreate() override {
        journal.push_back(name_ + ".create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override { journal.push_back(name_ + ".enable"); }
    void OnStart() override { journal.push_back(name_ + ".start"); }
    void OnFrame() override {
        journal.push_back(name_ + ".frame");
        if (onFrame) onFrame(*this);
    }
    // Counted and not journalled, so the expected sequences hold however many physics steps a
    // frame takes.
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnLateFrame() override { journal.push_back(name_ + ".late"); }
    void OnDisable() override { journal.push_back(name_ + ".disable"); }
    void OnDestroy() override { journal.push_back(name_ + ".destroy"); }
    void OnApplicationFocus(bool focus) override {
        journal.push_back(name_ + (focus ? ".focus" : ".blur"));
    }
    void OnApplicationQuit() override { journal.push_back(name_ + ".quit"); }

public:
    int physicsSteps = 0;

private:
    std::string name_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
};

TEST_F(SceneTest, FirstPassCreatesAllThenEnablesAllThenStartsBeforeFirstFrame) {
    scene.Build([&] {
        scene.CreateObject("a")->AddComponent<Recorder>("a");
        Object* b = scene.CreateObject("b");
        b->AddComponent<Recorder>("b");
        scene.CreateObject("c", b)->AddComponent<Recorder>("c");
    });
    scene.Frame(1.0f / 60);
    // Each phase passes over all three components before the next one begins, so by the time one
    // is enabled, the others have been created.
    std::vector<std::string> expected = {"a.create", "b.create", "c.create", "a.enable", "b.enable",
                                         "c.enable", "a.start",  "b.start",  "c.start",  "a.frame",
                                         "b.frame",  "c.frame",  "a.late",   "b.late",   "c.late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, ReferencesSetWhileBuildingAreVisibleInCreate) {
    int seen = -1;
    scene.Build([&] {
        auto* r = scene.CreateObject("a")->AddComponent<Recorder>("a");
        // Set after AddComponent has returned. If OnCreate ran inside AddComponent during Build,
        // it would miss this function and seen would stay -1.
        r->onCreate = [&](Recorder&) { seen = 7; };
    });
    EXPECT_EQ(seen, 7);
}

TEST_F(SceneTest, ComponentCreatedDuringFrameStartsInTheNextFrame) {
    Object* host = nullptr;
    scene.Build([&] { host = scene.CreateObject("a"); });
    auto* spawner = host->AddComponent<Recorder>("a");
    spawner->onFrame = [&](Recorder& self) {
        self.onFrame = nullptr;
        scene.CreateObject("n")->AddComponent<Recorder>("n");
    };
    scene.Frame(1.0f / 60);
    // The new component is created and enabled before this frame's late step, but gets no start,
    // frame or late call yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.frame",
                                                 "n.create", "n.enable", "a.late"}));
    journal.clear();
    scene.Frame(1.0f / 60);
    // The start that was left over runs ahead of every frame call, so n has started before a's
    // frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"n.start", "a.frame", "n.frame", "a.late", "n.late"}));
}

TEST_F(SceneTest, ActivationFollowsEveryAncestor) {
    Object *root = nullptr, *mid = nullptr, *leaf = nullptr;
    scene.Build([&] {
        root = scene.CreateObject("root");
        mid = scene.CreateObject("mid", root);
        leaf = scene.CreateObject("leaf", mid);
        leaf->AddComponent<Recorder>("leaf");
    });
    journal.clear();
    mid->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // The leaf's own flag is untouched by an ancestor; only its effective state has changed.
    EXPECT_TRUE(leaf->ActiveSelf());
    leaf->SetActive(false);
    // The leaf is now off by its own flag, so switching mid back on does not wake it.
    mid->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    root->SetActive(false);
    leaf->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Six SetActive calls leave just two entries: a hook runs when the effective state changes,
    // not whenever a flag does.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf.disable", "leaf.enable"}));
}

TEST_F(SceneTest, DestroyAndDeactivateDuringStepsAreSafe) {
    std::vector<Recorder*> rs;
    std::vector<Object*> os;
    scene.Build([&] {
        for (int i = 0; i < 4; ++i) {
            os.push_back(scene.CreateObject("o" + std::to_string(i)));
            rs.push_back(os.back()->AddComponent<Recorder>("r" + std::to_string(i)));
        }
    });
    scene.Frame(1.0f / 60);
    journal.clear();
    // Runs first in the frame step and meets three cases at once: a later object destroyed, a
    // later one switched off, and the object whose callback is running destroyed.
    rs[0]->onFrame = [&](Recorder&) {
        scene.Destroy(os[1]);
        os[2]->SetActive(false);
        scene.Destroy(os[0]);  // itself
    };
    scene.Frame(1.0f / 60);
    // Disable and destroy follow at once instead of waiting for the end of the frame. r1 and r2
    // were still to come in this step and get no frame call, while r3 is reached as usual.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r0.frame", "r1.disable", "r1.destroy", "r2.disable",
                                        "r0.disable", "r0.destroy", "r3.frame", "r3.late"}));
    // The switched off o2 still counts, together with o3.
    EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST_F(SceneTest, DestroyTakesChildrenAndDetaches) {
    Object *parent = nullptr, *child = nullptr;
    scene.Build([&] {
        parent = scene.CreateObject("p");
        child = scene.CreateObject("c", parent);
        child->AddComponent<Recorder>("c");
        scene.CreateObject("other");
    });
    scene.Destroy(parent);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(journal.back(), "c.destroy");
}

// Reads the names of the children it was given when it is destroyed.
class NamesChildren : public Component {
public:
    std::vector<Object*> children;

protected:
    void OnDestroy() override {
        // Each child has had its own destroy call by now, so the names can only be read if the
        // objects are kept in memory until the parent's hook is done.
        for (Object* c : children) journal.push_back("saw " + c->Name());
    }
};

TEST_F(SceneTest, DestroyEndsEveryChildAndKeepsThemReadableUntilTheParentHasEnded) {
    Object* parent = nullptr;
    scene.Build([&] {
        parent = scene.CreateObject("p");
        auto* names = parent->AddComponent<NamesChildren>();
        for (const char* n : {"c1", "c2", "c3"}) {
            Object* c = scene.CreateObject(n, parent);
            c->AddComponent<Recorder>(n);
            names->children.push_back(c);
        }
    });
    journal.clear();
    scene.Destroy(parent);
    // The children end one after another, in the order they were made, and only then the parent.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c1.disable", "c1.destroy", "c2.disable", "c2.destroy",
                                        "c3.disable", "c3.destroy", "saw c1", "saw c2", "saw c3"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
    Recorder *a = nullptr, *b = nullptr;
    scene.Build([&] {
        a = scene.CreateObject("a")->AddComponent<Recorder>("a");
        b = scene.CreateObject("b")->AddComponent<Recorder>("b");
    });
    // b comes after a in the step, so its frame call is only reached if the exception is caught
    // around the single callback and not around the whole frame.
    a->onFrame = [](Recorder&) { throw std::out_of_range("index"); };
    scene.Frame(1.0f / 60);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.frame"), journal.end());
}

TEST_F(SceneTest, FocusAndQuitReachEveryActiveComponentAndQuitOnlyOnce) {
    Object* hidden = nullptr;
    scene.Build([&] {
        scene.CreateObject("a")->AddComponent<Recorder>("a");
        hidden = scene.CreateObject("b");
        hidden->AddComponent<Recorder>("b");
        // Switched off while still building, so b must hear neither the focus change nor the quit.
        hidden->SetActive(false);
    });
    journal.clear();
    // Before the first frame too: a quit right after start must still be told.
    scene.ApplicationFocus(false);
    scene.ApplicationQuit();
    scene.ApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.blur", "a.quit"}));
    EXPECT_TRUE(scene.QuitTold());
}

TEST_F(SceneTest, LastSiblingMovesToTheEndOfItsParentsChildren) {
    Object *parent = nullptr, *first = nullptr, *second = nullptr;
    scene.Build([&] {
        parent = scene.CreateObject("p");
        first = scene.CreateObject("1", parent);
        second = scene.CreateObject("2", parent);
    });
    first->SetAsLastSibling();
    // The order goes from 1, 2 to 2, 1; no child is added or lost.
    EXPECT_EQ(parent->Children(), (std::vector<Object*>{second, first}));
}

// An interface beside Component is found as well (a fruit asks for the pot it grows on).
class Marker {
public:
    virtual ~Marker() = default;
};
// Answers to both Recorder and Marker, so the same component on top can be found by either type.
class MarkedRecorder : public Recorder, public Marker {
public:
    MarkedRecorder() : Recorder("marked") {}
};

TEST_F(SceneTest, ComponentInParentIsTheNearestOfTheObjectAndItsAncestors) {
    Object *top = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
    scene.Build([&] {
        top = scene.CreateObject("top");
        middle = scene.CreateObject("middle", top);
        leaf = scene.CreateObject("leaf", middle);
        other = scene.CreateObject("other");
        top->AddComponent<MarkedRecorder>();
        middle->AddComponent<Recorder>("middle");
    });
    // The search begins at the object itself and stops at the first match, so middle's Recorder
    // hides the one on top.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), middle->GetComponent<Recorder>());
    EXPECT_EQ(middle->GetComponentInParent<Recorder>(), middle->GetComponent<Recorder>());
    // The Recorder on middle is no Marker, so the search goes on past it to top.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), top->GetComponent<Marker>());
    // Without this line the comparison above would also pass if both sides were null.
    EXPECT_NE(leaf->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(other->GetComponentInParent<Recorder>(), nullptr);
    // A child searches upwards only, never its siblings or its own children.
    EXPECT_EQ(top->GetComponentInParent<Marker>(), top->GetComponent<Marker>());
    EXPECT_EQ(middle->GetComponentInParent<MarkedRecorder>(), top->GetComponent<MarkedRecorder>());
    EXPECT_EQ(top->GetComponentInParent<Recorder>(), top->GetComponent<Recorder>());
}

TEST_F(SceneTest, FindByTagAndTemplates) {
    // The function receives a root object that already exists and only fills it.
    content.RegisterTemplate("Prefabs/Thing", [](Object& root) {
        root.SetTag("Enemy");
        root.AddComponent<Recorder>("thing");
    });
    Object* made = scene.Instantiate("Prefabs/Thing");
    // The name is the last part of the template's path.
    EXPECT_EQ(made->Name(), "Thing");
    EXPECT_EQ(scene.FindWithTag("Enemy"), made);
    // Both hooks have run by the time Instantiate returns; start still waits for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"thing.create", "thing.enable"}));
    EXPECT_THROW(scene.Instantiate("Prefabs/Missing"), std::invalid_argument);
}

// The steps are those expected over ten real seconds at the given scale.
struct StepCase {
    float timeScale;
    int expectedSteps;
};

class PhysicsRateTest : public SceneTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsRateTest, FiftyStepsPerRealSecondWhenTheStepFollowsTheScale) {
    Recorder* r = nullptr;
    scene.Build([&] { r = scene.CreateObject("a")->AddComponent<Recorder>("a"); });
    scene.SetTimeScale(GetParam().timeScale);
    // Step and game time scale together, so the count stays the same: at 0.2, ten real seconds are
    // 2 game seconds in steps of 0.004, which makes 500, and at 2 they are 20 seconds in steps of
    // 0.04. At 0 both the step and the elapsed time are zero, and the frame must still end without
    // taking a step.
    scene.SetFixedDeltaTime(0.02f * GetParam().timeScale);
    for (int i = 0; i < 600; ++i) scene.Frame(1.0f / 60);  // ten real seconds
    // One step of tolerance, since 600 rounded frame times need not add up to exactly ten seconds.
    EXPECT_NEAR(r->physicsSteps, GetParam().expectedSteps, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsRateTest,
                         ::testing::Values(StepCase{0.2f, 500}, StepCase{1, 500}, StepCase{2, 500},
                                           StepCase{0, 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // Test names may not hold a decimal point, so the scale is multiplied
                             // by ten: 0.2 becomes scale2 and 2 becomes scale20.
                             return "scale" +
                                    std::to_string(static_cast<int>(info.param.timeScale * 10));
                         });

TEST(TransformTest, WorldFollowsParentRotationAndScale) {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    Object* parent = scene.CreateObject("p");
    Object* child = scene.CreateObject("c", parent);
    parent->GetTransform().SetLocalPosition({10, 0});
    parent->GetTransform().SetLocalRotation(90);
    parent->GetTransform().SetLocalScale({2, 2});
    child->GetTransform().SetLocalPosition({1, 0});
    // Scale is applied first, then rotation, then the parent's position: (1, 0) doubles to (2, 0),
    // turns by 90 degrees to (0, 2) and moves to (10, 2).
    Vec2 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // Takes a world position, so the parent's transform has to be undone: (-10, 0) from the parent
    // turns back to (0, 10) and halves to a local (0, 5).
    child->GetTransform().SetPosition({0, 0});
    EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-5);
    EXPECT_NEAR(child->GetTransform().Position().y, 0, 1e-5);
}

}  // namespace
}  // namespace engine
