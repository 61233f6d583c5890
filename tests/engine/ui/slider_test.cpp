// The slider on the headless engine: pointer presses and drags mapped onto the track, the
// value's clamping and rounding, when onValueChanged is raised, and where the handle is drawn.
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A 400 by 40 track in the middle of the canvas: it spans x 760..1160 and y 520..560 in canvas
// units, so over 0..100 a point at x reads (x - 760) / 4. The handle is 20 by 40.
void ExpectValues(const std::vector<float>& got, const std::vector<float>& want, const char* what = "") {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_FLOAT_EQ(got[i], want[i]) << what << ", change " << i;
}

class SliderTest : public EngineTest {
protected:
    SliderTest() { build(); }
    void build() {
        LoadScene([this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            GameObject& p = GameObject::Create("panel", &canvas);
            p.rectTransform().setSizeDelta({1920, 1080});
            panel = &p.AddComponent<CanvasGroup>();
            slider = &Slider::Create("volume", p.transform(), {400, 40}, {20, 40});
            slider->maxValue = 100;
        });
        changes.clear();
        sub = slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
    void Press(Vec2 p) { app->Inject({InputEvent::Type::PointerDown, p}); }
    void Move(Vec2 p) { app->Inject({InputEvent::Type::PointerMove, p}); }
    void Release(Vec2 p) { app->Inject({InputEvent::Type::PointerUp, p}); }
    Image& handleImage() const { return *slider->handleRect->gameObject().GetComponent<Image>(); }
    float handleX() const { return slider->handleRect->position().x; }
    // The fill's left and right edges in canvas units.
    std::pair<float, float> fillSpan() const {
        Vec3 c[4];
        slider->fillRect->GetWorldCorners(c);
        return {c[0].x, c[2].x};
    }

    CanvasGroup* panel = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
    Subscription sub;
};

TEST_F(SliderTest, ClicksOnTheTrackSetTheValueAtThePressedPoint) {
    struct Case {
        const char* what;
        Vec2 at;
        float value;
    };
    // One after another: each starts from the value the last one left.
    const Case cases[] = {
        {"a quarter in", {860, 540}, 25},
        {"the left end", {760, 530}, 0},
        {"the middle, near the top edge", {960, 559}, 50},
        {"the right end", {1160, 540}, 100},
        {"three quarters in", {1060, 525}, 75},
        {"on the handle, right of its centre", {1065, 540}, 76.25f},
        {"just above the track: missed", {960, 565}, 76.25f},
        {"left of the track: missed", {750, 540}, 76.25f},
    };
    for (const Case& k : cases) {
        app->Click(k.at);
        Frames(1);
        EXPECT_FLOAT_EQ(slider->value(), k.value) << k.what;
        EXPECT_FLOAT_EQ(handleX(), 760 + 4 * k.value) << k.what;
        auto [left, right] = fillSpan();
        EXPECT_FLOAT_EQ(left, 760) << k.what;
        EXPECT_FLOAT_EQ(right, 760 + 4 * k.value) << k.what;
    }
    ExpectValues(changes, {25, 0, 50, 100, 75, 76.25f});
}

TEST_F(SliderTest, ADragCarriesTheValueAlongAndPastTheEndsUntilRelease) {
    struct Step {
        const char* what;
        InputEvent::Type type;
        Vec2 at;
        float value;
    };
    using T = InputEvent::Type;
    const Step steps[] = {
        {"press a quarter in", T::PointerDown, {860, 540}, 25},
        {"along the track", T::PointerMove, {1000, 540}, 60},
        {"past the right end", T::PointerMove, {1300, 540}, 100},
        {"back, far below the track", T::PointerMove, {1040, 100}, 70},
        {"past the left end, above", T::PointerMove, {500, 900}, 0},
        {"back on the track", T::PointerMove, {900, 540}, 35},
        {"release off the track", T::PointerUp, {910, 800}, 37.5f},
        {"a move after release", T::PointerMove, {1100, 540}, 37.5f},
    };
    for (const Step& s : steps) {
        app->Inject({s.type, s.at});
        Frames(1);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.what;
        EXPECT_FLOAT_EQ(handleX(), 760 + 4 * s.value) << s.what;
    }
    ExpectValues(changes, {25, 60, 100, 70, 0, 35, 37.5f});

    // A drag that starts off the track is not the slider's.
    app->Drag({960, 700}, {1160, 540});
    Frames(12);
    EXPECT_FLOAT_EQ(slider->value(), 37.5f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointerButNotCode) {
    struct Case {
        const char* what;
        bool own, group;
    };
    for (Case k : {Case{"its own flag off", false, true}, Case{"a canvas group above", true, false}}) {
        slider->setInteractable(k.own);
        panel->interactable = k.group;
        app->Click({1060, 540});
        Frames(1);
        app->Drag({860, 540}, {1100, 540});
        Frames(12);
        EXPECT_FLOAT_EQ(slider->value(), 0) << k.what;
        EXPECT_FLOAT_EQ(handleImage().stateTint().a, 0.5f) << k.what << ": the handle fades";
        slider->setValue(40);
        EXPECT_FLOAT_EQ(slider->value(), 40) << k.what;
        EXPECT_FLOAT_EQ(handleX(), 920) << k.what;
        slider->SetValueWithoutNotify(0);
    }
    ExpectValues(changes, {40, 40});

    // Made interactable again mid-way, it takes the next press.
    slider->setInteractable(true);
    panel->interactable = true;
    app->Click({1060, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 75);
    EXPECT_EQ(handleImage().stateTint(), Color::White());
}

TEST_F(SliderTest, ValuesFromCodeAreClampedAndRoundedWhenWhole) {
    struct Case {
        float min, max;
        bool whole;
        float set, value;
    };
    const Case cases[] = {
        {0, 250, true, 149.9f, 150}, {0, 250, true, 149.4f, 149},  {0, 250, false, 149.9f, 149.9f},
        {0, 250, true, 249.6f, 250}, {0, 250, true, -3, 0},        {0, 250, true, 260.7f, 250},
        {10, 20, false, 5, 10},      {10, 20, false, 25, 20},      {10, 20, false, 12.5f, 12.5f},
        {-1, 1, true, -0.6f, -1},    {-1, 1, false, -0.5f, -0.5f},
    };
    for (const Case& k : cases) {
        slider->minValue = k.min;
        slider->maxValue = k.max;
        slider->wholeNumbers = k.whole;
        slider->SetValueWithoutNotify(k.set);
        EXPECT_FLOAT_EQ(slider->value(), k.value) << k.set << " in " << k.min << ".." << k.max;
        // The handle is placed at once, before any frame: x = 760 + 400 * the fraction.
        EXPECT_FLOAT_EQ(handleX(), 760 + 400 * (k.value - k.min) / (k.max - k.min)) << k.set;
    }
    EXPECT_TRUE(changes.empty());

    // A press lands on a whole number too: x 1001 is 150.625 over 0..250.
    slider->minValue = 0;
    slider->maxValue = 250;
    slider->wholeNumbers = true;
    app->Click({1001, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 151);
    EXPECT_FLOAT_EQ(handleX(), 760 + 400 * 151.0f / 250);
}

TEST_F(SliderTest, ARangeChangedUnderTheValueClampsItAtTheNextFrame) {
    slider->setValue(80);
    slider->maxValue = 50;
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(handleX(), 1160);
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    ExpectValues(changes, {80, 50, 20});
}

TEST_F(SliderTest, OnValueChangedIsRaisedOncePerChangeOnly) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<float> raised; // all raised so far
    };
    const Step steps[] = {
        {"a set", [&] { slider->setValue(30); }, {30}},
        {"the same again", [&] { slider->setValue(30); }, {30}},
        {"without notify", [&] { slider->SetValueWithoutNotify(40); }, {30}},
        {"the value it already has", [&] { slider->setValue(40); }, {30}},
        {"past the top", [&] { slider->setValue(500); }, {30, 100}},
        {"further past: still the top", [&] { slider->setValue(600); }, {30, 100}},
        {"a fraction", [&] { slider->setNormalizedValue(0.2f); }, {30, 100, 20}},
        {"a click",
         [&] {
             app->Click({960, 540});
         },
         {30, 100, 20, 50}},
        {"a click at the same place",
         [&] {
             app->Click({960, 540});
         },
         {30, 100, 20, 50}},
    };
    for (const Step& s : steps) {
        s.act();
        Frames(2);
        ExpectValues(changes, s.raised, s.what);
    }
    EXPECT_FLOAT_EQ(slider->value(), 50);

    // The handler sees the new value already in place.
    float seen = -1;
    auto peek = slider->onValueChanged.Subscribe([&](float) { seen = slider->value(); });
    slider->setValue(10);
    EXPECT_FLOAT_EQ(seen, 10);
}

TEST_F(SliderTest, TheVisualsFollowATrackThatChangesSize) {
    slider->setValue(25);
    slider->rectTransform().setSizeDelta({800, 40}); // now x 560..1360
    Frames(1);
    EXPECT_FLOAT_EQ(handleX(), 760);
    EXPECT_EQ(fillSpan(), (std::pair<float, float>{560, 760}));
    ExpectValues(changes, {25});
}

// The handle as drawn: on a 960 by 540 surface a canvas unit is half a pixel and pixel rows
// count down from the top, so the track covers pixels x 380..580, y 260..280.
class SliderPixelsTest : public SliderTest {
protected:
    SliderPixelsTest() {
        app.reset();
        AppOptions options;
        options.display = AppOptions::Display::Software;
        options.width = 960;
        options.height = 540;
        options.dataDir = data.path();
        app = std::make_unique<App>(options);
        build();
    }
};

TEST_F(SliderPixelsTest, TheHandleIsDrawnAtTheValue) {
    ASSERT_TRUE(app->ok());
    const uint32_t track = Color::Rgba8(60, 60, 60).packed(), fill = Color::Rgba8(230, 180, 40).packed(),
                   handle = Color::White().packed(), black = Color::Black().packed();
    struct Case {
        float value;
        // Pixel columns on row 270: the handle's centre, just left and right of the handle,
        // and the track's ends.
        std::vector<std::pair<int, uint32_t>> row;
    };
    const Case cases[] = {
        // Handle at canvas x 1060 (pixels 525..535), fill up to pixel 530.
        {75,
         {{381, fill},
          {523, fill},
          {526, handle},
          {530, handle},
          {534, handle},
          {537, track},
          {578, track},
          {582, black},
          {378, black}}},
        // Set from code: the handle moves to x 860 (pixels 425..435).
        {25, {{381, fill}, {423, fill}, {430, handle}, {437, track}, {530, track}}},
    };
    for (const Case& k : cases) {
        slider->setValue(k.value);
        Frames(1);
        auto shot = app->Screenshot();
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width, 960);
        for (auto [x, colour] : k.row)
            EXPECT_EQ(shot->at(x, 270), colour) << "value " << k.value << ", pixel " << x;
        EXPECT_EQ(shot->at(530, 258), black) << "above the track";
    }

    // Settled, it changes nothing from frame to frame, so the window may sleep.
    Frames(1);
    uint64_t drawn = app->framesDrawn();
    Frames(3);
    EXPECT_EQ(app->framesDrawn(), drawn);
    EXPECT_FALSE(app->nextFrameState().busy);
}

} // namespace
