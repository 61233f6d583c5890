// The human's turn from the keyboard: the focus ring's walk over the hand and the controls, the
// keys pressing them through their clicks, and the keys ignored when the human may not play.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/art/CardArt.h"
#include "game/players/human/KeyboardPlay.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/GameSettings.h"
#include "game/table/Waste.h"
#include "tests/game/human/HandFixture.h"

using engine::KeyCode;
using State = Enums::GameState;

namespace {

class KeyboardTest : public testing_support::HandTest {
protected:
    KeyboardPlay& keys() { return *user().GetComponent<KeyboardPlay>(); }
    BoardManager& board() { return *BoardManager::instance; }
    void StartTurn() {
        BoardManager::currentTurn = user().playerID;
        user().StartCoroutine(user().TurnHandler());
        Frames(1);
    }
    void Stack(const std::string& stock, const std::string& pile) {
        Dealer::instance->deck.cardValuesList = testing_support::Cards(stock);
        for (auto& c : testing_support::Cards(pile))
            Waste::instance->addCard(c);
    }
    // Pressed and released through the frame loop's input, as the window delivers them.
    void Key(KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            app->Inject({engine::InputEvent::Type::KeyDown, {}, key});
            Frames(1);
            app->Inject({engine::InputEvent::Type::KeyUp, {}, key});
            Frames(1);
        }
    }
    static std::string NameOf(engine::GameObject* go) {
        if (!go) return "none";
        if (auto* card = go->GetComponent<Card>()) return card->CV.ToString();
        return go->name();
    }
    std::string Focus() { return keys().ringShown() ? NameOf(keys().focused()) : "hidden"; }
    std::string Targets() {
        std::string s;
        for (engine::GameObject* go : keys().Targets())
            s += (s.empty() ? "" : " ") + NameOf(go);
        return s;
    }
};

TEST_F(KeyboardTest, TargetsAreTheHandInOrderThenTheControlsOnOffer) {
    Deal("9D 3C 7S 4C");
    Stack("5C", "KD");
    EXPECT_EQ(Targets(), "") << "before the human's turn";
    struct Case {
        const char* situation;
        bool opening;
        const char* targets;
    };
    for (Case c : {Case{"a turn", false, "3C 4C 9D 7S DrawStock DrawFaceUp Arrange"},
                   {"the opening: the upcard or a pass", true, "3C 4C 9D 7S DrawFaceUp Pass Arrange"}}) {
        board().firstTurn = c.opening;
        StartTurn();
        EXPECT_EQ(Targets(), c.targets) << c.situation;
    }
}

TEST_F(KeyboardTest, ArrowsWalkTheHandAndJumpBetweenItAndTheControls) {
    Deal("3C 4C 9D");
    Stack("5C", "KD");
    StartTurn();
    ASSERT_EQ(Targets(), "3C 4C 9D DrawStock DrawFaceUp Arrange");
    EXPECT_EQ(Focus(), "hidden");
    struct Step {
        KeyCode key;
        const char* focus;
    };
    for (Step s : {Step{KeyCode::Right, "3C"}, // the first key only shows the ring
                   {KeyCode::Right, "4C"},
                   {KeyCode::Up, "DrawStock"},
                   {KeyCode::Up, "DrawStock"}, // already among the controls
                   {KeyCode::Right, "DrawFaceUp"},
                   {KeyCode::Down, "4C"}, // back to the card last focused
                   {KeyCode::Down, "4C"},
                   {KeyCode::Left, "3C"},
                   {KeyCode::Left, "Arrange"}, // round the end
                   {KeyCode::Right, "3C"}}) {
        Key(s.key);
        EXPECT_EQ(Focus(), s.focus);
    }
}

// A held arrow walks on at the system's key repeat; a held Space presses once.
TEST_F(KeyboardTest, AHeldArrowWalksOnAndAHeldSpacePressesOnce) {
    Deal("3C 4C 9D");
    Stack("5C", "KD");
    StartTurn();
    Key(KeyCode::Right); // shows the ring on 3C
    auto repeat = [&](KeyCode key) {
        engine::InputEvent e{engine::InputEvent::Type::KeyDown, {}, key};
        e.repeat = true;
        app->Inject(e);
        Frames(1);
    };
    app->Inject({engine::InputEvent::Type::KeyDown, {}, KeyCode::Right});
    Frames(1);
    EXPECT_EQ(Focus(), "4C");
    repeat(KeyCode::Right);
    EXPECT_EQ(Focus(), "9D");
    repeat(KeyCode::Right);
    EXPECT_EQ(Focus(), "DrawStock");
    app->Inject({engine::InputEvent::Type::KeyUp, {}, KeyCode::Right});
    Frames(1);
    EXPECT_EQ(Focus(), "DrawStock");

    Key(KeyCode::Left, 3); // back to 3C
    ASSERT_EQ(Focus(), "3C");
    app->Inject({engine::InputEvent::Type::KeyDown, {}, KeyCode::Space});
    Frames(1);
    repeat(KeyCode::Space);
    repeat(KeyCode::Space);
    EXPECT_EQ(user().selectedCards.size(), 1u) << "selected once, not toggled by the repeats";
}

TEST_F(KeyboardTest, TheRingGoesRoundTheFocusedPictureAndRisesWithIt) {
    Deal("3C 4C 9D");
    StartTurn();
    Key(KeyCode::Right);
    ASSERT_EQ(Focus(), "3C");
    auto centre = [](const engine::RectTransform& r) {
        engine::Vec3 c[4];
        r.GetWorldCorners(c);
        return engine::Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    engine::Image& ring = *keys().ring;
    engine::Vec2 down = centre(CardOf("3C").cardImage->rectTransform());
    EXPECT_NEAR(centre(ring.rectTransform()).x, down.x, 0.01);
    EXPECT_NEAR(centre(ring.rectTransform()).y, down.y, 0.01);
    // 10 units clear of the card on every side.
    EXPECT_EQ(ring.rectTransform().sizeDelta().x, CardArt::kCardWidth + 20);
    EXPECT_EQ(ring.rectTransform().sizeDelta().y, CardArt::kCardHeight + 20);
    Key(KeyCode::Space);
    EXPECT_EQ(testing_support::Names(user().selectedCards), "3C");
    EXPECT_NEAR(centre(ring.rectTransform()).y, down.y + 40, 0.01) << "a selected card stands 40 higher";
}

// Draw from the stock, group the drawn 5C with 3C 4C, throw 9D: the whole turn from the keys.
TEST_F(KeyboardTest, AWholeTurnFromTheKeysAlone) {
    Deal("3C 4C 9D 7H 7S");
    Stack("5C", "KD");
    StartTurn();
    ASSERT_EQ(Layout(), "[3C 4C] [9D] [7H] [7S]");
    Key(KeyCode::Right); // the ring shows on 3C
    Key(KeyCode::Up);    // the stock
    Key(KeyCode::Space);
    Frames(30);
    EXPECT_EQ(Layout(), "[3C 4C] [9D] [7H] [7S] [5C]");
    EXPECT_EQ(testing_support::Names(user().selectedCards), "5C");
    EXPECT_EQ(user().points, 3 + 4 + 9 + 7 + 7 + 5);
    EXPECT_EQ(Focus(), "Discard") << "the stock's control went with the draw";

    Key(KeyCode::Down); // 3C, the card last focused
    Key(KeyCode::Space);
    Key(KeyCode::Right);
    Key(KeyCode::Space);
    EXPECT_EQ(testing_support::Names(user().selectedCards), "5C 3C 4C");
    Key(KeyCode::G);
    EXPECT_EQ(Layout(), "[9D] [7H] [7S] [3C 4C 5C]");
    EXPECT_EQ(user().points, 9 + 7 + 7);
    EXPECT_EQ(Focus(), "4C") << "the ring stays on its card in the new group";

    Key(KeyCode::Left, 4);
    EXPECT_EQ(Focus(), "9D");
    Key(KeyCode::Space);
    Key(KeyCode::D);
    Frames(30);
    EXPECT_EQ(Waste::instance->getCardValue().ToString(), "9D");
    EXPECT_EQ(Layout(), "[7H] [7S] [3C 4C 5C]");
    EXPECT_EQ(user().points, 14);
    EXPECT_TRUE(user().isPlayed);
    EXPECT_EQ(Focus(), "hidden") << "the bot's turn";
}

TEST_F(KeyboardTest, LettersPressOnlyControlsOnOffer) {
    Deal("3C 4C 9D 7H 7S");
    HoldDrawnCard();
    Frames(1);
    struct Case {
        KeyCode key;
        const char* selected; // selected before the key
        const char* layout;   // after it
    };
    for (Case c : {Case{KeyCode::G, "3C", "[3C 4C] [9D] [7H] [7S]"}, // one card: no Group control
                   {KeyCode::D, "3C 4C", "[3C 4C] [9D] [7H] [7S]"},  // two: no Discard control
                   {KeyCode::K, "7H", "[3C 4C] [9D] [7H] [7S]"},     // deadwood 30: no declaration
                   {KeyCode::G, "7H 7S", "[3C 4C] [9D] [7H 7S]"}}) {
        user().removeAllSelectedCards();
        for (auto& v : testing_support::Cards(c.selected))
            CardOf(v.ToString()).selectCard();
        Key(c.key);
        EXPECT_EQ(Layout(), c.layout) << c.selected;
        EXPECT_EQ(board().gameState, State::None) << c.selected;
    }
}

TEST_F(KeyboardTest, KDeclaresWhatIsOnOffer) {
    struct Case {
        const char* hand;
        const char* loose; // left out of the three melds below
        State declared;
        const char* thrown;
    };
    // Melds 3C 4C 5C, 6D 7D 8D, 9H 9S 9C, and the loose cards in groups of their suits.
    for (Case c : {Case{"3C 4C 5C 6D 7D 8D 9H 9S 9C 2H 4S", "2H 4S", State::Knock, "4S"},
                   {"3C 4C 5C 6C 6D 7D 8D 9H 9S 9C KH", "KH", State::Gin, "KH"}}) {
        SCOPED_TRACE(c.hand);
        NewHand();
        board().gameState = State::None;
        Deal(c.hand);
        HoldDrawnCard();
        Group(c.declared == State::Gin ? "3C 4C 5C 6C" : "3C 4C 5C");
        Group("6D 7D 8D");
        Group("9H 9S 9C");
        Key(KeyCode::K);
        Frames(30);
        EXPECT_EQ(board().gameState, c.declared);
        EXPECT_EQ(board().knockPlayerId, user().playerID);
        EXPECT_EQ(Waste::instance->getCardValue().ToString(), c.thrown);
    }
}

TEST_F(KeyboardTest, KeysAreIgnoredWhenTheHumanMayNotPlay) {
    struct Case {
        const char* situation;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the bot's turn", [] { BoardManager::currentTurn = 1; }},
        {"the turn played", [this] { user().isPlayed = true; }},
        {"the quit dialog, opened with Escape", [this] { Key(KeyCode::Escape); }},
        {"the settings panel open, its shade over the table",
         [this] {
             app->Click(engine::GameObject::Find("SettingsButton")->transform().position().xy());
             Frames(30);
         }},
        {"game time stopped", [] { engine::Time::setTimeScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        NewHand();
        Deal("3C 4C 9D");
        Stack("5C", "KD");
        StartTurn();
        Key(KeyCode::Right); // the ring shows (kept on from the case before)
        ASSERT_NE(Focus(), "hidden");
        c.make();
        Frames(1);
        EXPECT_EQ(Targets(), "");
        EXPECT_EQ(Focus(), "hidden");
        for (KeyCode key : {KeyCode::Space, KeyCode::Up, KeyCode::Space, KeyCode::G, KeyCode::D, KeyCode::K})
            Key(key);
        Frames(30);
        EXPECT_EQ(user().selectedCards.size(), 0u);
        EXPECT_EQ(Layout(), "[3C 4C] [9D]");
        EXPECT_EQ(Dealer::instance->deck.cardValuesList.size(), 1u) << "5C is still on the stock";
        // Back to a state the next case starts from, the turn handler ended.
        engine::Time::setTimeScale(1);
        if (auto* quit = engine::GameObject::Find("QuitDialog")) quit->SetActive(false);
        if (auto* shade = engine::GameObject::Find("SettingsOverlay")) { // a tap on it closes the panel
            app->Click(shade->transform().position().xy());
            Frames(30);
        }
        user().isPlayed = true;
        Frames(1);
    }
}

TEST_F(KeyboardTest, AClickHidesTheRingAndMovesItsPlace) {
    Deal("3C 4C 9D");
    StartTurn();
    Key(KeyCode::Right);
    ASSERT_EQ(Focus(), "3C");
    engine::Vec3 c[4];
    CardOf("9D").rectTransform().GetWorldCorners(c);
    app->Click({c[1].x + 22, c[1].y - 40}); // 9D's index corner
    Frames(2);
    EXPECT_EQ(testing_support::Names(user().selectedCards), "9D") << "the click played as ever";
    EXPECT_EQ(Focus(), "hidden");
    Key(KeyCode::Right);
    EXPECT_EQ(Focus(), "9D") << "back where the pointer played, not moved on";
    Key(KeyCode::Left);
    EXPECT_EQ(Focus(), "4C");
}

} // namespace
