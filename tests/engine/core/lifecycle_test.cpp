// Frame order, destruction, scene loads and the make-singleton rule.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Checks the order in which the engine calls a component's callbacks, and when objects wake, die
// or survive a scene load. Recorder appends each callback, prefixed by its tag, to the vector
// g_calls points at, which LifecycleTest sets to its own log for the length of one test. Tests
// build a scene, step it with Frames and compare the log. LoadScene has already run one frame when
// it returns, so expected counts include that frame.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
public:
    std::string tag;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    // With no log set the call is dropped, so a callback that arrives outside a test's lifetime
    // does no harm.
    void note(const char* what) {
        if (g_calls) g_calls->push_back(tag + what);
    }
};

class Manager : public Behaviour {
public:
    // Being static, this outlives the scene and the test, so a test that relies on it must clear
    // it first.
    static inline Ref<Manager> instance;
    void Awake() override { MakeSingleton(*this, instance); }
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { g_calls = &calls; }
    // This body runs before the log is destroyed and before the base fixture's destructor, so
    // callbacks during teardown can't write to a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, WakesWhenBuiltAndStartsBeforeFirstUpdate) {
    LoadScene([] {
        // Inside a builder AddComponent doesn't wake the component yet; Awake waits until the
        // builder is done and so sees the tag.
        auto& r = GameObject::Create("a").AddComponent<Recorder>();
        r.tag = "a."; // set by the builder before Awake, as a scene file would
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "a.Update");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
}

TEST_F(LifecycleTest, ObjectMadeDuringPlayWakesAtOnceAndStartsNextFrame) {
    LoadScene([] {});
    auto& r = GameObject::Create("late").AddComponent<Recorder>();
    // The names have no prefix: during play Awake and OnEnable run inside AddComponent, before a
    // caller could set a tag.
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
    r.gameObject().SetActive(false);
    EXPECT_EQ(calls.back(), "OnDisable");
}

TEST_F(LifecycleTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    LoadScene([] {});
    GameObject& go = GameObject::Create("doomed");
    // After the frame ends the plain reference dangles; only the Ref can still be asked whether
    // the object lives.
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref); // still reachable in the frame that asked
    EXPECT_EQ(GameObject::Find("doomed"), &go);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THROW(ref->name(), MissingReferenceException);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    LoadScene([] {});
    Ref<GameObject> ref(GameObject::Create("timed"));
    Destroy(ref.get(), 1.0f);
    Time::setTimeScale(0);
    // Two real seconds, twice the delay, pass without moving the timer.
    Frames(120);
    EXPECT_TRUE(ref) << "paused game time must hold the timer";
    Time::setTimeScale(1);
    // 59 frames are 59/60 s, just short of the delay. The two that follow reach 61/60 s, one frame
    // more than needed, so rounding in the summed time can't decide the result.
    Frames(59);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndWakesNewOnesBeforeTheEvent) {
    Ref<GameObject> kept, dropped;
    LoadScene([&] {
        kept = &GameObject::Create("kept");
        DontDestroyOnLoad(*kept);
        dropped = &GameObject::Create("dropped");
        dropped->AddComponent<Recorder>().tag = "old.";
    });
    // Drops what the first scene logged, so the list below holds only the change of scene.
    calls.clear();
    auto sub = SceneManager::sceneLoaded().Subscribe([&](const Scene& s) { calls.push_back("loaded " + s.name()); });
    SceneManager::RegisterScene("Next", [] { GameObject::Create("fresh").AddComponent<Recorder>().tag = "new."; });
    SceneManager::LoadScene("Next");
    EXPECT_TRUE(dropped) << "a load takes effect at the next frame";
    Frames(1);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    // The old scene is taken down before the new one wakes, and the event comes between OnEnable
    // and Start: a listener finds the new objects awake but not yet started.
    EXPECT_EQ(calls, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable",
                                               "loaded Next", "new.Start", "new.Update"}));
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndChangesNothing) {
    LoadScene([] { GameObject::Create("stay"); }, "Here");
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Here");
    EXPECT_NE(GameObject::Find("stay"), nullptr);
}

TEST_F(LifecycleTest, SecondSingletonDestroysItsOwnObject) {
    Manager::instance = nullptr;
    LoadScene([] {
        GameObject::Create("first").AddComponent<Manager>();
        GameObject::Create("second").AddComponent<Manager>();
    });
    EXPECT_EQ(&Manager::instance->gameObject(), GameObject::Find("first"));
    // The second Manager's Awake found the instance taken, and its object was gone by the end of
    // the frame that LoadScene ran.
    EXPECT_EQ(GameObject::Find("second"), nullptr);
}

TEST_F(LifecycleTest, TemplatesBuildFreshCopiesAndResourcesFindThemByName) {
    LoadScene([] {});
    // The function is kept and run again for each Instantiate, which is why two copies give two
    // label.Awake entries.
    Resources::Register(Template("Message", [](GameObject& root) {
        GameObject::Create("label", &root.transform()).AddComponent<Recorder>().tag = "label.";
    }));
    const Template* t = Resources::Load("Message");
    ASSERT_NE(t, nullptr);
    GameObject* a = Instantiate(*t);
    GameObject* b = Instantiate(*t);
    EXPECT_NE(a, b);
    EXPECT_NE(a->transform().Find("label"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "label.Awake"), 2);
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(Logged("no template named 'Missing'"));
    EXPECT_EQ(Instantiate(Template{}), nullptr);
}

TEST_F(LifecycleTest, FindsByNameAndTagAndBroadcastsToActiveDescendants) {
    int heard = 0;
    LoadScene([&] {
        GameObject& root = GameObject::Create("root");
        GameObject& child = GameObject::Create("child", &root.transform());
        GameObject& hidden = GameObject::Create("hidden", &root.transform());
        hidden.SetActive(false);
        child.setTag("Background");
        hidden.setTag("Background");
        for (GameObject* g : {&root, &child, &hidden}) g->AddComponent<Recorder>().OnMessage("setFonts", [&] { ++heard; });
    });
    // Two objects carry the tag, but hidden is inactive and searches pass over it, by tag and by
    // name alike.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Background").size(), 1u);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    GameObject::Find("root")->BroadcastMessage("setFonts");
    // All three objects have a handler; root itself and child are reached, hidden is not.
    EXPECT_EQ(heard, 2);
    GameObject::Find("root")->BroadcastMessage("nobody listens");
}

TEST_F(LifecycleTest, FaultInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Behaviour {
        int updates = 0;
        void Update() override {
            ++updates;
            Ref<GameObject> gone;
            gone->name(); // throws MissingReferenceException
        }
    };
    Faulty* f = nullptr;
    LoadScene([&] { f = &GameObject::Create("faulty").AddComponent<Faulty>(); });
    Frames(2);
    // One update in LoadScene's frame and two more here: a throw neither disables the component
    // nor stops later frames.
    EXPECT_EQ(f->updates, 3);
    EXPECT_TRUE(Logged("has been destroyed"));
}

TEST_F(LifecycleTest, WorldPositionsFollowParentsAndSiblingOrderCanChange) {
    LoadScene([] {});
    GameObject& parent = GameObject::Create("p");
    parent.transform().setLocalPosition({100, 50, 0});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& a = GameObject::Create("a", &parent.transform());
    GameObject& b = GameObject::Create("b", &parent.transform());
    a.transform().setLocalPosition({10, 0, 0});
    // The parent's scale applies to the offset before its position is added: x = 100 + 10 * 2 =
    // 120, y = 50 + 0 * 2 = 50.
    EXPECT_EQ(a.transform().position(), (Vec3{120, 50, 0}));
    a.transform().setPosition({0, 0, 0});
    // Setting a world position solves the same sum backwards: x = (0 - 100) / 2 = -50, y = (0 -
    // 50) / 2 = -25.
    EXPECT_EQ(a.transform().localPosition(), (Vec3{-50, -25, 0}));
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // Re-parenting keeps the world position unless told otherwise.
    GameObject& other = GameObject::Create("o");
    a.transform().SetParent(&other.transform());
    // The local position was (-50, -25, 0) under the old parent, so it has to be worked out anew
    // for the world position to stay.
    EXPECT_EQ(a.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(parent.transform().childCount(), 1);
}

} // namespace
