// The scroll view on the headless engine: drags, the elastic ends, the wheel, the normalized
// position and the viewport's clipping.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A 300 by 300 viewport in the middle of the canvas (canvas x 810..1110, y 390..690) over a
// content 900 high whose top starts at the viewport's top: the content's anchored y runs
// from 0 (top end) to 600 (bottom end), and its normalized y is (600 - y) / 600.
class ScrollRectTest : public EngineTest {
protected:
    ScrollRectTest() {
        LoadScene([this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            GameObject& root = GameObject::Create("scroll", &canvas);
            root.rectTransform().setSizeDelta({300, 300});
            scroll = &root.AddComponent<ScrollRect>();
            GameObject& view = GameObject::Create("viewport", &root.transform());
            view.rectTransform().Stretch();
            view.AddComponent<RectMask2D>();
            view.AddComponent<Image>().color = Color::Clear();
            GameObject& page = GameObject::Create("content", &view.transform());
            page.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
            page.rectTransform().setPivot({0.5f, 1});
            page.rectTransform().setSizeDelta({300, 900});
            page.rectTransform().setAnchoredPosition({0, 0});
            page.AddComponent<Image>().color = Color::Clear(); // hit, then handled by an ancestor
            content = &page.rectTransform();
            scroll->viewport = &view.rectTransform();
            scroll->content = content;
        });
        sub = scroll->onValueChanged.Subscribe([this](Vec2 p) { changes.push_back(p); });
    }
    float y() const { return content->anchoredPosition().y; }
    void setY(float y) { content->setAnchoredPosition({content->anchoredPosition().x, y}); }
    void Wheel(Vec2 at, Vec2 notches) {
        InputEvent e{InputEvent::Type::Scroll, at};
        e.delta = notches;
        app->Inject(e);
        Frames(1);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Subscription sub;
    std::vector<Vec2> changes;
};

TEST_F(ScrollRectTest, DragMovesTheContentByThePointersTravelOnItsAxes) {
    struct Case {
        const char* what;
        bool horizontal;
        float startY;
        Vec2 from, to;
        Vec2 expected; // anchored position after the drag
    };
    const Case cases[] = {
        {"up from the middle", false, 300, {960, 540}, {960, 640}, {0, 400}},
        {"down from the middle", false, 300, {960, 600}, {960, 450}, {0, 150}},
        {"aslant, vertical only", false, 300, {960, 540}, {1010, 640}, {0, 400}},
        // A content as wide as the viewport has no room sideways: it comes back to the left end.
        {"aslant, both axes", true, 300, {960, 540}, {1010, 640}, {0, 400}},
        {"short of the bottom end", false, 550, {960, 450}, {960, 500}, {0, 600}},
    };
    for (const Case& k : cases) {
        scroll->horizontal = k.horizontal;
        content->setAnchoredPosition({0, k.startY});
        Frames(1);
        app->Drag(k.from, k.to);
        Frames(20); // the drag's 10 frames, then time for any return
        EXPECT_NEAR(content->anchoredPosition().x, k.expected.x, 1e-3) << k.what;
        EXPECT_NEAR(y(), k.expected.y, 1e-3) << k.what;
    }
}

TEST_F(ScrollRectTest, BeyondAnEndTheContentLagsThePointerAndSpringsBackInTheElasticityTime) {
    struct Case {
        const char* what;
        float end;  // anchored y of the end it is pulled beyond
        float pull; // pointer travel in y, beyond that end
    };
    // Pulled 200 beyond an end of a 300-high viewport, the content goes
    // (1 - 1 / (200 * 0.55 / 300 + 1)) * 300 = 80.4878 units.
    const float pulled = 80.4878f;
    const Case cases[] = {{"past the top", 0, -200}, {"past the bottom", 600, 200}};
    for (const Case& k : cases) {
        setY(k.end);
        Frames(1);
        Vec2 from{960, 540}, to{960, 540 + k.pull};
        app->Inject({InputEvent::Type::PointerDown, from});
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            app->Inject({InputEvent::Type::PointerMove, from + (to - from) * (float(i) / 4)});
            Frames(1);
        }
        float sign = k.pull < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(y(), k.end + sign * pulled, 1e-2) << k.what;
        Frames(5); // held there, it stays
        EXPECT_NEAR(y(), k.end + sign * pulled, 1e-2) << k.what;

        // Released, it heads back to the end without passing it: 0.1 s is 6 frames at 60 fps.
        app->Inject({InputEvent::Type::PointerUp, to});
        float last = y();
        for (int frame = 1; frame <= 8; ++frame) {
            Frames(1);
            float left = (y() - k.end) * sign;
            EXPECT_GE(left, -1e-3) << k.what << " frame " << frame;
            EXPECT_LT(left, (last - k.end) * sign + 1e-3) << k.what << " frame " << frame;
            if (frame == 3) {
                EXPECT_GT(left, 1) << k.what << ": a return, not a jump";
            }
            last = y();
        }
        EXPECT_NEAR(y(), k.end, 1e-3) << k.what;
    }
}

TEST_F(ScrollRectTest, WheelNotchesMoveBySensitivityAndStopAtTheEnds) {
    struct Case {
        const char* what;
        float sensitivity, startY;
        Vec2 at, notches;
        float expectedY;
    };
    const Case cases[] = {
        {"one notch down the page", 40, 300, {960, 540}, {0, -1}, 340},
        {"two notches up the page", 40, 300, {960, 540}, {0, 2}, 220},
        {"another sensitivity", 25, 300, {960, 540}, {0, -2}, 350},
        {"stops at the bottom end", 40, 580, {960, 540}, {0, -1}, 600},
        {"stops at the top end", 40, 20, {960, 540}, {0, 3}, 0},
        {"a sideways notch, vertical only", 40, 300, {960, 540}, {1, 0}, 300},
        {"outside the viewport", 40, 300, {300, 300}, {0, -1}, 300},
    };
    for (const Case& k : cases) {
        scroll->scrollSensitivity = k.sensitivity;
        setY(k.startY);
        Frames(1);
        Wheel(k.at, k.notches);
        EXPECT_NEAR(y(), k.expectedY, 1e-3) << k.what;
    }
    CanvasGroup& group = scroll->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    setY(300);
    Wheel({960, 540}, {0, -1});
    EXPECT_NEAR(y(), 300, 1e-3) << "not interactable";
}

// A row alone: the content 900 wide, its anchored x from 300 (left end) to -300 (right end),
// its normalized x (300 - x) / 600.
TEST_F(ScrollRectTest, ARowScrollsSidewaysByDragAndByEitherWheel) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->setSizeDelta({900, 900});
    struct Case {
        const char* what;
        float startX;
        Vec2 notches, dragBy;
        float expectedX;
    };
    const Case cases[] = {
        {"a notch to the right", 0, {1, 0}, {}, -40},
        {"the common wheel towards the user", 0, {0, -1}, {}, -40},
        {"the common wheel away, at the left end", 300, {0, 1}, {}, 300},
        {"a drag to the left", 0, {}, {-100, 30}, -100},
    };
    for (const Case& k : cases) {
        content->setAnchoredPosition({k.startX, 0});
        Frames(1);
        if (k.notches == Vec2{}) {
            app->Drag({960, 540}, Vec2{960, 540} + k.dragBy);
            Frames(20);
        } else {
            Wheel({960, 540}, k.notches);
        }
        EXPECT_NEAR(content->anchoredPosition().x, k.expectedX, 1e-3) << k.what;
        EXPECT_NEAR(y(), 0, 1e-3) << k.what;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), (300 - k.expectedX) / 600, 1e-4) << k.what;
    }
}

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    const struct { float y, normalized; } reads[] = {{0, 1}, {600, 0}, {300, 0.5f}, {150, 0.75f}};
    for (auto r : reads) {
        setY(r.y);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), r.normalized, 1e-4) << "at y " << r.y;
        EXPECT_NEAR(scroll->normalizedPosition().y, r.normalized, 1e-4) << "at y " << r.y;
    }
    const struct { float normalized, y; } writes[] = {{1, 0}, {0, 600}, {0.25f, 450}, {1.5f, 0}, {-1, 600}};
    for (auto w : writes) {
        setY(300);
        scroll->setVerticalNormalizedPosition(w.normalized);
        EXPECT_NEAR(y(), w.y, 1e-3) << "set to " << w.normalized;
    }
    // A page shorter than the viewport rests at the top and cannot be placed elsewhere.
    content->setSizeDelta({300, 200});
    setY(0);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollRectTest, OnValueChangedReportsEveryMoveWithTheNewPosition) {
    setY(300);
    Frames(1);
    Wheel({960, 540}, {0, -1}); // to 340
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes.back().y, (600.0f - 340) / 600, 1e-4);
    EXPECT_EQ(changes.back().x, 0);

    setY(0);
    changes.clear();
    Wheel({960, 540}, {0, 1}); // already at the top: nothing moves, nothing is said
    EXPECT_TRUE(changes.empty());

    setY(300);
    app->Drag({960, 540}, {960, 640}); // to 400, in steps
    Frames(12);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, (600.0f - 400) / 600, 1e-4);
    size_t afterDrag = changes.size();

    scroll->setVerticalNormalizedPosition(0);
    ASSERT_EQ(changes.size(), afterDrag + 1);
    EXPECT_NEAR(changes.back().y, 0, 1e-4);
}

// On a 640 by 360 surface a pixel is 3 canvas units, so the viewport covers pixels x 270..369,
// y 130..229 (rows from the top). A red band 500 wide and 200 high at the content's top,
// scrolled up by 100, reaches 100 units above the viewport and 100 beyond each side; what
// shows of it is rows 130 to about 163.
TEST_F(ScrollRectTest, TheViewportClipsContentScrolledHalfOutOfIt) {
    const Color red = Color::Rgba8(255, 0, 0);
    const struct {
        const char* what;
        bool picture;
    } bands[] = {{"a picture", true}, {"a plain rectangle", false}};
    for (auto k : bands) {
        GameObject& band = GameObject::Create("band", content);
        band.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
        band.rectTransform().setPivot({0.5f, 1});
        band.rectTransform().setSizeDelta({500, 200});
        band.rectTransform().setAnchoredPosition({0, 0});
        Image& image = band.AddComponent<Image>();
        if (k.picture)
            image.sprite = Sprite::FromPixels(PixelBuffer(50, 20, red.packed()));
        else
            image.color = red;
        setY(0);
        Frames(1);
        Wheel({960, 540}, {0, -2.5f}); // 100 units up the page
        ASSERT_NEAR(y(), 100, 1e-3) << k.what;

        auto renderer = SdlRenderer::OpenSoftware(640, 360);
        ASSERT_TRUE(renderer);
        DrawList list(*renderer);
        list.BeginFrame(Color::Black());
        DrawCanvases(list);
        list.Replay(true);
        auto frame = renderer->ReadFrame();
        ASSERT_TRUE(frame) << k.what;
        const uint32_t black = Color::Black().packed();
        int outside = 0, shown = 0;
        for (int py = 0; py < frame->height; ++py)
            for (int px = 0; px < frame->width; ++px) {
                bool inView = px >= 270 && px < 370 && py >= 130 && py < 230;
                uint32_t p = frame->at(px, py);
                if (!inView && p != black) ++outside;
                if (inView && py < 160 && p == red.packed()) ++shown;
            }
        EXPECT_EQ(outside, 0) << k.what;
        EXPECT_EQ(shown, 100 * 30) << k.what << ": the part inside is drawn";
        EXPECT_EQ(frame->at(320, 200), black) << k.what << ": below the band";
        Destroy(band);
        Frames(1);
    }
}

} // namespace
