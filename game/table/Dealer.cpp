/*
 * Deals a round and refills the stock when it runs out. DistributeToAll builds the deck from the
 * round's seed, settles who deals and starts a coroutine that gives out the hands card by card,
 * turns the upcard and then raises OnCardDealt, on which BoardManager begins the turns. The card
 * values in the deck and the hands are the game itself; the flying pictures are made for the show
 * and destroyed after landing. A refill during play takes the same upcard path but raises no
 * event.
 */
#include "game/table/Dealer.h"

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "game/cards/Card.h"
#include "game/cards/CardModel.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/rules/Rules.h"
#include "game/table/BoardManager.h"
#include "game/table/FairDeal.h"
#include "game/table/MathUtil.h"
#include "game/table/MoveObject.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/SoundManager.h"

using Sound = Enums::Sound;

void Dealer::Awake() {
    engine::MakeSingleton(*this, instance);
}

void Dealer::DistributeToAll() {
    // The seed is kept, and its fingerprint shown, before the first card moves.
    fair_deal::Seed seed = fair_deal::NextRoundSeed();
    BoardManager::dealSeed = fair_deal::SeedText(seed);
    fair_deal::Stream stream(seed);
    // The deck draws its random numbers from the seed's stream; engine::Random serves only the
    // choice of the first dealer below, which is therefore no part of the seeded deal.
    deck = Deck(deckCount, [&](int n) { return stream.Below(n); });
    dealtCards.clear();
    if (fingerprintText)
        fingerprintText->text = Localize("table_deal_fingerprint"_key, {fair_deal::ShortFingerprint(seed)});
    if (cardsCounter) cardsCounter->text = std::to_string(deck.cardValuesList.size());
    // A turn left over from the last round names the dealer. At a new table one is drawn and
    // stored as the current turn, so StartGame also begins with that player.
    if (BoardManager::currentTurn != 0) {
        dealerPlyayerId = BoardManager::currentTurn;
    } else {
        dealerPlyayerId = engine::Random::Range(1, 3);
        BoardManager::currentTurn = dealerPlyayerId;
    }
    StartCoroutine(dealCards());
}

CardValue Dealer::dealCardValue() {
    CardValue top = deck.dealCardValue();
    // The counter changes here and when a deck is built. Cards put back by restoreStockCards show
    // up in it only once the next card is taken.
    if (cardsCounter) cardsCounter->text = std::to_string(deck.cardValuesList.size());
    return top;
}

engine::Routine Dealer::dealCards() {
    BoardManager* board = BoardManager::instance.get();
    // The boot is collected once per table, before its first round. Later rounds only write the
    // pot again, two boots: a stake of 1000 shows 2000.
    if (BoardManager::round == 0) {
        SoundManager::Play(Sound::DiamondSparkle);
        if (MoveObject::instance) co_await MoveObject::instance->CollectBootAmount();
        SoundManager::Play(Sound::ChipCollect);
    } else if (board && board->betCoinsText) {
        board->betCoinsText->text = std::to_string(BoardManager::betCoins * 2);
    }
    co_await engine::Seconds(1);

    // One card per seat in each pass, beginning with the seat after the dealer. Changing this
    // order would give the same seed different hands.
    for (int pass = 0; pass < rules::kHandSize; ++pass) {
        int seat = MathUtil::getNextPlayerId(dealerPlyayerId);
        for (int i = 0; i < noOfPlayer; ++i) {
            CardValue card = dealCardValue();
            // Recorded before the seat is looked up, so the list keeps the full order of the deal
            // even if a seat turns out to be empty.
            dealtCards.push_back(card);
            engine::GameObject* player = board ? board->Seat(seat) : nullptr;
            // The human has the last seat, so the highest id is the human's and the lower ones
            // belong to bots.
            if (seat == noOfPlayer) {
                if (auto* user = player ? player->GetComponent<User>() : nullptr) user->addCard(card);
            } else if (auto* bot = player ? player->GetComponent<Bot>() : nullptr) {
                bot->addCard(card);
            }
            // Waiting here makes the cards fly one after another. The value is already in the hand
            // by now; only its picture is still under way.
            co_await showAnimation(seat);
            SoundManager::Play(Sound::CardDeal);
            seat = MathUtil::getNextPlayerId(seat);
        }
    }
    co_await engine::Seconds(0.5);
    co_await dealToWaste();
    // Raised after the upcard has been handled, since this starts the first turn.
    OnCardDealt.Invoke();
}

engine::Routine Dealer::showAnimation(int playerID) {
    engine::GameObject* picture = createCard();
    BoardManager* board = BoardManager::instance.get();
    engine::Transform* target = nullptr;
    if (engine::GameObject* seat = board ? board->Seat(playerID) : nullptr) {
        if (auto* user = seat->GetComponent<User>())
            target = user->handCard;
        else if (auto* bot = seat->GetComponent<Bot>())
            target = bot->handCard;
    }
    if (!picture || !target) co_return;
    // The picture can be destroyed while the flight is awaited, for example by a scene change. The
    // Ref notices that where the raw pointer would not, so it is tested before the pointer is used
    // again.
    engine::Ref<engine::GameObject> flying(picture);
    co_await MoveObject::instance->FlyTo(picture->transform(), target, 0.075f, motion::Step::NextFrame);
    if (!flying) co_return;
    picture->transform().SetParent(target);
    engine::Destroy(picture);
}

engine::GameObject* Dealer::createCard() {
    engine::GameObject* card = engine::Instantiate(cardTemplate, deckTransform);
    if (!card) return nullptr;
    if (auto* c = card->GetComponent<Card>(); c && c->cardImage && CardModel::instance)
        c->cardImage->sprite = CardModel::instance->cardBack;
    card->transform().setLocalPosition({0, 0, 0});
    card->transform().setLocalScale({1, 1, 0});
    return card;
}

engine::Routine Dealer::dealToWaste() {
    engine::GameObject* picture = createCard();
    if (picture && MoveObject::instance && Waste::instance) {
        engine::Ref<engine::GameObject> flying(picture);
        MoveObject& move = *MoveObject::instance;
        // Started without being awaited, so the card turns over while it flies. The turn takes 0.4
        // seconds and the flight 0.45, so it lands already turned.
        move.StartCoroutine(move.Rotation(picture->transform(), {0, 180, 0}, 0.4f));
        co_await move.FlyTo(picture->transform(), Waste::instance->wastePileTransform, 0.45f);
        if (flying) {
            // Hidden at once and destroyed half a second later, so the picture does not cover the
            // real card added to the pile below.
            if (auto* c = picture->GetComponent<Card>(); c && c->cardImage) c->cardImage->setEnabled(false);
            engine::Destroy(picture, 0.5f);
        }
    }
    if (!deck.hasCardValues()) co_return; // both piles empty: no upcard to turn
    CardValue card = dealCardValue();
    // True only right after the hands are complete. With ten cards for each of two seats the list
    // holds 20 entries and the upcard becomes the 21st; an upcard turned after a refill finds 21
    // and is not recorded.
    if (dealtCards.size() == size_t(rules::kHandSize * noOfPlayer)) dealtCards.push_back(card); // the upcard
    // The label has shown only a dash since BoardManager woke, because the limit is not known
    // until this card is turned.
    if (BoardManager::mode == Enums::GameMode::Oklahoma) {
        BoardManager::knockPoint = card.GetPoints();
        if (auto* board = BoardManager::instance.get(); board && board->knockPointsText)
            board->knockPointsText->text =
                Localize("table_to_knock"_key, {std::to_string(BoardManager::knockPoint)});
    }
    if (Waste::instance) Waste::instance->addCard(card);
    SoundManager::Play(Sound::CardFlick);
}

void Dealer::restoreStockCards() {
    SoundManager::Play(Sound::CardShuffleCut);
    // With cards left in the stock the waste pile stays as it is.
    if (deck.hasCardValues()) return;
    // Not shuffled: the pile's top card becomes the top of the new stock.
    if (Waste::instance)
        while (!Waste::instance->wastePile.empty())
            deck.cardValuesList.push_back(*Waste::instance->drawCard());
    StartCoroutine(dealToWaste());
    if (Stock::instance && Stock::instance->stock) Stock::instance->stock->SetActive(true);
}

void Dealer::ResetStatics() {
    instance = nullptr;
    // The event is static and keeps its subscribers across scenes, so they are dropped together
    // with the instance.
    OnCardDealt.Clear();
    noOfPlayer = 2;
}
