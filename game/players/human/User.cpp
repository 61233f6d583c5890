/*
 * Plays the human's seat: it holds the hand, lays it out in groups, and turns clicks into draws,
 * discards and declarations. A new group is made from the selection: cards are selected, then
 * createGroup moves them into a CardGroup and recounts. In a turn, TurnHandler opens the draw and
 * waits on isPlayed; canDrawCard and canDiscardCard say which half of the turn is on, and a pass,
 * a landed discard, a declaration or Done sets isPlayed. CalculatePoints reads the results cached
 * in the groups, so it has to run after the groups have changed.
 */
#include "game/players/human/User.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/cards/Draggable.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserPrefs.h"
#include "game/rules/BestMelds.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/SoundManager.h"

using engine::Ref;
using Sound = Enums::Sound;
using State = Enums::GameState;

namespace {
void show(engine::GameObject* control, bool shown) {
    if (control) control->SetActive(shown);
}
size_t cardsIn(const std::vector<Ref<Card>>& hand) {
    return size_t(std::count_if(hand.begin(), hand.end(), [](const Ref<Card>& c) { return bool(c); }));
}
void setInteractive(Card& card, bool on) {
    if (auto* b = card.GetComponent<engine::Button>()) b->setEnabled(on);
    if (auto* d = card.GetComponent<Draggable>()) d->setEnabled(on);
}
} // namespace

void User::Awake() {
    engine::MakeSingleton(*this, instance);
}

void User::OnEnable() {
    dealt_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
    // A control that is unset or has no Button is skipped. The subscriptions are kept in
    // controls_, which OnDisable clears, so enabling the seat again does not bind a handler twice.
    auto bind = [this](engine::GameObject* control, void (User::*handler)()) {
        if (!control) return;
        if (auto* b = control->GetComponent<engine::Button>())
            controls_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(PassButton, &User::OnPass);
    bind(newCardButton, &User::OnDrawFromStockPile);
    bind(faceupCardButton, &User::OnDrawFromWastePile);
    bind(GroupCardButton, &User::OnGroupCards);
    bind(discardCardButton, &User::OnDiscardCard);
    bind(BigGinButton, &User::OnBigGin);
    bind(GinButton, &User::OnGin);
    bind(KnockButton, &User::OnKnock);
    bind(doneButton, &User::OnDone);
    bind(arrangeButton, &User::OnArrange);
}

void User::OnDisable() {
    dealt_.reset();
    controls_.clear();
}

void User::Start() {
    setDp();
    for (auto* c :
         {turnStatus, PassButton, newCardButton, faceupCardButton, GroupCardButton, discardCardButton,
          BigGinButton, GinButton, KnockButton, doneButton, arrangeButton, discardHint})
        show(c, false);
    totalScore = GetTotalScore();
    if (scoreText) scoreText->text = std::to_string(totalScore);
}

void User::setDp() {
    if (userName) userName->text = UserPrefs::UserName();
    if (!playerImage) return;
    const int dp = UserDP::StoredDp();
    playerImage->sprite = dp == UserDP::kCustomPhoto ? UserDP::CustomPhoto() : UserDP::getSprite(dp);
}

// Dealt cards and the reveal --------------------------------------------------------------

void User::addCard(const CardValue& cardValue) {
    Card* card = MoveObject::SpawnCard(cardValue, handCard);
    if (!card) return;
    card->holder = this;
    setInteractive(*card, true);
    cardsObj.emplace_back(card);
}

void User::OnCardDealt() {
    StartCoroutine(viewCards());
}

engine::Routine User::viewCards() {
    SoundManager::Play(Sound::CardShuffleCut);
    for (auto& c : cardsObj) {
        if (!c) continue;
        c->isFaceUp = true;
        c->ViewCard();
        co_await engine::Seconds(0.03);
    }
    View();
}

// Makes one group per suit held by selecting that suit's cards and calling createGroup, which
// groups whatever is selected. A hand of hearts and spades alone ends with two groups.
void User::View() {
    for (int suit = 1; suit <= 4; ++suit) {
        removeAllSelectedCards();
        bool any = false;
        for (auto& c : cardsObj)
            if (c && c->CV.Suit == suit) {
                c->isFaceUp = true;
                c->ViewCard();
                addSelectedCards(*c);
                any = true;
            }
        if (any) createGroup(); // a suit the hand lacks makes no group
    }
    ShowCards();
}

// Also switches every card of the hand back on, and removeAllSelectedCards calls it, so a card
// that must stay unresponsive has to leave cardsObj first.
void User::ShowCards() {
    for (auto& c : cardsObj) {
        if (!c) continue;
        c->isFaceUp = true;
        c->ViewCard();
        setInteractive(*c, true);
    }
}

// Selection and grouping -------------------------------------------------------------------

bool User::isSelected(const Card& card) const {
    return std::any_of(selectedCards.begin(), selectedCards.end(),
                       [&](const Ref<Card>& c) { return c == &card; });
}

void User::addSelectedCards(Card& card) {
    selectedCards.emplace_back(card);
    updateButtons();
    selectionChanged();
}

void User::selectionChanged() {
    if (OnUserSelctCard.HasSubscribers()) OnUserSelctCard.Invoke();
    // The hand's layout puts the groups back in line after they react.
    if (handCard) engine::LayoutRebuilder::MarkLayoutForRebuild(*handCard);
}

void User::removeSelectedCards(Card& card) {
    std::erase(selectedCards, Ref<Card>(&card));
    updateButtons();
    selectionChanged();
}

void User::removeAllSelectedCards() {
    selectedCards.clear();
    show(GroupCardButton, false);
    show(discardCardButton, false);
    ShowCards();
    updateButtons();
    selectionChanged();
}

void User::updateButtons() {
    // One card can be thrown, two or more can be grouped. With one card selected before the draw
    // neither button shows, as canDiscardCard is still false.
    size_t n = selectedCards.size();
    show(discardCardButton, n == 1 && canDiscardCard);
    show(GroupCardButton, n >= 2);
    refreshArrangeControls();
}

// Returns null when the template gives no group or the selection held no live card. In the second
// case addCards has already made the new group destroy itself, so it must not join groupedCards.
CardGroup* User::createGroup() {
    engine::GameObject* go = engine::Instantiate(groupTemplate, handCard);
    CardGroup* group = go ? go->GetComponent<CardGroup>() : nullptr;
    if (!group) return nullptr;
    go->transform().SetAsLastSibling();
    auto chosen = selectedCards;
    group->addCards(chosen);
    if (group->GetCardsCount() > 0) groupedCards.emplace_back(group); // an empty one has removed itself
    removeAllSelectedCards();
    // Counted only after the group has joined groupedCards: its cards have a groupParent by now,
    // so CalculatePoints would not take them as loose and would miss them altogether.
    CalculatePoints();
    adjustSpacing();
    return group->GetCardsCount() > 0 ? group : nullptr;
}

void User::OnGroupCards() {
    if (selectedCards.empty()) return;
    createGroup();
    SoundManager::Play(Sound::CardGroup);
}

bool User::canArrange() const {
    if (doneButton && doneButton->activeSelf()) return true; // the bot declared: lay out for the count
    // canDiscardCard turns true as soon as a pile is pressed, while the drawn card is still on its
    // way. The card count below tells when it has joined cardsObj, and discarding_ covers the
    // flight of a thrown card.
    if (playerID != BoardManager::currentTurn || isPlayed || knocked || discarding_ || groupedCards.empty())
        return false;
    // Before the draw, or once the drawn card has landed in the hand.
    return canDrawCard || (canDiscardCard && cardsIn(cardsObj) == rules::kHandSize + 1);
}

void User::OnArrange() {
    if (!canArrange()) return;
    std::vector<Card*> hand;
    std::vector<CardValue> values;
    for (auto& c : cardsObj)
        if (c) {
            hand.push_back(c.get());
            values.push_back(c->CV);
        }
    // If the best melds are 3H 4H 5H and 9C 9D 9S with KD and 2S over, three groups result: the
    // two melds, then KD and 2S together. With no deadwood there is no last group.
    Melds best = BestMelds(values);
    // Each meld, then the rest, is selected and grouped: the old groups empty and remove
    // themselves, and every new one is judged and counted as a hand-made group is.
    auto group = [&](const std::vector<CardValue>& cards) {
        removeAllSelectedCards();
        for (const CardValue& v : cards)
            for (Card*& c : hand)
                if (c && c->CV.equals(v)) {
                    addSelectedCards(*c);
                    c = nullptr; // a card is taken once, even were two alike
                    break;
                }
        createGroup();
    };
    for (auto& meld : best.melds)
        group(meld);
    if (!best.deadwood.empty()) group(best.deadwood);
    SoundManager::Play(Sound::CardGroup);
}

void User::OnAddHereClick(CardGroup& group) {
    auto chosen = selectedCards;
    group.addCards(chosen);
    removeAllSelectedCards();
    CalculatePoints();
    adjustSpacing();
    SoundManager::Play(Sound::CardGroup);
}

// Up to 14 groups, the row tightens as groups are added: 5 groups stand 5 apart, 6 overlap by 15
// and 8 by 35.
float User::SpacingFor(int groups) {
    if (groups <= 5) return 5;
    if (groups <= 7) return -15;
    if (groups <= 10) return -35;
    if (groups <= 14) return -45;
    return -25;
}

void User::adjustSpacing() {
    if (!handCard) return;
    if (auto* layout = handCard->gameObject().GetComponent<engine::HorizontalLayoutGroup>())
        layout->setSpacing(SpacingFor(int(groupedCards.size())));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*handCard);
}

// While a card is dragged the other groups keep their places, so the drop target under
// the finger does not slide away when the card leaves its group.
void User::cardDragStarted() {
    if (auto* row = handCard ? handCard->gameObject().GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
        row->setEnabled(false);
    SoundManager::Play(Sound::CardGroup);
}

// Each cardDragStarted needs this call after it: until then the row's layout stays off and the
// groups do not close up.
void User::cardDragEnded() {
    SoundManager::Play(Sound::CardPut);
    if (auto* row = handCard ? handCard->gameObject().GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
        row->setEnabled(true);
}

bool User::isDiscardArea(const engine::Transform& zone) const {
    BoardManager* board = BoardManager::instance.get();
    return board && &zone == board->discardTransform;
}

// OnDiscardCard throws the one selected card, so the old selection is cleared and the dropped card
// selected instead. False means the discard half of the turn is not on, and nothing was changed.
bool User::throwDroppedCard(Card& card) {
    if (!canDiscardCard) return false;
    removeAllSelectedCards();
    card.selectCard();
    OnDiscardCard();
    return true;
}

void User::dropCard(Card& card, engine::GameObject& zone) {
    if (auto* group = zone.GetComponent<CardGroup>()) group->addCard(card);
}

// Cards joining and leaving ----------------------------------------------------------------

void User::take(Card& card) {
    cardsObj.emplace_back(card);
    card.holder = this;
    card.transform().SetParent(handCard, false);
    card.isFaceUp = true;
    card.ViewCard();
}

void User::addCard(Card& card) {
    take(card);
    if (auto* d = card.GetComponent<Draggable>()) d->setEnabled(true);
    if (card.cardImage) StartCoroutine(setPosition(&card.cardImage->transform()));
    // The first selection is what createGroup puts into the new group, and createGroup ends by
    // clearing it. The second leaves the drawn card selected in a group of its own, ready to be
    // thrown back.
    addSelectedCards(card);
    createGroup();
    addSelectedCards(card);
}

engine::Routine User::setPosition(Ref<engine::Transform> cardsT) {
    co_await engine::EndOfFrame();
    if (!cardsT) co_return;
    // A card let go of within the frame stays down: a raised card reads as a selected one.
    auto* above = cardsT->parent();
    if (auto* card = above ? above->gameObject().GetComponent<Card>() : nullptr; card && !isSelected(*card))
        co_return;
    engine::Vec3 p = cardsT->localPosition();
    cardsT->setLocalPosition({p.x, p.y + rules::kSelectedCardRaise, p.z});
}

void User::addCard2(Card& card) {
    take(card);
}

// Points are not recounted here, so the caller does it. The group is judged again at once: 3H 4H
// 5H losing its 4H is a run no more.
void User::removeCard(Card& card) {
    std::erase(cardsObj, Ref<Card>(&card));
    if (auto* g = card.groupParent.get())
        if (auto* group = g->GetComponent<CardGroup>()) group->removeCard(card);
}

// Works on the human's own groups: entries whose group is destroyed or empty are dropped, so they
// do not count towards the row's spacing.
void User::clearBotGroups() {
    std::erase_if(groupedCards, [](const Ref<CardGroup>& g) { return !g || g->GetCardsCount() == 0; });
}

bool User::isPartOfMeld(const Card& card) const {
    auto* g = card.groupParent.get();
    auto* group = g ? g->GetComponent<CardGroup>() : nullptr;
    return group && group->isMeld();
}

// Cards in no group are included along with those in unmelded groups. The pointers are good only
// while the cards live, so use them before any wait.
std::vector<Card*> User::unmelded() const {
    std::vector<Card*> out;
    for (auto& c : cardsObj)
        if (c && !isPartOfMeld(*c)) out.push_back(c.get());
    return out;
}

std::vector<Ref<Card>> User::GetUnmeldedCard() {
    removeAllSelectedCards();
    std::vector<Ref<Card>> out;
    for (Card* c : unmelded())
        out.emplace_back(c);
    return out;
}

// Counting -----------------------------------------------------------------------------------

void User::CalculatePoints() {
    // Melds count nothing; an unmelded group gives its cached points and a card with no group
    // gives its own. A run, an unmelded group worth 12 and a loose card worth 5 make 17. No card
    // counts twice, as the last loop takes only cards with no groupParent.
    points = 0;
    for (auto& g : groupedCards)
        if (g && !g->isMeld()) points += g->points;
    for (auto& c : cardsObj)
        if (c && !c->groupParent) points += c->CV.GetPoints();
    if (pointsText) pointsText->text = std::to_string(points);
    refreshDeclareControls();
    refreshArrangeControls();
}

int User::GetTotalScore() const {
    return std::accumulate(score.begin(), score.end(), 0);
}

void User::refreshDeclareControls() {
    // At most one declaration is on offer, because the rules return a single state. None hides all
    // three buttons, which is also the answer outside the discard half of the turn and once the
    // player has declared.
    State offer = !knocked && toThrow() ? rules::Declaration(handCount()) : State::None;
    bool bigGin = offer == State::BigGin, gin = offer == State::Gin, knock = offer == State::Knock;
    show(BigGinButton, bigGin);
    show(GinButton, gin);
    show(KnockButton, knock);
    if (bigGin) engine::Debug::Log("You Can Go Big Gin Now");
    if (gin) engine::Debug::Log("You Can Go Gin Now");
    if (knock) engine::Debug::Log("You Can Knock Now");
}

void User::refreshArrangeControls() {
    show(arrangeButton, canArrange());
    bool hint = discardHintText && toThrow() && !discarding_ && selectedCards.size() == 1 &&
                selectedCards[0] && cardsIn(cardsObj) == rules::kHandSize + 1;
    if (hint) {
        std::vector<CardValue> kept;
        for (auto& c : cardsObj)
            if (c && c != selectedCards[0]) kept.push_back(c->CV);
        hint = kept.size() == size_t(rules::kHandSize); // the selected card is one of the hand's
        // Worked out from the card values alone, not from the groups as laid out, so it can differ
        // from the points shown.
        if (hint) discardHintText->text = Localize("table_leaves"_key, {std::to_string(LeastDeadwood(kept))});
    }
    show(discardHint, hint);
}

bool User::toThrow() const {
    return playerID == BoardManager::currentTurn && canDiscardCard;
}

rules::HandCount User::handCount() const {
    rules::HandCount hand;
    // Needs CalculatePoints to have run since the last change. In the discard half this still
    // includes the card about to be thrown, unless that card is melded.
    hand.deadwood = points;
    for (Card* c : unmelded())
        hand.unmelded.push_back(c->CV);
    for (auto& g : groupedCards)
        if (g && !g->isMeld()) hand.cardsInUnmeldedGroups += g->GetCardsCount();
    hand.knockLimit = BoardManager::knockPoint;
    return hand;
}

bool User::canBigGin() const {
    return toThrow() && rules::CanBigGin(handCount());
}
bool User::canGin() const {
    return toThrow() && rules::CanGin(handCount());
}
bool User::canKnock() const {
    return toThrow() && rules::CanKnock(handCount());
}

// The turn ------------------------------------------------------------------------------------

engine::Routine User::TurnHandler() {
    SoundManager::Play(Sound::Ding);
    CalculatePoints();
    show(turnStatus, true);
    // Cleared before the wait: still true from the last turn, it would end this one at once.
    // canDrawCard is set before setCardDrawButtons, whose refresh of the arrange control reads it.
    isPlayed = false;
    canDrawCard = true;
    canDiscardCard = false;
    setCardDrawButtons(true);
    co_await engine::Until([this] { return isPlayed; });
    show(turnStatus, false);
    CalculatePoints();
}

void User::setCardDrawButtons(bool state) {
    refreshArrangeControls();
    show(newCardButton, state);
    show(faceupCardButton, state);
    show(discardCardButton, !state);
    show(PassButton, false);
    BoardManager* board = BoardManager::instance.get();
    // The opening upcard round: until the human passes, only the face-up card or Pass is offered;
    // after both have passed, only the stock. DrawCard clears firstTurn before it calls this, so
    // Pass does not come back after a draw.
    if (!board || !board->firstTurn) return;
    if (!board->hasUserPassed) {
        show(PassButton, true); // take the upcard or pass
        show(newCardButton, false);
    } else if (board->hasBotPassed) {
        show(faceupCardButton, false); // both passed: draw from the stock
    }
}

void User::OnPass() {
    if (auto* board = BoardManager::instance.get()) board->hasUserPassed = true;
    show(PassButton, false);
    show(newCardButton, false);
    show(faceupCardButton, false);
    showDeclareLabel(Localize("table_passed"_key));
    SoundManager::Play(Sound::Ding);
    canDrawCard = false;
    canDiscardCard = false;
    isPlayed = true;
    refreshArrangeControls();
}

void User::OnDrawFromStockPile() {
    // canDrawCard drops once a card is taken, so a second press while it flies draws nothing. When
    // the pile gives no card, the turn goes on waiting for a draw.
    if (!canDrawCard || !Stock::instance) return;
    if (auto cv = Stock::instance->drawCard()) {
        engine::Transform* from = Stock::instance->stock ? &Stock::instance->stock->transform() : handCard;
        StartCoroutine(DrawCard(*cv, from));
        canDrawCard = false;
        canDiscardCard = true;
        refreshArrangeControls(); // not while the card flies
    }
}

void User::OnDrawFromWastePile() {
    if (!canDrawCard || !Waste::instance) return;
    if (auto cv = Waste::instance->drawCard()) {
        StartCoroutine(DrawCard(*cv, Waste::instance->wastePileTransform));
        canDrawCard = false;
        canDiscardCard = true;
        refreshArrangeControls();
    }
}

engine::Routine User::DrawCard(CardValue cv, Ref<engine::Transform> from) {
    removeAllSelectedCards();
    if (auto* board = BoardManager::instance.get()) board->firstTurn = false;
    Card* card = MoveObject::SpawnCard(cv, from.get());
    if (!card) co_return;
    if (auto* b = card->GetComponent<engine::Button>()) b->setEnabled(true);
    SoundManager::Play(Sound::CardPull);
    Ref<Card> drawn(card);
    co_await showAnimation(drawn, handCard);
    if (!drawn) co_return;
    addCard(*drawn);
    ShowCards();
    CalculatePoints();
    setCardDrawButtons(false);
    show(PassButton, false);
    clearBotGroups();
    adjustSpacing();
}

// A card flown to the hand is kept and put under it; flown anywhere else, it is destroyed on
// landing. Callers must copy what they need from it beforehand.
engine::Routine User::showAnimation(Ref<Card> card, Ref<engine::Transform> end) {
    if (!card || !end || !MoveObject::instance) co_return;
    co_await MoveObject::instance->FlyTo(&card->transform(), end, 0.3f);
    if (!card) co_return;
    if (end == handCard) {
        card->transform().SetParent(handCard, false);
        card->transform().setLocalPosition({0, 0, 0});
        card->transform().setLocalScale({1, 1, 1});
    } else {
        engine::Destroy(card->gameObject());
    }
    if (handCard) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*handCard);
}

void User::OnDiscardCard() {
    // discarding_ stays true until the thrown card has landed, so a second press or drop cannot
    // throw another.
    if (!canDiscardCard || selectedCards.size() != 1 || discarding_ || !selectedCards[0]) return;
    discarding_ = true;
    refreshArrangeControls();
    StartCoroutine(AnimateDiscardCard(selectedCards[0]));
}

engine::Routine User::AnimateDiscardCard(Ref<Card> card) {
    // Copied now because showAnimation destroys the card, and the pile is given the value
    // afterwards.
    CardValue value = card->CV;
    if (Waste::instance) card->transform().SetParent(Waste::instance->wastePileTransform);
    setInteractive(*card, false);
    SoundManager::Play(Sound::CardPut);
    // Leaves the hand before the flight: ShowCards switches on every card still in cardsObj and
    // would make the flying one clickable again.
    removeCard(*card);
    co_await showAnimation(card, Waste::instance ? Waste::instance->wastePileTransform : nullptr);
    removeAllSelectedCards();
    if (Waste::instance) Waste::instance->addCard(value);
    CalculatePoints();
    clearBotGroups();
    // Comes after the pile has the card, so that in an ordinary turn the next player finds it
    // there when TurnHandler goes on.
    chnageTurn();
    adjustSpacing();
    discarding_ = false;
}

void User::chnageTurn() {
    canDrawCard = false;
    canDiscardCard = false;
    isPlayed = true;
    refreshArrangeControls();
}

void User::OnKnock() {
    knockState = State::Knock;
    knockMsg = Localize("table_knock"_key);
    OnDeclared();
}

void User::OnGin() {
    knockState = State::Gin;
    knockMsg = Localize("table_gin"_key);
    OnDeclared();
}

void User::OnBigGin() {
    knockState = State::BigGin;
    knockMsg = Localize("table_big_gin"_key);
    OnDeclared();
}

void User::OnDeclared() {
    show(BigGinButton, false);
    show(GinButton, false);
    show(KnockButton, false);
    removeAllSelectedCards();
    BoardManager* board = BoardManager::instance.get();
    if (board) {
        board->gameState = knockState;
        board->knockPlayerId = playerID;
    }
    // Throws the highest unmelded card through the ordinary discard, so canDiscardCard must still
    // be true here.
    findUnmeldedCards();
    showDeclareLabel(knockMsg);
    SoundManager::Play(Sound::GameDeclare);
    knocked = true;
    isPlayed = true;
    refreshArrangeControls();
    // The rules may settle on another state for these points; the board then takes it too, so that
    // both name the same declaration.
    if (State declared = rules::Declared(knockState, points); declared != knockState) {
        knockState = declared;
        if (board) board->gameState = declared;
    }
}

void User::findUnmeldedCards() {
    removeAllSelectedCards();
    std::vector<Card*> loose = unmelded();
    std::vector<CardValue> values;
    for (Card* c : loose)
        values.push_back(c->CV);
    // The index refers to values, which was filled in the order of loose, so an answer of 1 means
    // loose[1].
    auto worst = rules::HighestCard(values);
    if (!worst) return; // big gin: every card melded, nothing is thrown
    loose[*worst]->selectCard();
    OnDiscardCard();
}

void User::BotHasKnocked() {
    for (auto* c : {PassButton, newCardButton, faceupCardButton, GroupCardButton, discardCardButton,
                    BigGinButton, GinButton, KnockButton})
        show(c, false);
    // Shown before the refresh, because canArrange lets the player arrange out of turn while this
    // button is active.
    show(doneButton, true);
    refreshArrangeControls();
}

void User::OnDone() {
    show(doneButton, false);
    removeAllSelectedCards();
    showDeclareLabel(Localize("table_done"_key));
    SoundManager::Play(Sound::GameDeclare);
    knocked = true;
    isPlayed = true;
    refreshArrangeControls();
}

void User::showDeclareLabel(const std::string& text) {
    if (MoveObject::instance) MoveObject::instance->ShowDeclareLabel(transform(), text);
}

// Static members outlive a seat, so scores and subscribers would otherwise carry over to the next
// one.
void User::ResetStatics() {
    instance = nullptr;
    OnUserSelctCard.Clear();
    score.clear();
}
