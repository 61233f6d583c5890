// Finding components: by type through any base, by exact class, every one of a class in the
// scenes, and the hierarchy's version that tells a search whether its last answer still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Uses a small family of components to check lookups on one object, searches by class over all
// scenes, the hierarchy's version counter and the remembered activity of an object. Shape is the
// common base of Square and Circle, Tag stands apart, and Square has a second base that is no
// component. The fixture loads an empty scene, and each test builds its own objects in it.
// Destruction takes effect only at the end of a frame, so tests run Frames(1) before they expect
// an object to be gone.
class Shape : public Behaviour {};
// A second base that is not a component, as Image is also a LayoutSource.
class Named {
public:
    // The virtual destructor makes the class polymorphic, which a dynamic_cast to or from it
    // requires.
    virtual ~Named() = default;
    std::string label = "named";
};
// The Named part lies at another address than the Shape part, so a lookup through Named has to
// adjust the pointer and cannot just reinterpret it.
class Square : public Shape, public Named {
public:
    int side = 4;
};
class Circle : public Shape {};
class Tag : public Behaviour {};

class ComponentsTest : public EngineTest {
protected:
    ComponentsTest() {
        LoadScene([] {});
    }
};

TEST_F(ComponentsTest, LookupsByTypeAnswerAsACastWouldForEveryObjectOfAClass) {
    // Two objects of each make-up, so the second lookup of a class is answered from what the
    // first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first objects" : "second objects");
        GameObject& a = GameObject::Create("a");
        // The order of adding decides the answers below: the tag is at index 0, the square at 1
        // and the circle at 2, and a lookup through a shared base returns the first that fits.
        Tag& tag = a.AddComponent<Tag>();
        Square& square = a.AddComponent<Square>();
        Circle& circle = a.AddComponent<Circle>();
        GameObject& b = GameObject::Create("b");
        b.AddComponent<Tag>();

        EXPECT_EQ(a.GetComponent<Tag>(), &tag);
        EXPECT_EQ(a.GetComponent<Square>(), &square);
        EXPECT_EQ(a.GetComponent<Shape>(), static_cast<Shape*>(&square)) << "the first that is one";
        EXPECT_EQ(a.GetComponent<Circle>(), &circle);
        Named* named = a.GetComponent<Named>();
        ASSERT_EQ(named, static_cast<Named*>(&square)) << "through the second base";
        // Reads through the pointer as well, since a wrongly adjusted one would not find the label
        // there.
        EXPECT_EQ(named->label, "named");
        // All three are behaviours, so the one added first is returned.
        EXPECT_EQ(a.GetComponent<Behaviour>(), &tag);
        EXPECT_EQ(b.GetComponent<Shape>(), nullptr);
        EXPECT_EQ(b.GetComponent<Named>(), nullptr);

        // Only the exact class counts here, unlike GetComponent<Shape>() above, which accepts the
        // square.
        EXPECT_EQ(a.GetComponentOfClass<Shape>(), nullptr) << "a square is not made as a shape";
        EXPECT_EQ(a.GetComponentOfClass<Circle>(), &circle);
        EXPECT_EQ(a.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&square, &circle}));
        // The index is taken among all components, not among those that fit: index 0 holds the
        // tag, which is not a Named, so the answer is null.
        EXPECT_EQ(a.GetComponentAt<Named>(0), nullptr);
        EXPECT_EQ(a.GetComponentAt<Named>(1), named);
    }
}

// Puts the result in order of address, so the tests compare which components were found and not
// the order they came in.
std::vector<Circle*> sorted(detail::ComponentList<Circle> list) {
    std::vector<Circle*> out;
    for (Circle* c : list)
        out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}
// Takes its list by value and sorts that copy; this is the overload for the expected components.
std::vector<Circle*> sorted(std::vector<Circle*> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST_F(ComponentsTest, EveryComponentOfAClassIsFoundAsObjectsComeAndGo) {
    GameObject& kept = GameObject::Create("kept");
    Circle& early = kept.AddComponent<Circle>();
    // Moves the object out of the loaded scene's fate, so its circle must still be found after the
    // next load at the end of the test.
    DontDestroyOnLoad(kept);
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Circle& hidden = child.AddComponent<Circle>();
    // Inactive objects must still be found, so the circle is hidden before the first search is
    // made.
    child.SetActive(false);
    GameObject::Create("square").AddComponent<Square>();
    EXPECT_EQ(sorted(GameObject::FindComponentsOfClass<Circle>()), sorted({&early, &hidden}))
        << "made before the first search, kept across loads and inactive ones included";

    Circle& late = GameObject::Create("late").AddComponent<Circle>();
    EXPECT_EQ(sorted(GameObject::FindComponentsOfClass<Circle>()), sorted({&early, &hidden, &late}));
    // A square exists and is a shape by inheritance, but no component was made as a plain Shape.
    EXPECT_EQ(GameObject::FindComponentsOfClass<Shape>().size(), 0u) << "by exact class only";

    // The circle belongs to the child, so this also checks that destroying a parent takes the
    // components below it along.
    Destroy(parent);
    EXPECT_EQ(GameObject::FindComponentsOfClass<Circle>().size(), 3u) << "until the end of the frame";
    Frames(1);
    EXPECT_EQ(sorted(GameObject::FindComponentsOfClass<Circle>()), sorted({&early, &late}));
    // The load removes the late circle with its scene and leaves only the one on the kept object.
    LoadScene([] {}, "Next");
    EXPECT_EQ(sorted(GameObject::FindComponentsOfClass<Circle>()), sorted({&early}));
}

TEST_F(ComponentsTest, TheHierarchyVersionMovesWithEveryChangeOfTheTreeAndOnlyThen) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    struct Case {
        const char* change;
        std::function<void()> make;
        bool moves;
    };
    // The rows share their objects and must keep this order. After the destruction b may not be
    // used, after the scene load a is gone too, and the later rows look up the object called d
    // that an earlier row made.
    const Case cases[] = {
        {"an object made", [] { GameObject::Create("c"); }, true},
        {"a component added", [&] { a.AddComponent<Tag>(); }, true},
        {"a new parent", [&] { b.transform().SetParent(&a.transform()); }, true},
        {"deactivated", [&] { b.SetActive(false); }, true},
        {"activated", [&] { b.SetActive(true); }, true},
        {"queued for destruction", [&] { Destroy(b); }, true},
        {"the destruction done", [&] { Frames(1); }, true},
        {"a scene loaded", [&] { LoadScene([] {}, "Other"); }, true},
        {"an object made and placed",
         [] {
             GameObject::Create("d").transform().setLocalPosition({5, 6, 0});
         },
         true},
        {"a frame with nothing changed", [&] { Frames(1); }, false},
        {"moved, turned and resized",
         [] {
             GameObject& d = *GameObject::Find("d");
             // Position, rotation and size do not affect who is whose parent or who is active, so
             // a search may keep its last answer through them.
             d.transform().setLocalPosition({7, 8, 0});
             d.transform().setLocalEulerAngles({0, 0, 30});
             d.rectTransform().setSizeDelta({20, 30});
         },
         false},
        {"renamed and tagged",
         [] {
             GameObject& d = *GameObject::Find("d");
             // From here on a search for d finds nothing, so a new row that needs it has to go
             // before this one.
             d.setName("e");
             d.setTag("Card");
         },
         false},
    };
    for (const Case& c : cases) {
        uint64_t before = GameObject::hierarchyVersion();
        c.make();
        // Only a difference is asked for, since one change may move the version by more than one
        // step.
        EXPECT_EQ(GameObject::hierarchyVersion() != before, c.moves) << c.change;
    }
}

// activeInHierarchy keeps its last answer while the hierarchy stays the same; every change that
// can alter it must be seen at once.
TEST_F(ComponentsTest, ActivityInTheHierarchyFollowsEveryAncestorAtOnce) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &mid.transform());
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    struct Case {
        const char* change;
        std::function<void()> make;
        bool leafActive;
    };
    // Traces the leaf through the tree: with the middle off it is inactive, below the active root
    // it is active again, below the inactive object it is not, and as a root of its own it depends
    // on itself alone. The middle stays off from the fourth row on, which must not matter once the
    // leaf has left it.
    const Case cases[] = {
        {"as made", [] {}, true},
        {"the root deactivated", [&] { root.SetActive(false); }, false},
        {"the root activated", [&] { root.SetActive(true); }, true},
        {"the middle deactivated", [&] { mid.SetActive(false); }, false},
        {"moved to the root from the inactive middle", [&] { leaf.transform().SetParent(&root.transform()); },
         true},
        {"moved below an inactive root", [&] { leaf.transform().SetParent(&off.transform()); }, false},
        {"that root activated", [&] { off.SetActive(true); }, true},
        {"made a root of its own", [&] { leaf.transform().SetParent(nullptr); }, true},
        {"itself deactivated", [&] { leaf.SetActive(false); }, false},
    };
    // The leaf starts active, so the question asked ahead of the first change must already be
    // answered with true.
    bool before = true;
    for (const Case& c : cases) {
        EXPECT_EQ(leaf.activeInHierarchy(), before) << "asked before: " << c.change; // and remembered
        c.make();
        EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive) << c.change;
        // The middle is never moved from below the root, so its activity is always its own flag
        // and the root's together. It is checked in each row to show that moving the leaf leaves
        // it alone.
        EXPECT_EQ(mid.activeInHierarchy(), mid.activeSelf() && root.activeSelf()) << c.change;
        // Becomes the answer expected ahead of the next change, when nothing has happened in
        // between.
        before = c.leafActive;
    }
}

} // namespace
