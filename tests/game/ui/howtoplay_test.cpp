// The how-to-play panel: the page shown for the stored language, the rules' scroll view and its
// clipping, the close button and the shade over the menu.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/ui/HowToPlay.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// A rectangle's edges in canvas units with y growing upwards, the same units in which the tests
// place clicks and wheel turns.
struct Bounds {
    float left, bottom, right, top;
};
// Two opposite corners are enough, because the rectangles measured here are not rotated.
Bounds BoundsOf(const RectTransform& rt) {
    Vec3 c[4];
    rt.GetWorldCorners(c); // bottom left, top left, top right, bottom right
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Builds the real how-to-play panel over a full-size menu button and drives it with injected
// clicks and wheel turns. BuildMenu comes first in a test and leaves the panel closed; Open shows
// it and runs the frame that lays it out, so sizes and scroll positions mean something only after
// that. menuPresses tells whether a tap got through to the menu.
class HowToPlayTest : public testing_support::GameTest {
protected:
    // The menu's canvas with a button over all of it behind the panel, which counts its presses.
    void BuildMenu() {
        LoadScene([this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            GameObject& behind = GameObject::Create("Behind", &canvas);
            behind.rectTransform().setSizeDelta({kCanvasWidth, kCanvasHeight});
            behind.AddComponent<Image>().color = Color::Black();
            menuButton = &behind.AddComponent<Button>();
            panel = &scenes::BuildHowToPlay(canvas);
        });
        pressed = menuButton->onClick.Subscribe([this] { ++menuPresses; });
        howTo = panel->GetComponent<HowToPlay>();
        // The true includes inactive objects; the panel is still closed at this point and its
        // scroll view would not be found without it.
        scroll = panel->GetComponentInChildren<ScrollRect>(true);
    }
    void Open() {
        panel->SetActive(true);
        Frames(1); // the layout step sizes the page shown
    }
    // The index of the one active page; -1 for none or several.
    int ShownPage() const {
        int shown = -1;
        for (size_t i = 0; i < howTo->texts.size(); ++i)
            if (howTo->texts[i]->activeSelf()) {
                // A second active page gives -1 at once, so a test that expects one page also
                // fails when two show together.
                if (shown >= 0) return -1;
                shown = int(i);
            }
        return shown;
    }
    // Turns the wheel at a point of the canvas and runs one frame so that the event is handled.
    // Negative notches move on to later rules, positive ones back to the top.
    void Wheel(Vec2 at, float notches) {
        InputEvent e{InputEvent::Type::Scroll, at};
        e.delta = {0, notches};
        app->Inject(e);
        Frames(1);
    }
    // 0 with the rules at their top, growing as the content moves up to reveal what is further
    // down.
    float contentY() const { return scroll->content->anchoredPosition().y; }

    GameObject* panel = nullptr;
    HowToPlay* howTo = nullptr;
    ScrollRect* scroll = nullptr;
    Button* menuButton = nullptr;
    Subscription pressed;
    int menuPresses = 0;
};

TEST_F(HowToPlayTest, TheStoredLanguageChoosesThePageEachTimeThePanelOpens) {
    BuildMenu();
    ASSERT_NE(howTo, nullptr);
    ASSERT_EQ(howTo->texts.size(), 3u);
    EXPECT_FALSE(panel->activeSelf()) << "built closed";

    Open();
    EXPECT_EQ(ShownPage(), 0) << "no language stored yet";

    struct Case {
        const char* stored;
        int page;
    };
    // The stored text has to match exactly: lower case, a trailing space, an unknown language and
    // an empty text all give the first page.
    const Case cases[] = {
        {"English", 0}, {"Hindi", 1}, {"Gujarati", 2}, {"", 0}, {"Klingon", 0}, {"hindi", 0}, {"Hindi ", 0},
    };
    for (const Case& k : cases) {
        // Closed before each change, because the page is chosen when the panel becomes active and
        // not when the language is stored.
        panel->SetActive(false);
        UserPrefs::Language(k.stored);
        Open();
        EXPECT_EQ(ShownPage(), k.page) << "'" << k.stored << "'";
    }

    // A change while the panel is open shows at its next opening, not before.
    panel->SetActive(false);
    UserPrefs::Language("Gujarati");
    Open();
    EXPECT_EQ(ShownPage(), 2);
    UserPrefs::Language("Hindi");
    Frames(1);
    EXPECT_EQ(ShownPage(), 2);
    panel->SetActive(false);
    Open();
    EXPECT_EQ(ShownPage(), 1);
    panel->SetActive(false);
    PlayerPrefs::DeleteKey(Constants::language);
    Open();
    EXPECT_EQ(ShownPage(), 0) << "the language forgotten";
}

TEST_F(HowToPlayTest, ALanguageWithoutItsPageReadsTheFirst) {
    struct Case {
        int pages;
        const char* stored;
        int shown;
    };
    const Case cases[] = {{1, "Hindi", 0}, {1, "Gujarati", 0}, {2, "Gujarati", 0}, {2, "Hindi", 1}};
    for (const Case& k : cases) {
        std::vector<GameObject*> pages;
        GameObject* holder = nullptr;
        LoadScene([&] {
            GameObject& root = GameObject::Create("HowToPlay");
            // Made inactive before the component is added, so that HowToPlay does not choose a
            // page until the list is filled and the language stored.
            root.SetActive(false);
            auto& h = root.AddComponent<HowToPlay>();
            for (int i = 0; i < k.pages; ++i)
                h.texts.push_back(&GameObject::Create("Page", &root.transform()));
            pages = h.texts;
            holder = &root;
        });
        UserPrefs::Language(k.stored);
        // The choice is made during this call, so no frame is needed before the pages are checked.
        // With two pages, Gujarati would be index 2, which is past the list, and falls back to
        // page 0 rather than to the last page.
        holder->SetActive(true);
        for (int i = 0; i < k.pages; ++i)
            EXPECT_EQ(pages[size_t(i)]->activeSelf(), i == k.shown)
                << k.pages << " pages, " << k.stored << ", page " << i;
    }
}

TEST_F(HowToPlayTest, TheRulesAreTallerThanTheViewAndTheWheelScrollsThemToTheEnds) {
    BuildMenu();
    Open();
    ASSERT_NE(scroll, nullptr);
    RectTransform& content = *scroll->content;
    RectTransform& view = *scroll->viewport;
    RectTransform& page = howTo->texts[0]->rectTransform();
    float viewHeight = view.size().y;
    EXPECT_GT(content.size().y, viewHeight * 1.5f) << "a few screens of rules";
    EXPECT_NEAR(content.size().y, page.size().y, 0.5f) << "the content is as tall as the page shown";
    EXPECT_NEAR(contentY(), 0, 1e-3) << "opened at the top";

    // Every section's box holds its wrapped text, and each starts below the one before.
    auto sections = howTo->texts[0]->GetComponentsInChildren<Text>();
    ASSERT_GE(sections.size(), 5u);
    // Holds the lowest edge reached so far: the top of the page at first, then the bottom of each
    // section in turn. The half unit in the checks allows for rounding in the layout.
    float above = BoundsOf(page).top;
    for (Text* t : sections) {
        Bounds b = BoundsOf(t->rectTransform());
        EXPECT_GE(b.top - b.bottom + 0.5f, t->preferredSize().y) << t->text.substr(0, 40);
        EXPECT_LE(b.top, above + 0.5f) << t->text.substr(0, 40);
        EXPECT_GE(t->fontSize, 34) << "readable";
        above = b.bottom;
    }
    EXPECT_GE(above, BoundsOf(page).bottom - 0.5f) << "the last section inside the page";

    Bounds v = BoundsOf(view);
    Vec2 middle{(v.left + v.right) / 2, (v.bottom + v.top) / 2};
    Wheel(middle, -1);
    float oneNotch = contentY();
    EXPECT_GT(oneNotch, 0) << "a notch towards the user moves the rules up";
    Wheel(middle, -2);
    // One notch and then two make three, each of the same length.
    EXPECT_NEAR(contentY(), 3 * oneNotch, 1e-3);
    // Far more than the rules' length, so the scroll has to stop at its limit, which is the
    // content's height less the view's.
    Wheel(middle, -200);
    EXPECT_NEAR(contentY(), content.size().y - viewHeight, 1e-3) << "the last line at the view's bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    Wheel(middle, 200);
    EXPECT_NEAR(contentY(), 0, 1e-3) << "back at the top";

    // The rules are at the top again, where a notch this way would move them, so a position of 0
    // shows that the wheel was ignored here.
    Wheel({60, 540}, -1); // on the shade beside the panel
    EXPECT_NEAR(contentY(), 0, 1e-3);
}

// Drawn on a software surface, the rules show inside the view and nowhere below it, although
// the page runs on far below; with the view's mask switched off they spill out.
TEST_F(HowToPlayTest, TheViewClipsTheRules) {
    BuildMenu();
    Open();
    Bounds v = BoundsOf(*scroll->viewport);
    auto mask = scroll->viewport->gameObject().GetComponent<RectMask2D>();
    ASSERT_NE(mask, nullptr);
    // Without this the check below the view could pass merely because the page has no text that
    // far down.
    ASSERT_LT(BoundsOf(*scroll->content).bottom, 0) << "the page runs off the canvas";

    auto renderer = SdlRenderer::OpenSoftware(640, 360);
    ASSERT_TRUE(renderer);
    // One factor serves both directions, so the canvas must have the surface's 16:9 shape.
    constexpr float kUnitsPerPixel = kCanvasHeight / 360;
    // Text is cream; nothing else on the panel is that light in every channel.
    auto lightPixels = [&](float bottom, float top) {
        DrawList list(*renderer);
        list.BeginFrame(Color::Black());
        DrawCanvases(list);
        list.Replay(true);
        auto frame = renderer->ReadFrame();
        EXPECT_TRUE(frame);
        // -1 satisfies none of the three checks below, so a frame that could not be read never
        // passes for an empty strip.
        if (!frame) return -1;
        int light = 0;
        for (int py = int((kCanvasHeight - top) / kUnitsPerPixel);
             py < int((kCanvasHeight - bottom) / kUnitsPerPixel); ++py)
            for (int px = int(v.left / kUnitsPerPixel); px < int(v.right / kUnitsPerPixel); ++px) {
                uint32_t p = frame->at(px, py);
                // The three low bytes must each exceed 150, so the order of the colour channels
                // does not matter.
                light += (p & 0xff) > 150 && ((p >> 8) & 0xff) > 150 && ((p >> 16) & 0xff) > 150;
            }
        return light;
    };
    // Whole pixel rows clear of the view's edges.
    float belowTop = v.bottom - kUnitsPerPixel, viewTop = v.top - kUnitsPerPixel;
    EXPECT_GT(lightPixels(v.bottom + kUnitsPerPixel, viewTop), 1000) << "the rules show in the view";
    EXPECT_EQ(lightPixels(0, belowTop), 0) << "nothing of them below it";
    // The counter-check: the same strip fills with text once the mask is off, so the 0 before it
    // was the mask's work.
    mask->setEnabled(false);
    EXPECT_GT(lightPixels(0, belowTop), 0) << "unmasked, they spill below the view";
}

TEST_F(HowToPlayTest, TheShadeKeepsTapsFromTheMenuAndCloseShutsThePanel) {
    BuildMenu();
    Open();
    // The menu button covers the whole canvas, so this point lies over it too and only the shade
    // in between can stop the tap.
    app->Click({60, 540}); // beside the panel
    Frames(1);
    EXPECT_EQ(menuPresses, 0) << "the shade takes it";
    EXPECT_TRUE(panel->activeSelf()) << "and the panel stays open";

    GameObject* close = GameObject::Find("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_GE(close->rectTransform().size().y, 104);
    Bounds c = BoundsOf(close->rectTransform());
    Bounds p = BoundsOf(*scroll->viewport);
    EXPECT_GT(c.bottom, p.top) << "above the rules, clear of them";
    EXPECT_GT(c.left, (p.left + p.right) / 2) << "at the right";
    // The click goes to the middle of the button as laid out, so the test keeps working if the
    // button moves within the limits checked above.
    app->Click({(c.left + c.right) / 2, (c.bottom + c.top) / 2});
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(menuPresses, 0);

    // The same point as the first tap, which now counts: that shows the button was listening all
    // along and the earlier 0 came from the shade.
    app->Click({60, 540});
    Frames(1);
    EXPECT_EQ(menuPresses, 1) << "closed, the menu takes taps again";
}

} // namespace
