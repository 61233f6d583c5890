// The bot's seat as the human sees it on the fixed 60 fps clock: its hand as a row of backs that
// follows every draw and throw, none of its faces drawn, its deadwood out of sight, and the note
// that explains its declaration until the human presses Done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Ads.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/cards/CardModel.h"
#include "game/players/bot/BotDeclarationNote.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using State = Enums::GameState;
using testing_support::Hand;

const char* const kBotHand = "3H 4H 5H 9H 7C 7D KS 2S JD QD"; // wants 6H, 2H, 10D, KD, 7H, 7S
const char* const kUserHand = "AC 2C 3C 4S 5S 6S 8D 9D 10C JC";

// A box in canvas units, origin bottom left.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holds(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

Box BoxOf(const engine::Vec2* corners, int n) {
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, corners[i].x), b.x1 = std::max(b.x1, corners[i].x);
        b.y0 = std::min(b.y0, corners[i].y), b.y1 = std::max(b.y1, corners[i].y);
    }
    return b;
}

Box BoxOf(const engine::GameObject& go) {
    engine::Vec3 c[4];
    go.rectTransform().GetWorldCorners(c);
    engine::Vec2 flat[4] = {c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()};
    return BoxOf(flat, 4);
}

// The pictures the canvases would draw now, as a renderer is handed them.
class DrawnPictures final : public engine::Renderer {
public:
    struct Picture {
        const engine::Texture* texture;
        Box box;
    };
    std::vector<Picture> pictures;

    void BeginFrame(engine::Color) override { pictures.clear(); }
    void Draw(engine::Texture& texture, engine::Rect, const engine::Quad& quad, engine::Color tint) override {
        if (tint.a > 0) pictures.push_back({&texture, BoxOf(quad.corners, 4)});
    }
    void Fill(const engine::Quad&, engine::Color) override {}
    void PushClip(engine::Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    float pixelsPerUnit() const override { return 1; }
    engine::Vec2 CanvasFromPixels(engine::Vec2 p) const override { return p; }
    bool drawsPixels() const override { return false; }
};

class BotSeatTest : public testing_support::BotTableTest {
protected:
    std::vector<DrawnPictures::Picture> Drawn() {
        DrawnPictures r;
        engine::DrawCanvases(r);
        return r.pictures;
    }
    const engine::Texture* BackPicture() { return CardModel::instance->getCardBack()->texture.get(); }
    const engine::Texture* FacePicture(const CardValue& c) {
        return CardModel::instance->getCardFace(c.Suit, c.Rank)->texture.get();
    }
    engine::GameObject& SeatPart(const std::string& name) {
        for (int i = 0; i < bot().transform().childCount(); ++i)
            if (engine::GameObject& go = bot().transform().GetChild(i)->gameObject(); go.name() == name)
                return go;
        ADD_FAILURE() << "no " << name << " at the bot's seat";
        return bot().gameObject();
    }
    // The backs drawn at the bot's seat: card backs over the row, give or take their tilt.
    std::vector<Box> BacksAtSeat() {
        Box row = BoxOf(SeatPart("HandBacks"));
        row = {row.x0 - 40, row.y0 - 40, row.x1 + 40, row.y1 + 40};
        std::vector<Box> out;
        for (auto& p : Drawn())
            if (p.texture == BackPicture() &&
                row.holds({(p.box.x0 + p.box.x1) / 2, (p.box.y0 + p.box.y1) / 2}))
                out.push_back(p.box);
        return out;
    }
    int FacesDrawnOf(const std::vector<CardValue>& cards) {
        int n = 0;
        for (auto& p : Drawn())
            for (auto& c : cards)
                n += p.texture == FacePicture(c);
        return n;
    }
    BotDeclarationNote& Note() { return *bot().GetComponent<BotDeclarationNote>(); }
    bool BotTurnOver() { return BoardManager::currentTurn == user().playerID; }
};

TEST_F(BotSeatTest, TheRowOfBacksFollowsTheDealTheDrawAndTheThrow) {
    // The bot passes the 8H, the human passes, the bot draws the JH and throws the KS.
    Deal(1, kBotHand, kUserHand, "8H", "JH");
    EXPECT_EQ(BacksAtSeat().size(), 10u) << "after the deal";
    ASSERT_GE(SecondsUntil([&] { return board().hasBotPassed; }), 0);
    EXPECT_EQ(BacksAtSeat().size(), 10u) << "a pass changes nothing";
    HumanPasses();

    ASSERT_GE(SecondsUntil([&] { return stock().size() == 30; }), 0);
    EXPECT_EQ(BacksAtSeat().size(), 10u) << "the drawn card is still on its way";
    ASSERT_GE(SecondsUntil([&] { return bot().cardsObj.size() == 11; }), 0);
    // It lands at the end of a frame, drawn in flight; the next frame draws its back.
    Frames(1);
    std::vector<Box> eleven = BacksAtSeat();
    EXPECT_EQ(eleven.size(), 11u) << "after the draw lands";

    // The eleven backs, the widest the row gets in play, cover nothing the human reads.
    std::vector<std::string> clear = {"Pot", "Stock", "DiscardPile", "SettingsButton", "Banner"};
    for (auto& name : clear) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go || !go->activeInHierarchy()) continue;
        for (auto& back : eleven)
            EXPECT_FALSE(back.overlaps(BoxOf(*go))) << "a back covers " << name;
    }
    for (auto& back : eleven)
        EXPECT_FALSE(back.overlaps(BoxOf(SeatPart("Info")))) << "a back covers the name panel";

    ASSERT_GE(SecondsUntil([&] { return pile().size() == 2; }), 0);
    EXPECT_EQ(pile().back().ToString(), "KS");
    EXPECT_EQ(BacksAtSeat().size(), 10u) << "after the throw lands";
    ASSERT_GE(SecondsUntil([&] { return BotTurnOver(); }), 0);
    EXPECT_EQ(BacksAtSeat().size(), 10u);
}

TEST_F(BotSeatTest, NoFaceOfTheBotsHandIsDrawnWhileItPlays) {
    Deal(1, kBotHand, kUserHand, "8H", "JH");
    std::vector<CardValue> held = Hand(kBotHand), kept = Hand("3H 4H 5H 9H 7C 7D 2S JD QD JH");
    EXPECT_EQ(FacesDrawnOf(held), 0) << "after the deal";
    // Until the draw, the whole hand; from then on all but the KS, which goes face up to the pile.
    int seen = 0;
    double t = SecondsUntil([&] {
        seen += FacesDrawnOf(stock().size() == 31 ? held : kept);
        if (board().hasBotPassed && MyTurn()) user().OnPass();
        return pile().size() == 2 && BotTurnOver();
    });
    ASSERT_GE(t, 0);
    EXPECT_EQ(seen, 0);
    EXPECT_GE(FacesDrawnOf(Hand("KS")), 1) << "the thrown card shows on the pile";
}

TEST_F(BotSeatTest, TheBotsDeadwoodIsCountedButNotShown) {
    // The bot passes the 8H, the human passes, the bot draws the JH and throws the KS.
    Deal(1, kBotHand, kUserHand, "8H", "JH");
    ASSERT_NE(bot().pointsText, nullptr);
    ASSERT_GE(SecondsUntil([&] {
                  if (board().hasBotPassed && MyTurn()) user().OnPass();
                  EXPECT_FALSE(bot().pointsText->gameObject().activeInHierarchy());
                  return pile().size() == 2 && BotTurnOver();
              }),
              0);
    // Only 3H 4H 5H melds: 9H 7C 7D 2S JD QD JH are 9 + 7 + 7 + 2 + 10 + 10 + 10.
    EXPECT_EQ(bot().pointsText->text, "55") << "still counted for the settlement";
}

TEST_F(BotSeatTest, TheBotsDeclarationIsExplainedUntilTheHumanPressesDone) {
    struct Case {
        const char *hand, *upcard, *stockTop;
        State state;
        const char* note;
    };
    for (Case c : {
             // Passes the 8H, draws the 9S and throws it: 4S 3D left, 7 points.
             Case{"3C 4C 5C 6C 10H JH QH KH 4S 3D", "8H", "9S", State::Knock,
                  "Opponent knocked with 7.\nArrange your melds, then press Done."},
             // Takes the 2C for the clubs and throws the KS.
             {"3C 4C 5C 6H 7H 8H 9D 10D JD KS", "2C", "", State::Gin,
              "Opponent went gin.\nArrange your melds, then press Done to see the score."},
             // Takes the KS for the spades and throws nothing.
             {"3C 4C 5C 6H 7H 8H 9S 10S JS QS", "KS", "", State::BigGin,
              "Opponent went big gin.\nArrange your melds, then press Done to see the score."},
         }) {
        engine::AdsService::Adsenabled = false; // an ad after the round would hold the next deal still
        Deal(1, c.hand, "AH 2H 3H 4D 5D 6D 8C 9C 10C JC", c.upcard, c.stockTop);
        ASSERT_GE(SecondsUntil([&] {
                      if (board().hasBotPassed && MyTurn()) user().OnPass();
                      return bot().knocked;
                  }),
                  0)
            << c.hand;
        EXPECT_EQ(board().gameState, c.state) << c.hand;
        // The note waits for the thrown card: its words name the deadwood that is scored.
        ASSERT_GE(SecondsUntil([&] { return Note().Shown(); }, 0.5), 0) << c.hand;
        EXPECT_EQ(Note().text->text, c.note);
        Frames(600);
        EXPECT_TRUE(Note().Shown()) << c.hand << ": the note stays until Done";
        EXPECT_EQ(Note().text->text, c.note);
        ASSERT_TRUE(Shown(user().doneButton));

        // Clear of the human's cards, its controls and the piles.
        Box note = BoxOf(*Note().panel);
        for (auto& card : user().cardsObj)
            EXPECT_FALSE(note.overlaps(BoxOf(card->gameObject())))
                << c.hand << ": covers " << card->CV.ToString();
        for (engine::GameObject* control :
             {user().doneButton, user().GroupCardButton, user().discardCardButton})
            EXPECT_FALSE(note.overlaps(BoxOf(*control))) << c.hand << ": covers " << control->name();
        for (const char* name : {"Stock", "DiscardPile", "Pot"})
            EXPECT_FALSE(note.overlaps(BoxOf(*engine::GameObject::Find(name))))
                << c.hand << ": covers " << name;

        user().OnDone();
        Frames(1);
        EXPECT_FALSE(Note().Shown()) << c.hand << ": Done answers it";
        Frames(120);
        EXPECT_FALSE(Note().Shown()) << c.hand;
    }
}

TEST_F(BotSeatTest, NoNoteWhenTheHumanDeclares) {
    // The human takes the 2D and knocks with KD 2D; the bot answers Done.
    Deal(2, kBotHand, "AC 2C 3C 4S 5S 6S 6H 7H 8H KD", "2D");
    HumanTakesUpcard();
    ASSERT_TRUE(Shown(user().KnockButton));
    user().OnKnock();
    bool ever = false;
    ASSERT_GE(SecondsUntil([&] {
                  ever = ever || Note().Shown();
                  return bot().knocked;
              }),
              0);
    Frames(120);
    EXPECT_FALSE(ever || Note().Shown());
}

TEST(BotDeclarationNoteWords, EachDeclarationHasItsWordsAndOtherStatesNone) {
    struct Case {
        State state;
        int deadwood;
        const char* words;
    };
    for (Case c :
         {Case{State::Knock, 10, "Opponent knocked with 10.\nArrange your melds, then press Done."},
          {State::Knock, 0, "Opponent knocked with 0.\nArrange your melds, then press Done."},
          {State::Gin, 0, "Opponent went gin.\nArrange your melds, then press Done to see the score."},
          {State::BigGin, 0, "Opponent went big gin.\nArrange your melds, then press Done to see the score."},
          {State::Running, 5, ""},
          {State::None, 0, ""}})
        EXPECT_EQ(BotDeclarationNote::Message(c.state, c.deadwood), c.words) << int(c.state);
}

} // namespace
