// The deal's proof on the table: the seed's fingerprint from before the first card moves, the
// seed itself once the score board is up, and the verify view with both in full.
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/FairDeal.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// At the right, under the opponent's fanned hand and above the declaration controls: the left
// side holds the table's labels, the hints' note and the human's panel.
constexpr Vec3 kFingerprintAt{735, 210, 0};
constexpr Vec2 kFingerprint{420, 52};
// On the score board, bottom right: clear of the next-round control and the winner display.
constexpr Vec3 kSeedAt{615, -490, 0};
constexpr Vec2 kSeed{600, 50};

// Keeps the verify view and the board's seed line to the round's seed; the seed is only shown
// once the score board is up, so no one reads the deal from it while the round is played.
class FairDealView : public Behaviour {
public:
    Text *fullFingerprint = nullptr, *seedNote = nullptr, *seedText = nullptr, *checkIt = nullptr,
         *boardSeed = nullptr;

protected:
    void Update() override {
        ScoreBoard* board = ScoreBoard::instance.get();
        bool revealed = board && board->scoreBoard && board->scoreBoard->activeSelf();
        if (BoardManager::dealSeed == seed_ && revealed == revealed_ && shown_) return;
        seed_ = BoardManager::dealSeed;
        revealed_ = revealed;
        shown_ = true;
        std::optional<fair_deal::Seed> seed = fair_deal::ParseSeed(seed_);
        fullFingerprint->text = seed ? fair_deal::Fingerprint(*seed) : "";
        seedNote->text = Localize(revealed ? "fair_seed_note"_key : "fair_seed_later"_key);
        seedText->text = revealed ? seed_ : "";
        checkIt->text = revealed ? Localize("fair_check_it"_key, {seed_}) : "";
        boardSeed->text = Localize("table_deal_seed"_key, {seed_});
    }

private:
    std::string seed_;
    bool revealed_ = false, shown_ = false;
};

} // namespace

void BuildFairDeal(Transform& canvas, Dealer& dealer) {
    Modal view = MakeModal(canvas, "FairDealPanel", "fair_title"_key, {1500, 700});
    Transform& p = view.panel;
    Label(p, "FingerprintNote", "fair_fingerprint_note"_key, 36, {1360, 56}, {0, 170, 0},
          TextAnchor::MiddleCenter, kCream);
    auto line = [&](const char* name, int size, float y, Color colour) -> Text& {
        return ShrinkToFit(
            Localized(Label(p, name, "", size, {1400, 60}, {0, y, 0}, TextAnchor::MiddleCenter, colour)),
            size / 2);
    };
    Image& pill = MakePanel(canvas, "DealFingerprint", kFingerprint, kFingerprintAt, kShade, 26);
    auto& shown = pill.gameObject().AddComponent<FairDealView>(); // on the table for the whole round
    shown.fullFingerprint = &line("Fingerprint", 36, 100, kGold);
    shown.seedNote = &line("SeedNote", 36, 0, kCream);
    shown.seedText = &line("Seed", 40, -70, kGold);
    shown.checkIt = &line("CheckIt", 34, -170, kCream);

    Text& fingerprint = Localized(Label(pill.transform(), "Text", "", 28, kFingerprint - Vec2{24, 0}, {},
                                        TextAnchor::MiddleCenter, kCream));
    ShrinkToFit(fingerprint, 18);
    dealer.fingerprintText = &fingerprint;
    GameObject* root = &view.root;
    OnClick(pill.gameObject().AddComponent<Button>(), [root] { root->SetActive(true); });

    // The seed on the score board, which opens the same view.
    Transform* board = canvas.Find("ScoreBoardPanel");
    // Under the score board, which covers the table.
    if (board) pill.transform().SetSiblingIndex(board->GetSiblingIndex());
    if (board) {
        Image& seedPill = MakePanel(*board, "DealSeed", kSeed, kSeedAt, kShade, 24);
        Text& seedLine =
            ShrinkToFit(Localized(Label(seedPill.transform(), "Text", "", 26, kSeed - Vec2{24, 0}, {},
                                        TextAnchor::MiddleCenter, kCream)),
                        16);
        shown.boardSeed = &seedLine;
        OnClick(seedPill.gameObject().AddComponent<Button>(), [root] { root->SetActive(true); });
    }
}

} // namespace scenes
