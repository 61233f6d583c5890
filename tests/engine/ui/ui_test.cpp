// Layout and pointer input on the headless engine.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Makes a child of the given size. The position is local to the parent, and a layout group on that
// parent replaces it at the next rebuild unless the child is ignored by layout.
GameObject& box(const char* name, Transform& parent, Vec2 size, Vec3 at = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.rectTransform().setSizeDelta(size);
    go.transform().setLocalPosition(at);
    return go;
}

class LayoutTest : public EngineTest {
protected:
    LayoutTest() {
        LoadScene([this] { canvas = &Canvas::Create("Canvas").transform(); });
    }
    Transform* canvas = nullptr;

    // A row of three 100-wide children centred in a 600-wide container.
    HorizontalLayoutGroup& row(float spacing) {
        // Nothing is laid out yet on return: the caller runs a frame or forces a rebuild before
        // reading positions. The children are then found as "row/a", "row/b" and "row/c".
        GameObject& c = box("row", *canvas, {600, 200});
        auto& h = c.AddComponent<HorizontalLayoutGroup>();
        h.childAlignment = TextAnchor::MiddleCenter;
        h.setSpacing(spacing);
        for (const char* n : {"a", "b", "c"})
            box(n, c.transform(), {100, 140});
        return h;
    }
    // The path is looked up from the canvas and must exist, as the result is dereferenced
    // unchecked. The x is the child's centre measured from its parent's centre.
    float x(const char* path) { return canvas->Find(path)->localPosition().x; }
};

TEST_F(LayoutTest, RowPlacesChildrenWithPositiveAndNegativeSpacing) {
    struct Case {
        float spacing, a, b, c;
    };
    // With spacing 5 the row is 3 * 100 + 2 * 5 = 310 wide, so it starts at -155 and the first
    // centre is at -105. With -15 it is 270 wide, which gives -135 and -85.
    for (Case k : {Case{5, -105, 0, 105}, Case{-15, -85, 0, 85}}) {
        auto& h = row(k.spacing);
        LayoutRebuilder::ForceRebuildLayoutImmediate(h.rectTransform());
        EXPECT_FLOAT_EQ(x("row/a"), k.a) << "spacing " << k.spacing;
        EXPECT_FLOAT_EQ(x("row/b"), k.b);
        EXPECT_FLOAT_EQ(x("row/c"), k.c);
        // The next pass makes another container with the same name, so this one has to be gone
        // before paths are looked up again.
        Destroy(h.gameObject());
        Frames(1);
    }
}

TEST_F(LayoutTest, ChangesTakeEffectAtTheFrameLayoutStepOrAtOnceWhenForced) {
    auto& h = row(5);
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -105);
    h.setSpacing(-15);
    EXPECT_FLOAT_EQ(x("row/a"), -105) << "no rebuild before the layout step";
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -85);
    // A fourth child at spacing -15 makes the row 400 - 45 = 355 wide, so the outer centres lie at
    // 177.5 - 50 = 127.5 either side.
    box("d", h.transform(), {100, 140});
    LayoutRebuilder::ForceRebuildLayoutImmediate(h.rectTransform());
    EXPECT_FLOAT_EQ(x("row/a"), -127.5f);
    EXPECT_FLOAT_EQ(x("row/d"), 127.5f);
}

// A layout changed while hidden waits, and is rebuilt once shown again: a hidden tab's list
// that is refilled later must not keep its old places.
TEST_F(LayoutTest, AChangeWhileHiddenIsLaidOutWhenShownAgain) {
    auto& h = row(5);
    Frames(1);
    GameObject& shown = h.gameObject();
    // Hidden before the spacing changes, so the frame in between meets the change while the row is
    // inactive.
    shown.SetActive(false);
    h.setSpacing(-15);
    Frames(1);
    shown.SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -85) << "the change made while hidden";
    box("d", h.transform(), {100, 140});
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -127.5f) << "a later change";
    EXPECT_FLOAT_EQ(x("row/d"), 127.5f);
}

// A caption that would overflow its button is drawn at the largest size that fits, in any
// script, and a caption that fits keeps the size asked for.
TEST_F(LayoutTest, BestFitShrinksATextUntilItFitsItsRectangle) {
    struct Case {
        const char* text;
        bool wrap;
        bool shrinks;
    };
    const Case cases[] = {{"Play", false, false},
                          {"A caption far too long for its button", false, true},
                          {"एक बहुत लंबा शीर्षक जो बटन में नहीं आता", false, true},
                          {"ઘણું લાંબું લખાણ જે બટનમાં સમાતું નથી અને આગળ ચાલે છે", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = box("caption", *canvas, {300, 90}).AddComponent<Text>();
        t.text = c.text;
        t.fontSize = 56;
        t.wrap = c.wrap;
        t.bestFit = true;
        // The floor has to be low enough for every caption here to fit, or the size checks below
        // would fail on a text stopped at it.
        t.minFontSize = 8;
        const int shown = t.shownSize();
        EXPECT_EQ(shown < 56, c.shrinks);
        // Measures the caption on its own at a given size, independently of the component. The box
        // width is passed only when the text wraps, and 0 otherwise.
        auto measure = [&](int size) {
            TextStyle s;
            s.size = size;
            s.wrap = c.wrap;
            return TextRenderer::Measure(c.text, s, c.wrap ? 300 : 0);
        };
        Vec2 at = measure(shown);
        // Half a unit of slack is allowed on the 300 by 90 box, and the check one size up uses the
        // same limits.
        EXPECT_LE(at.x, 300.5f);
        EXPECT_LE(at.y, 90.5f);
        if (c.shrinks) {
            // One size larger must overflow in at least one direction. Without this, a text shrunk
            // far too small would pass as well.
            Vec2 above = measure(shown + 1);
            EXPECT_TRUE(above.x > 300.5f || above.y > 90.5f) << "the largest size that fits";
        }
        EXPECT_EQ(t.fontSize, 56) << "the size asked for is kept";
        Destroy(t.gameObject());
        Frames(1);
    }
}

TEST_F(LayoutTest, NestedRowsWithFittersAndAnIgnoredChild) {
    // A hand: a row of groups, each group a fitted row of overlapping cards.
    GameObject& hand = box("hand", *canvas, {1600, 300});
    auto& outer = hand.AddComponent<HorizontalLayoutGroup>();
    outer.childAlignment = TextAnchor::MiddleCenter;
    outer.setSpacing(10);
    for (int g = 0; g < 2; ++g) {
        // The 1 by 1 size is a placeholder that the fitter replaces with the size the cards need.
        GameObject& group = box(g == 0 ? "g0" : "g1", hand.transform(), {1, 1});
        auto& inner = group.AddComponent<HorizontalLayoutGroup>();
        inner.setSpacing(-50);
        auto& fit = group.AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // Two cards, then three. Overlapping by 50, they need 2 * 150 - 50 = 250 and 3 * 150 - 100
        // = 350 units.
        for (int c = 0; c < 2 + g; ++c)
            box("card", group.transform(), {150, 210});
    }
    GameObject& badge = box("badge", hand.transform(), {40, 40}, {700, 100});
    // Were the badge counted, it would widen the row by its own 40 and a gap of 10, shift both
    // groups and lose its own place.
    badge.AddComponent<LayoutElement>().ignoreLayout = true;
    // One call on the outer row must settle everything: the groups' sizes have to be known before
    // the groups can be placed.
    LayoutRebuilder::ForceRebuildLayoutImmediate(hand.rectTransform());

    auto& g0 = canvas->Find("hand/g0")->gameObject().rectTransform();
    auto& g1 = canvas->Find("hand/g1")->gameObject().rectTransform();
    EXPECT_EQ(g0.size(), (Vec2{250, 210}));
    EXPECT_EQ(g1.size(), (Vec2{350, 210}));
    EXPECT_FLOAT_EQ(g0.localPosition().x, -180); // 250 + 10 + 350 = 610 wide, centred
    // The row starts at -305. The second group's left edge is at -305 + 250 + 10 = -45, and half
    // its width of 350 puts its centre at 130.
    EXPECT_FLOAT_EQ(g1.localPosition().x, 130);
    EXPECT_EQ(badge.transform().localPosition(), (Vec3{700, 100, 0}));
}

TEST_F(LayoutTest, SuspendedLayoutsKeepTheirPlacesUntilResumedAndANewAppStartsWithThemOn) {
    auto& h = row(5);
    Frames(1);
    ASSERT_FLOAT_EQ(x("row/a"), -105);
    LayoutRebuilder::SetSuspended(true);
    h.setSpacing(-15);
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -105) << "the frame's layout step does nothing";
    box("d", h.transform(), {100, 140});
    LayoutRebuilder::ForceRebuildLayoutImmediate(h.rectTransform());
    EXPECT_FLOAT_EQ(x("row/a"), -105) << "nor does a forced rebuild";
    // The new child is still where it was created, at the parent's centre.
    EXPECT_FLOAT_EQ(x("row/d"), 0);

    // What the layout step finds queued while suspended is dropped; the next change queues the
    // row again.
    Frames(1);
    LayoutRebuilder::SetSuspended(false);
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -105);
    // The spacing has to differ from the current -15 to count as a change. The rebuild it queues
    // also picks up d, which had been left out until now.
    h.setSpacing(5);
    Frames(1);
    EXPECT_FLOAT_EQ(x("row/a"), -157.5f); // four 100-wide children 5 apart, centred
    EXPECT_FLOAT_EQ(x("row/d"), 157.5f);

    // The switch is static and not part of an App, so it is left on here to show that starting a
    // new App turns it off.
    LayoutRebuilder::SetSuspended(true);
    // The old app goes before the new one is made on the same data directory. h and canvas belong
    // to its scene and are not used after this.
    app.reset();
    AppOptions options;
    options.dataDir = data.path();
    app = std::make_unique<App>(options);
    EXPECT_FALSE(LayoutRebuilder::suspended());
}

// Two buttons share the canvas centre, the smaller one created later and so on top. The canvas
// group sits on the front one alone, so changing it leaves the back one as it was.
class InputTest : public EngineTest {
protected:
    InputTest() {
        LoadScene([this] {
            Transform& c = Canvas::Create("Canvas").transform();
            back = &box("back", c, {400, 400});
            back->AddComponent<Image>();
            backButton = &back->AddComponent<Button>();
            front = &box("front", c, {200, 200});
            front->AddComponent<Image>();
            frontButton = &front->AddComponent<Button>();
            group = &front->AddComponent<CanvasGroup>();
        });
        subs.push_back(backButton->onClick.Subscribe([this] { clicks.push_back("back"); }));
        subs.push_back(frontButton->onClick.Subscribe([this] { clicks.push_back("front"); }));
    }
    void ClickCentre() {
        app->Click({960, 540});
        Frames(1);
    }
    GameObject *back = nullptr, *front = nullptr;
    Button *backButton = nullptr, *frontButton = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<Subscription> subs;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, ClickReachesTheTopmostTargetAndCanvasGroupsDecide) {
    ClickCentre();
    group->blocksRaycasts = false; // lets the click through to what lies beneath
    ClickCentre();
    group->blocksRaycasts = true;
    group->interactable = false; // hit, but swallowed
    ClickCentre();
    // Three clicks, two entries: the third hit the front button, which ignored it but still kept
    // it from the back one.
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
    app->Click({1500, 900}); // nothing there
    Frames(1);
    EXPECT_EQ(clicks.size(), 2u);
}

struct DragProbe : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // Has no initial value, so it must be set right after the component is added and before any
    // pointer event arrives.
    std::vector<std::string>* trace;
    void OnBeginDrag(PointerEventData&) override {
        trace->push_back("begin");
        // The dragged picture lets the pointer through to the zone beneath it.
        gameObject().GetComponent<Image>()->raycastTarget = false;
    }
    void OnDrag(PointerEventData& e) override {
        transform().setPosition(e.position);
        // Repeated drag events are logged as one entry, so the trace does not depend on how many
        // moves a drag is split into. Reading back() is fine because "begin" was logged first.
        if (trace->back() != "drag") trace->push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override {
        trace->push_back("end");
        gameObject().GetComponent<Image>()->raycastTarget = true;
    }
};

struct DropZoneProbe : Behaviour, IDropHandler {
    std::vector<std::string>* trace;
    void OnDrop(PointerEventData& e) override {
        // The handler's own object is the zone, while the event carries the object being dragged,
        // so the entry names both.
        trace->push_back("drop on " + name() + " of " + e.pointerDrag->name());
    }
};

TEST_F(InputTest, DragThenDropReachesTheZoneUnderThePointerBeforeEndDrag) {
    std::vector<std::string> trace;
    Transform& c = *GameObject::Find("Canvas")->transform().root();
    // Local x -600 and 600 from the centre are canvas x 360 and 1560, the end and the start of the
    // drag below.
    GameObject& zone = box("zone", c, {300, 300}, {-600, 0, 0});
    zone.AddComponent<Image>();
    zone.AddComponent<DropZoneProbe>().trace = &trace;
    GameObject& card = box("card", c, {100, 140}, {600, 0, 0});
    card.AddComponent<Image>();
    card.AddComponent<DragProbe>().trace = &trace;
    Frames(1);
    app->Drag({1560, 540}, {360, 540});
    // A drag is spread over several frames, so enough are run for it to reach the end and be
    // released.
    Frames(12);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "drag", "drop on zone of card", "end"}));
    EXPECT_EQ(card.transform().position(), (Vec3{360, 540, 0}));
    // The path crosses both buttons at the centre, and passing over them with the pointer held
    // must not count as a click.
    EXPECT_TRUE(clicks.empty());
}

} // namespace
