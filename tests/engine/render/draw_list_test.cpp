// The drawing list: what changed between two frames, and redrawing only that giving the very
// picture of drawing everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Checks a DrawList first by its answers, then by its pixels. The first three tests record small
// hand-made frames over a NullRenderer and compare ChangedAreas() with rectangles worked out
// beforehand. The last builds a real canvas, changes it at random, and has a software renderer
// draw each changed frame in part and then whole, expecting equal pixels. Changes are measured
// against the frame recorded just before in the same list, so one list has to live through the
// frames being compared.
Quad quadOf(Rect r) {
    return {{{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}}};
}

struct Item {
    Texture* texture;
    Rect at;
};

// Records one frame of plain draws, a clip around those from `clipFrom` on when asked.
void record(DrawList& list, const std::vector<Item>& items, std::optional<Rect> clip = {},
            size_t clipFrom = 0) {
    // Each call records one complete frame, so two calls on the same list give it a before and an
    // after.
    list.BeginFrame(Color::Black());
    for (size_t i = 0; i < items.size(); ++i) {
        // clipFrom has to be an index into items: PopClip below runs whenever a clip is given, and
        // needs this push to have happened.
        if (clip && i == clipFrom) list.PushClip(*clip);
        list.Draw(*items[i].texture, {0, 0, 4, 4}, quadOf(items[i].at), Color::White());
    }
    if (clip) list.PopClip();
    list.EndFrame();
}

TEST(DrawListTest, ChangedAreasAreWhereCommandsCameWentOrMoved) {
    Texture a(PixelBuffer(4, 4)), b(PixelBuffer(4, 4)), c(PixelBuffer(4, 4)), x(PixelBuffer(4, 4));
    Rect ra{0, 0, 10, 10}, rb{100, 100, 10, 10}, rc{200, 0, 10, 10}, rx{50, 50, 20, 20};
    // The areas are those expected between before and after; an empty list means that the frames
    // are equal.
    struct Case {
        const char* what;
        std::vector<Item> before, after;
        std::vector<Rect> areas;
    };
    // A move changes both the old place and the new. Apart, they stay two areas; overlapping, x 0
    // to 10 and x 5 to 15 join into one of width 15. With one command more or fewer in the middle
    // only rx may change, so b and c must be matched although their positions in the list have
    // shifted.
    const Case cases[] = {
        {"nothing", {{&a, ra}, {&b, rb}}, {{&a, ra}, {&b, rb}}, {}},
        {"a move apart", {{&a, ra}, {&b, rb}}, {{&a, {20, 0, 10, 10}}, {&b, rb}}, {ra, {20, 0, 10, 10}}},
        {"a move that overlaps", {{&a, ra}, {&b, rb}}, {{&a, {5, 0, 10, 10}}, {&b, rb}}, {{0, 0, 15, 10}}},
        {"one more in the middle",
         {{&a, ra}, {&b, rb}, {&c, rc}},
         {{&a, ra}, {&x, rx}, {&b, rb}, {&c, rc}},
         {rx}},
        {"one fewer in the middle",
         {{&a, ra}, {&x, rx}, {&b, rb}, {&c, rc}},
         {{&a, ra}, {&b, rb}, {&c, rc}},
         {rx}},
        {"one more at the end", {{&a, ra}}, {{&a, ra}, {&x, rx}}, {rx}},
        {"another picture in the same place", {{&a, ra}, {&b, rb}}, {{&x, ra}, {&b, rb}}, {ra}},
    };
    for (const Case& k : cases) {
        NullRenderer null;
        // A new list for each case, so that no frame of the previous case serves as the one
        // before.
        DrawList list(null);
        record(list, k.before);
        record(list, k.after);
        auto areas = list.ChangedAreas();
        // No value at all means the list gave up on finding the areas, while an empty vector means
        // that nothing changed. The nothing case expects the second.
        ASSERT_TRUE(areas) << k.what;
        ASSERT_EQ(areas->size(), k.areas.size()) << k.what;
        for (const Rect& r : k.areas) // in no particular order
            EXPECT_NE(std::find(areas->begin(), areas->end(), r), areas->end())
                << k.what << ": no area " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_EQ(list.SameAsLast(), k.areas.empty()) << k.what;
    }
}

TEST(DrawListTest, ANewVersionOfAPictureIsAChangeAndAChangedClipGivesUp) {
    Texture a(PixelBuffer(4, 4)), b(PixelBuffer(4, 4));
    NullRenderer null;
    DrawList list(null);
    std::vector<Item> items{{&a, {0, 0, 10, 10}}, {&b, {100, 0, 10, 10}}};
    record(list, items);
    // The texture object, its place and its size stay the same, so the change can only be seen if
    // the list also notices new pixels.
    b.SetPixels(PixelBuffer(4, 4, 0xFFFFFFFFu));
    record(list, items);
    auto areas = list.ChangedAreas();
    ASSERT_TRUE(areas && areas->size() == 1);
    EXPECT_EQ(areas->front(), (Rect{100, 0, 10, 10}));

    // The clip starts at item 1, so only b is drawn inside it. The frame before had no clip, and
    // the next differs only in the clip's width, 60 instead of 50; both must give no areas.
    record(list, items, Rect{0, 0, 50, 50}, 1);
    EXPECT_FALSE(list.ChangedAreas()) << "a clip came: what it cuts is not known here";
    record(list, items, Rect{0, 0, 60, 50}, 1);
    EXPECT_FALSE(list.ChangedAreas()) << "a clip changed";
}

TEST(DrawListTest, SwappedOverlappingPicturesRedrawWhereTheyOverlap) {
    Texture a(PixelBuffer(4, 4)), b(PixelBuffer(4, 4));
    NullRenderer null;
    DrawList list(null);
    record(list, {{&a, {0, 0, 10, 10}}, {&b, {5, 0, 10, 10}}});
    // The same two commands in the other order: no rectangle moves, but the picture on top
    // changes.
    record(list, {{&b, {5, 0, 10, 10}}, {&a, {0, 0, 10, 10}}});
    auto areas = list.ChangedAreas();
    ASSERT_TRUE(areas && areas->size() == 1);
    const Rect& r = areas->front();
    // Either picture may be the one counted as moved. The area may then be a's, x 0 to 10, or b's,
    // x 5 to 15, and both cover the overlap from 5 to 10, so the test asks only for that.
    EXPECT_TRUE(r.x <= 5 && r.x + r.width >= 10 && r.y <= 0 && r.y + r.height >= 10)
        << "the overlap is redrawn";
}

// A scene of every kind of draw the software renderer takes a path of its own for, changed
// at random frame after frame: each partial redraw must give the picture a whole one gives.
class PartialRedrawTest : public EngineTest {
protected:
    PartialRedrawTest() {
        LoadScene([this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            // The seed fixes the pixels, so a sprite looks the same on each run. With opaque set,
            // a is 1 for each pixel and none is clear.
            auto sprite = [](int w, int h, uint32_t seed, bool opaque = false) {
                PixelBuffer px(w, h);
                std::mt19937 g(seed);
                for (auto& p : px.pixels) {
                    // The top two bits choose: 0 clears the alpha but keeps the random colour
                    // below it, which would show if a blend ignored alpha; 1 forces full alpha; 2
                    // and 3 leave v alone, with an alpha from 128 to 255.
                    uint32_t v = g(), a = opaque ? 1 : v >> 30; // clear, opaque or in between
                    p = a == 0 ? (v & 0x00FFFFFFu) : a == 1 ? (v | 0xFF000000u) : v;
                }
                return Sprite::FromPixels(std::move(px));
            };
            auto add = [&](Transform& parent, Vec2 size, Vec3 at) -> GameObject& {
                GameObject& go = GameObject::Create("item", &parent);
                go.rectTransform().setSizeDelta(size);
                go.transform().setLocalPosition(at);
                // Whatever is made through add can be picked for a change later. The backdrop is
                // made without it and so stays put.
                items.push_back(&go.transform());
                return go;
            };
            // A backdrop stretched over the whole canvas and a felt on it, as the room and the
            // table are: opaque, then partly clear. The felt moves too, out of the backdrop.
            GameObject& back = GameObject::Create("back", &canvas);
            back.rectTransform().Stretch();
            back.AddComponent<Image>().sprite = sprite(48, 27, 1, true);
            add(canvas, {1700, 900}, {0, -20, 0}).AddComponent<Image>().sprite = sprite(43, 23, 2);
            for (int i = 0; i < 8; ++i)
                add(canvas, {180, 250}, {float(200 * i - 700), 0, 0}).AddComponent<Image>().sprite =
                    sprite(37 + i, 53, 10 + uint32_t(i));
            // Plain colours without a sprite, at alpha 90, 170 and 250, so that each bar blends
            // with what lies below it.
            for (int i = 0; i < 3; ++i)
                add(canvas, {300, 60}, {0, float(300 - 150 * i), 0}).AddComponent<Image>().color =
                    Color::Rgba8(200, 180, 40, uint8_t(90 + 80 * i));
            Text& label = add(canvas, {500, 90}, {-300, 400, 0}).AddComponent<Text>();
            label.text = "Deadwood 67";
            labels.push_back(&label);
            // The mask is itself among the items, so it can move, turn or vanish along with the
            // three pictures it cuts.
            GameObject& masked = add(canvas, {600, 300}, {400, -300, 0});
            masked.AddComponent<RectMask2D>();
            for (int i = 0; i < 3; ++i)
                add(masked.transform(), {200, 280}, {float(250 * i - 250), 60, 0})
                    .AddComponent<Image>()
                    .sprite = sprite(40, 56, 30 + uint32_t(i));
        });
        // The result can be null, so the test checks it before using it.
        renderer = SdlRenderer::OpenSoftware(640, 360);
    }
    std::vector<Transform*> items;
    std::vector<Text*> labels;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(PartialRedrawTest, EveryPartialFrameMatchesTheWholeFrame) {
    ASSERT_TRUE(renderer);
    DrawList list(*renderer);
    // A fixed seed repeats the same changes on each run, so a failing frame number can be
    // reproduced.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be above zero; pick(301) - 150 runs from -150 to 150.
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    int partial = 0;
    for (int frame = 0; frame < 240; ++frame) {
        for (int changes = 1 + pick(3); changes > 0; --changes) {
            Transform& t = *items[size_t(pick(int(items.size())))];
            switch (pick(6)) {
            case 0: // a move, some of it off the canvas or across the mask's edge
                t.setLocalPosition(t.localPosition() +
                                   Vec3{float(pick(301) - 150), float(pick(201) - 100), 0});
                break;
            case 1: // a turn
                t.setLocalEulerAngles({0, 0, float(pick(41) - 20)});
                break;
            case 2: // a card turning over: squeezed, then mirrored
                // From -1 to 1 in steps of a tenth: zero leaves no width at all, and negative
                // values mirror the picture.
                t.setLocalScale({float(pick(21) - 10) / 10, 1, 1});
                break;
            case 3:
                t.gameObject().SetActive(!t.gameObject().activeSelf());
                break;
            case 4:
                // Changes the drawing order without moving anything, as in the swapped pictures
                // above.
                t.SetAsLastSibling();
                break;
            case 5:
                labels[0]->text = "Deadwood " + std::to_string(pick(100));
                break;
            }
        }
        Frames(1);
        list.BeginFrame(Color::Black());
        DrawCanvases(list);
        // Changes can cancel out or touch something hidden. The renderer then still holds the
        // right picture from the last replay, so there is nothing to compare.
        if (frame > 0 && list.SameAsLast()) continue;
        // The first frame has no earlier picture to build on and is drawn whole. Later ones redraw
        // only what changed, over the picture left by the previous replay.
        list.Replay(frame == 0);
        auto drawn = renderer->ReadFrame();
        partial += frame > 0;
        // Drawn whole for the comparison, and it also leaves a correct picture for the next
        // partial redraw, so a mismatch belongs to the frame that reports it.
        list.Replay(true);
        auto whole = renderer->ReadFrame();
        ASSERT_TRUE(drawn && whole);
        ASSERT_EQ(drawn->pixels, whole->pixels) << "frame " << frame;
    }
    // Skipped frames are not counted, so this fails if too few of the 239 later frames were really
    // compared.
    EXPECT_GT(partial, 100);
}

} // namespace
