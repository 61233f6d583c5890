/*
 * Plays a computer seat: keeps its cards, runs its turn and declares when the count allows.
 * TurnHandler leads: it waits for the card analysis, draws or passes, waits again, then declares
 * or discards. isUpdatedCards is the handshake with the analysis and is cleared before a step
 * whose result is to be waited for, while canDrawCard and canDiscardCard gate the two moves. Card
 * flights run as coroutines during which cards can vanish, so references are tested again after a
 * wait. cardsObj lists the hand, and the groups and selectedCards must be kept in step with it.
 */
#include "game/players/bot/Bot.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/cards/Draggable.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/BotHelper.h"
#include "game/profile/UserDP.h"
#include "game/rules/Rules.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/RandomPlayerManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/SoundManager.h"

using engine::Ref;
using Sound = Enums::Sound;
using State = Enums::GameState;

namespace {
// A flying card's scale eased to `to`; it stops when the card goes.
engine::Routine scaleDuring(Ref<engine::Transform> t, engine::Vec3 to, float seconds) {
    if (!t) co_return;
    engine::Vec3 from = t->localScale();
    // A duration of zero or less skips the loop and leaves the scale unchanged, so the division
    // below never meets zero.
    for (float passed = 0; passed < seconds;) {
        co_await engine::NextFrame();
        if (!t) co_return;
        passed += engine::Time::deltaTime();
        // The clamp makes the last step land exactly on `to`: 0.26 s passed of 0.25 gives 1, not
        // 1.04.
        t->setLocalScale(engine::Vec3::Lerp(from, to, engine::Clamp01(passed / seconds)));
    }
}
} // namespace

// Life cycle -----------------------------------------------------------------------------------

void Bot::Awake() {
    if (pointsText) pointsText->setEnabled(true);
    // Shows a picture number chosen earlier; while it is still 0 the call changes nothing.
    updatePlayer(botDp);
}

void Bot::OnEnable() {
    // The kept handle ties the subscription to the enabled state: OnDisable drops it.
    dealt_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
}
void Bot::OnDisable() {
    dealt_.reset();
}

void Bot::Start() {
    if (turnStatus) turnStatus->SetActive(false);
    totalScore = GetTotalScore();
    if (scoreText) scoreText->text = std::to_string(totalScore);
}

void Bot::updatePlayer(int dp) {
    if (dp == 0) return;
    botDp = dp;
    // dp indexes the names directly. A negative dp fails the first test before the cast could make
    // it a huge index, and an entry of "-" counts as no name.
    const auto& names = RandomPlayerManager::playerNames;
    // Without the names (a broken file) the seat keeps its own.
    if (dp > 0 && size_t(dp) < names.size() && names[size_t(dp)] != "-") {
        playerName = names[size_t(dp)];
        if (playerNameText) playerNameText->text = playerName;
    }
    // The picture is set even when no name was found.
    if (playerImage) playerImage->sprite = UserDP::getSprite(dp);
}

int Bot::GetTotalScore() const {
    return std::accumulate(score.begin(), score.end(), 0);
}

// The hand ---------------------------------------------------------------------------------------

void Bot::addCard(const CardValue& cardValue) {
    // Spawns the card straight into the hand without selecting it, unlike the overload below,
    // which takes over an existing card and raises it.
    Card* card = MoveObject::SpawnCard(cardValue, handCard);
    if (!card) return;
    if (auto* d = card->GetComponent<Draggable>()) d->setEnabled(false);
    cardsObj.emplace_back(card);
}

void Bot::addCard(Card& card) {
    cardsObj.emplace_back(card);
    card.holder = nullptr; // the bot's cards answer to no tap
    card.transform().SetParent(handCard);
    card.isFaceUp = true;
    if (auto* d = card.GetComponent<Draggable>()) d->setEnabled(false);
    card.ViewCard();
    addSelectedCards(card);
}

// Takes the card out of the seat's lists but leaves its object alive; removeCard, spelled with a
// small r, also destroys the object.
void Bot::RemoveCard(Card& card) {
    std::erase(cardsObj, Ref<Card>(&card));
    if (BotCardGroup* g = BotHelper::groupOf(card)) g->removeCard(card);
    std::erase(selectedCards, Ref<Card>(&card));
}

// The selection is not touched here, so discardCard empties it before calling this.
void Bot::removeCard(Card& card) {
    std::erase(cardsObj, Ref<Card>(&card));
    if (BotCardGroup* g = BotHelper::groupOf(card)) {
        g->removeCard(card);
        g->removeMissingCard(card.CV);
        g->removeDiscardCard(card);
    }
    // Comes last because the group calls above still read the card.
    engine::Destroy(card.gameObject());
}

std::vector<Ref<Card>> Bot::GetUnmeldedCard() {
    // Dropping the selection is a side effect that canGin relies on.
    clearSelectedCards();
    std::vector<Ref<Card>> out;
    for (auto& c : cardsObj)
        if (c && !BotHelper::isPartOfMeld(*c)) out.push_back(c);
    return out;
}

// A card inside an unmelded group is counted through the group's points, so the second loop takes
// only cards without a group: a group with 12 points and a loose 5 give 17.
int Bot::CountDeadwood() const {
    int sum = 0;
    for (auto& g : groupedCards)
        if (g && !g->isMeld()) sum += g->points;
    for (auto& c : cardsObj)
        if (c && !BotHelper::groupOf(*c)) sum += c->CV.GetPoints();
    return sum;
}

// A thrown card counts as gone from its first frame of flight, though an analysis during the
// flight files it back into its group until it lands.
int Bot::CardsAtSeat() const {
    if (!handCard) return 0;
    return int(std::count_if(cardsObj.begin(), cardsObj.end(), [this](const Ref<Card>& c) {
        // Cards already marked for destruction are skipped, since they can stay in the list until
        // the object is really gone.
        return c && c != thrown_ && !c->gameObject().destroyRequested() &&
               c->transform().IsChildOf(*handCard);
    }));
}

bool Bot::HandAtRest() const {
    // Both counts skip empty and dying cards, so they differ only when a live card hangs somewhere
    // other than the hand.
    return !thrown_ &&
           CardsAtSeat() == int(std::count_if(cardsObj.begin(), cardsObj.end(), [](const Ref<Card>& c) {
               return c && !c->gameObject().destroyRequested();
           }));
}

void Bot::CalculatePoints() {
    showPoints(CountDeadwood());
}

void Bot::showPoints(int deadwood) {
    // Stored as well as shown: handCount takes its deadwood from here, so CalculatePoints has to
    // run before a declaration is tested.
    points = deadwood;
    if (pointsText) pointsText->text = std::to_string(points);
}

// The hand lays out its groups and loose cards itself, side by side and centred: the analysis
// remakes groups many times a turn, and knows their widths.
void Bot::rebuildHand() {
    if (!handCard) return;
    engine::RectTransform& hand = *handCard;
    constexpr float kSpacing = 5;
    // The first pass measures the row and the second places it. Widths 100, 100 and 60 with two
    // gaps of 5 make 270; in an area 400 wide the row starts 65 from the left edge and the second
    // child at 170.
    float total = 0;
    int shown = 0;
    for (int i = 0; i < hand.childCount(); ++i) {
        engine::GameObject& child = hand.GetChild(i)->gameObject();
        if (child.destroyRequested() || !child.activeSelf()) continue;
        total += child.rectTransform().sizeDelta().x;
        ++shown;
    }
    if (shown > 1) total += kSpacing * float(shown - 1);
    engine::Rect area = hand.rect();
    float x = area.x + (area.width - total) / 2;
    for (int i = 0; i < hand.childCount(); ++i) {
        engine::GameObject& child = hand.GetChild(i)->gameObject();
        // Must be the same filter as in the first pass, or the row would no longer be centred.
        if (child.destroyRequested() || !child.activeSelf()) continue;
        engine::RectTransform& rt = child.rectTransform();
        engine::Vec2 size = rt.sizeDelta(), pivot = rt.pivot();
        float y = area.y + (area.height - size.y) / 2 + pivot.y * size.y;
        // A local position places the pivot, not the corner, so the pivot's share of the size is
        // added: with pivot 0.5 a child 100 wide sits at x + 50.
        rt.setLocalPosition({x + pivot.x * size.x, y, 0});
        x += size.x + kSpacing;
    }
}

void Bot::LateUpdate() {
    // Laying out late in the frame picks up the group changes that the frame's updates made.
    rebuildHand();
}

// Selection and faces ----------------------------------------------------------------------------

void Bot::addSelectedCards(Card& card) {
    // A card is listed once at most, because OnDiscardCard goes by the number of entries.
    if (std::find(selectedCards.begin(), selectedCards.end(), Ref<Card>(&card)) != selectedCards.end())
        return;
    selectedCards.emplace_back(card);
    if (card.cardImage) card.cardImage->transform().setLocalPosition({0, rules::kSelectedCardRaise, 0});
}

void Bot::clearSelectedCards() {
    for (auto& c : selectedCards)
        if (c && c->cardImage) c->cardImage->transform().setLocalPosition({0, 0, 0});
    selectedCards.clear();
    ShowCards();
}

void Bot::ShowCards() {
    for (auto& c : cardsObj) {
        if (!c) continue;
        c->isFaceUp = true;
        c->ViewCard();
        // The bot's cards never react to taps.
        if (auto* b = c->GetComponent<engine::Button>()) b->setEnabled(false);
    }
}

// The turn ------------------------------------------------------------------------------------------

engine::Routine Bot::waitForAnalysis() {
    // Returns at once when the flag is already set; clearing it is left to the caller.
    while (!isUpdatedCards)
        co_await engine::NextFrame();
}

engine::Routine Bot::TurnHandler() {
    engine::Debug::Log("Payer " + std::to_string(playerID) + "'s turn");
    if (turnStatus) turnStatus->SetActive(true);
    canDrawCard = true;
    canDiscardCard = false;
    co_await waitForAnalysis();

    // Cleared before the draw, so the wait after it cannot pass on the analysis that has just been
    // used.
    isUpdatedCards = false;
    co_await DrawACard();

    // A pass leaves out the discard, as no card was taken.
    if (passTurn) {
        passTurn = false;
    } else if (canDiscardCard) {
        co_await waitForAnalysis();
        isUpdatedCards = false;
        // Refreshes the points that canDeclare is about to judge.
        CalculatePoints();
        if (canDeclare()) {
            engine::Debug::Log("Bot " + std::to_string(playerID) + " can Declare Game Now");
            // The card thrown by a declaration is not waited for; its flight finishes in a
            // coroutine of its own.
            OnDeclared();
        } else {
            co_await DiscardACard();
            // A refused discard leaves the flag set and nothing in flight to wait for.
            if (!canDiscardCard) co_await waitForAnalysis();
            isUpdatedCards = false;
        }
    } else {
        engine::Debug::LogWarning("Bot " + std::to_string(playerID) + " found no card to draw");
    }

    // Reached after a pass, a declaration, a discard or a failed draw alike, so the next turn's
    // first wait has an analysis to look to.
    UpdateRequiredCards();
    if (turnStatus) turnStatus->SetActive(false);
    changeTurn();
    CalculatePoints();
}

engine::Routine Bot::DrawACard() {
    co_await engine::Seconds(0.7);
    Waste* waste = Waste::instance.get();
    BoardManager* board = BoardManager::instance.get();
    // The table turns a new upcard soon after refilling the stock; an empty pile means the stock.
    if (waste && !waste->wastePile.empty()) {
        CardValue upcard = waste->getCardValue();
        // 0 means the upcard is of no use; 2 and 3 name the sequence or set it would make.
        int wanted = BotHelper::UpcardTest(upcard, groupedCards, cardsObj);
        std::string named = std::to_string(upcard.Rank) + " of " + std::to_string(upcard.Suit) + "</color>";
        if (wanted == 2) engine::Debug::Log("<color=green>This Card Can Make Seq: " + named);
        if (wanted == 3) engine::Debug::Log("<color=green>This Card Can Make Set: " + named);
        if (wanted != 0) {
            // If the preferred pile yields nothing the other one is tried, here and at the end of
            // the method.
            if (!OnDrawFromWastePile()) OnDrawFromStockPile();
            co_return;
        }
        // Passing is possible only while nobody has drawn, since DrawCard clears firstTurn, and
        // only until hasBotPassed is set.
        if (board && board->firstTurn && !board->hasBotPassed) {
            co_await engine::Seconds(1);
            OnPass();
            co_return;
        }
    }
    if (!OnDrawFromStockPile()) OnDrawFromWastePile();
}

void Bot::OnPass() {
    if (auto* board = BoardManager::instance.get()) board->hasBotPassed = true;
    ShowDeclareAnimation(Localize("table_passed"_key));
    // Tells TurnHandler that the missing draw was intended and is not an empty table.
    passTurn = true;
}

bool Bot::OnDrawFromWastePile() {
    if (!canDrawCard || !Waste::instance) return false;
    auto cv = Waste::instance->drawCard();
    // An empty pile returns before the flags change, so the caller can still draw elsewhere.
    if (!cv) return false;
    StartCoroutine(DrawCard(*cv, Waste::instance->wastePileTransform));
    // The flags change now and not on landing: TurnHandler reads canDiscardCard as soon as
    // DrawACard returns, while the card is still flying.
    canDrawCard = false;
    canDiscardCard = true;
    return true;
}

bool Bot::OnDrawFromStockPile() {
    if (!canDrawCard || !Stock::instance) return false;
    auto cv = Stock::instance->drawCard();
    if (!cv) return false;
    // Without a stock object the flight starts at the hand itself.
    engine::Transform* from = Stock::instance->stock ? &Stock::instance->stock->transform() : handCard;
    StartCoroutine(DrawCard(*cv, from));
    canDrawCard = false;
    canDiscardCard = true;
    return true;
}

engine::Routine Bot::DrawCard(CardValue cv, Ref<engine::Transform> from) {
    clearSelectedCards();
    if (auto* board = BoardManager::instance.get()) board->firstTurn = false;
    Card* card = MoveObject::SpawnCard(cv, from.get());
    if (!card) {
        UpdateRequiredCards(); // the turn waits for an analysis, card or none
        co_return;
    }
    SoundManager::Play(Sound::CardPull);
    // The reference turns null if the card is destroyed in flight, which the raw pointer would not
    // show.
    Ref<Card> drawn(card);
    co_await showAnimation(drawn, handCard);
    if (!drawn) {
        UpdateRequiredCards();
        co_return;
    }
    addCard(*drawn);
    ShowCards();
    PutInToGroup(*drawn);
}

engine::Routine Bot::showAnimation(Ref<Card> card, Ref<engine::Transform> end) {
    if (!card || !end) co_return;
    card->transform().setLocalPosition({0, 0, 0});
    Waste* waste = Waste::instance.get();
    // One routine serves both directions; the target tells a throw from a draw.
    bool thrown = waste && end == waste->wastePileTransform;
    if (thrown) {
        // A thrown card leaves from the row of backs, where the hidden hand sits.
        card->transform().SetParent(handCard ? static_cast<engine::Transform*>(handCard) : &transform(),
                                    false);
        card->transform().setLocalPosition({0, 0, 0});
        // Changes the parent but keeps the place on screen, so the flight starts at the hand and
        // not at the pile.
        card->transform().SetParent(end.get(), true);
        card->transform().setLocalScale({backScale, backScale, 1});
    }
    // A drawn card shrinks to the size of the backs it joins; a thrown one grows to the pile's.
    // The change is over before the flight lands, where the hand sets the card's scale again.
    float grown = thrown ? 1 : backScale;
    StartCoroutine(scaleDuring(&card->transform(), {grown, grown, 1}, 0.25f));
    // Without a MoveObject there is no flight and the card goes to its end state at once.
    if (MoveObject::instance) co_await MoveObject::instance->FlyTo(&card->transform(), end, 0.3f);
    if (!card || !end) co_return;
    // Only a drawn card gets a new parent here. A thrown one is destroyed by discardCard, and the
    // pile receives its value.
    if (end == handCard) {
        card->transform().SetParent(handCard);
        card->transform().setLocalScale({1, 1, 1});
    }
}

engine::Routine Bot::DiscardACard() {
    co_await engine::Seconds(0.7);
    if (discardCards.empty()) engine::Debug::Log("<color=red>No More Discardable Cards</color>");
    // With no card to offer, the selection is not added to and OnDiscardCard decides whether a
    // throw is possible.
    if (Card* card = GetDiscadableCard()) addSelectedCards(*card);
    OnDiscardCard();
}

void Bot::OnDiscardCard() {
    if (!canDiscardCard) return;
    // Cards destroyed meanwhile must not count towards the one that is expected.
    std::erase_if(selectedCards, [](const Ref<Card>& c) { return !c; });
    // None and several both end here with canDiscardCard still set, which is how TurnHandler knows
    // that no flight began.
    if (selectedCards.size() != 1) {
        engine::Debug::LogError("Multiple Cards Are Selected for Discarding");
        return;
    }
    // Cleared before the flight starts, so a second call cannot throw another card.
    canDiscardCard = false;
    StartCoroutine(discardCard(selectedCards[0]));
}

engine::Routine Bot::discardCard(Ref<Card> card) {
    // Copied before the flight: the pile gets its value even if the card object is gone on
    // landing.
    CardValue value = card->CV;
    SoundManager::Play(Sound::CardPut);
    // While this is set, CardsAtSeat leaves the card out and HandAtRest stays false.
    thrown_ = card;
    co_await showAnimation(card, Waste::instance ? Waste::instance->wastePileTransform : nullptr);
    thrown_ = nullptr;
    clearSelectedCards();
    if (Waste::instance) Waste::instance->addCard(value);
    if (card) removeCard(*card);
    // Sweeps out the empty reference left when the card was destroyed in flight and removeCard
    // could not run.
    std::erase_if(cardsObj, [](const Ref<Card>& c) { return !c; });
    rebuildHand();
    // Starts the analysis TurnHandler waits for after a discard, so it must come after the card
    // has left the hand.
    UpdateRequiredCards();
    CalculatePoints();
}

// Only closes this seat's two gates; whose turn it is on the board is not changed here.
void Bot::changeTurn() {
    canDrawCard = false;
    canDiscardCard = false;
}

void Bot::ShowDeclareAnimation(const std::string& msg) {
    if (MoveObject::instance) MoveObject::instance->ShowDeclareLabel(transform(), msg);
}

// Declaring ------------------------------------------------------------------------------------------

bool Bot::toThrow() const {
    return playerID == BoardManager::currentTurn && canDiscardCard;
}

// Gathers what the rules need from the last analysis: stored points, cards outside melds, and the
// size of groups that are not melds yet.
rules::HandCount Bot::handCount() const {
    rules::HandCount hand;
    hand.deadwood = points;
    for (auto& c : cardsObj)
        if (c && !BotHelper::isPartOfMeld(*c)) hand.unmelded.push_back(c->CV);
    for (auto& g : groupedCards)
        if (g && !g->isMeld()) hand.cardsInUnmeldedGroups += g->GetCardsCount();
    hand.knockLimit = BoardManager::knockPoint;
    return hand;
}

bool Bot::canKnock() {
    return toThrow() && rules::CanKnock(handCount());
}

// Also clears the selection when the answer is no. addCard selects a drawn card, and OnDiscardCard
// accepts exactly one.
bool Bot::canGin() {
    if (!toThrow()) return false;
    GetUnmeldedCard(); // a declaration starts from no selection
    return rules::CanGin(handCount());
}

bool Bot::canBigGin() {
    return toThrow() && rules::CanBigGin(handCount());
}

// Tested from big gin down to knock; the first that holds fixes both the label and the state
// OnDeclared will set.
bool Bot::canDeclare() {
    if (knocked) return false;
    if (canBigGin()) {
        declareMsg = Localize("table_big_gin"_key);
        knockState = State::BigGin;
        return true;
    }
    if (canGin()) {
        declareMsg = Localize("table_gin"_key);
        knockState = State::Gin;
        return true;
    }
    if (canKnock()) {
        declareMsg = Localize("table_knock"_key);
        knockState = State::Knock;
        return true;
    }
    return false;
}

void Bot::OnDeclared() {
    BoardManager* board = BoardManager::instance.get();
    // Once the game has left Running, for instance through another seat's declaration, this one is
    // dropped.
    if (!board || board->gameState != State::Running) return;
    board->gameState = knockState;
    board->knockPlayerId = playerID;
    knocked = true;
    // Has to run while canDiscardCard is still set, because OnDiscardCard does nothing otherwise.
    findUnmeldedCards();
    ShowDeclareAnimation(declareMsg);
}

void Bot::findUnmeldedCards() {
    clearSelectedCards();
    // The two lists grow together, so the index HighestCard returns for a value also finds its
    // card.
    std::vector<Card*> loose;
    std::vector<CardValue> values;
    for (auto& c : cardsObj)
        if (c && !BotHelper::isPartOfMeld(*c)) {
            loose.push_back(c.get());
            values.push_back(c->CV);
        }
    auto worst = rules::HighestCard(values);
    if (!worst) return; // every card melded: nothing is thrown
    addSelectedCards(*loose[*worst]);
    OnDiscardCard();
}

void Bot::DeclaredGame() {
    // The flag is shared with OnDeclared, so a seat that has declared does not show the closing
    // label as well.
    if (knocked) return;
    knocked = true;
    ShowDeclareAnimation(Localize("table_done"_key));
}

void Bot::ResetStatics() {
    botDp = 0;
    score.clear();
}
