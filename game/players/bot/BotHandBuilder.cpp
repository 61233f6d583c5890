// The bot's hand building: its groups from the dealt cards, the place of each drawn card, the
// full analysis after every change, and the choice of the card to throw.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotHelper.h"
#include "game/players/bot/SmallList.h"

using engine::Ref;

namespace {
std::string describe(const std::vector<Ref<Card>>& cards) {
    std::string s;
    for (auto& c : cards)
        if (c) s += (s.empty() ? "" : " ") + c->CV.ToString();
    return s;
}
} // namespace

// Groups -------------------------------------------------------------------------------------------

// The groups the analysis empties wait in `spare_` for its end, where they are destroyed, unless
// it makes a group before then: that one is then a spare started afresh. Until the end of the
// frame an emptied group only ever stands among the hand's objects, doing nothing.
bool Bot::keepSpare(BotCardGroup& group) {
    if (analysing_ == 0 || group.gameObject().destroyRequested()) return false;
    if (std::find(spare_.begin(), spare_.end(), Ref<BotCardGroup>(&group)) == spare_.end())
        spare_.emplace_back(group);
    return true;
}

void Bot::endAnalysis() {
    if (handCard) {
        engine::RectTransform& hand = *handCard;
        for (int i = 0; i < hand.childCount(); ++i)
            if (BotCardGroup* g = BotCardGroup::Of(hand.GetChild(i)->gameObject())) g->layOutHeldBack();
    }
    for (auto& g : spare_)
        if (g && g->GetCardsCount() == 0) engine::Destroy(g->gameObject());
    spare_.clear();
    if (std::exchange(handMoved_, false)) rebuildHand();
    if (std::exchange(recountDue_, false)) showPoints(CountDeadwood() - leftOut());
    leftOut_ = nullptr;
}

BotCardGroup* Bot::makeGroup() {
    while (analysing_ > 0 && !spare_.empty()) {
        Ref<BotCardGroup> spare = spare_.back();
        spare_.pop_back();
        if (!spare || spare->GetCardsCount() > 0 || spare->gameObject().destroyRequested()) continue;
        spare->renew();
        spare->afresh();
        spare->made = ++groupsMade_;
        return spare.get();
    }
    engine::GameObject* go = engine::Instantiate(groupTemplate, handCard);
    BotCardGroup* group = go ? go->GetComponent<BotCardGroup>() : nullptr;
    if (!group) return nullptr;
    group->bot = this;
    group->made = ++groupsMade_;
    return group;
}

// The group holding exactly `cards` and nothing else below it, its cards in the order and
// places a new group of them would give them (as given, then sorted, keeping ties in order).
BotCardGroup* Bot::sameGroup(std::span<Card* const> cards) const {
    constexpr size_t kMost = 16;
    if (cards.size() > kMost) return nullptr;
    Card* first = cards.front();
    engine::GameObject* go = first ? first->groupParent.get() : nullptr;
    BotCardGroup* g = go ? BotCardGroup::Of(*go) : nullptr;
    if (!g || g->group.size() != cards.size() || !g->stripe || go->destroyRequested() || !go->activeSelf() ||
        go->transform().parent() != handCard)
        return nullptr;
    std::array<Card*, kMost> order;
    size_t n = 0;
    for (Card* card : cards) {
        if (!card) return nullptr;
        size_t j = n++;
        for (; j > 0 && card->CV.CompareTo(order[j - 1]->CV) < 0; --j)
            order[j] = order[j - 1];
        order[j] = card;
    }
    engine::Transform& t = go->transform();
    if (t.childCount() != int(n) + 1 || t.GetChild(int(n)) != &g->stripe->transform()) return nullptr;
    for (size_t i = 0; i < n; ++i)
        if (g->group[i] != order[i] || t.GetChild(int(i)) != &order[i]->transform()) return nullptr;
    return g;
}

// What making a new group of a group's own cards leaves, the object aside: the group last,
// examined afresh, and last in creation order.
BotCardGroup* Bot::remake(BotCardGroup& group) {
    group.transform().SetAsLastSibling();
    std::erase(groupedCards, Ref<BotCardGroup>(&group));
    group.made = ++groupsMade_;
    group.renew();
    handMoved_ = true;
    making_ = &group;
    group.UpdateGroup();
    recount();
    making_ = nullptr;
    groupedCards.emplace_back(group);
    return &group;
}

// The deadwood follows every change of a group's cards; the analysis counts it once, at its end,
// as the last change left it, when the group being made did not count yet.
void Bot::recount() {
    if (analysing_ == 0) return CalculatePoints();
    recountDue_ = true;
    leftOut_ = making_;
}

int Bot::leftOut() const {
    for (auto& g : groupedCards)
        if (g && g == leftOut_) return g->isMeld() ? 0 : g->points;
    return 0;
}

BotCardGroup* Bot::createGroup(const std::vector<Ref<Card>>& cards) {
    SmallList<Card*, 16> copy;
    for (auto& c : cards)
        copy.push_back(c.get());
    return createGroup(copy.span());
}

BotCardGroup* Bot::createGroup(std::span<Card* const> cards) {
    if (cards.empty()) return nullptr;
    if (analysing_ > 0)
        if (BotCardGroup* same = sameGroup(cards)) return remake(*same);
    BotCardGroup* group = makeGroup();
    if (!group) return nullptr;
    group->transform().SetAsLastSibling();
    if (analysing_ > 0)
        handMoved_ = true;
    else
        rebuildHand();
    making_ = group;
    group->take(cards);
    making_ = nullptr;
    if (group->GetCardsCount() > 0) groupedCards.emplace_back(group); // an empty one is already gone
    return group;
}

BotCardGroup* Bot::createGroup() {
    if (selectedCards.empty()) return nullptr;
    BotCardGroup* group = makeGroup();
    if (!group) return nullptr;
    group->transform().SetAsFirstSibling();
    for (auto& c : selectedCards)
        if (c) c->transform().SetParent(&group->transform(), false);
    rebuildHand();
    group->addCards(selectedCards);
    if (group->GetCardsCount() > 0) groupedCards.emplace_back(group);
    clearSelectedCards();
    return group;
}

std::vector<BotCardGroup*> Bot::GroupsInDisplayOrder() const {
    std::vector<BotCardGroup*> out;
    if (!handCard) return out;
    for (int i = 0; i < handCard->childCount(); ++i) {
        engine::GameObject& go = handCard->GetChild(i)->gameObject();
        if (go.destroyRequested()) continue;
        if (auto* g = BotCardGroup::Of(go)) out.push_back(g);
    }
    return out;
}

// Groups made during a pass wait for the next one; a group emptied during it has nothing to do.
void Bot::groupPass(void (BotCardGroup::*step)()) {
    if (!handCard) return;
    std::vector<Ref<BotCardGroup>> visit;
    visit.swap(passBuffer_); // reused: the analysis runs a dozen passes after every change
    for (int i = 0; i < handCard->childCount(); ++i) {
        engine::GameObject& go = handCard->GetChild(i)->gameObject();
        if (!go.destroyRequested())
            if (auto* g = BotCardGroup::Of(go)) visit.emplace_back(g);
    }
    int made = groupsMade_;
    for (auto& g : visit)
        if (BotCardGroup* group = g.get(); group && !group->gameObject().destroyRequested() &&
                                           group->GetCardsCount() > 0 && group->made <= made)
            (group->*step)();
    visit.clear();
    passBuffer_.swap(visit);
}

// The dealt hand and a drawn card ------------------------------------------------------------------

void Bot::OnCardDealt() {
    // Each suit's group goes in front, so the display ends Spade, Heart, Diamond, Club.
    for (int suit = 1; suit <= 4; ++suit) {
        clearSelectedCards();
        for (auto& c : cardsObj) {
            if (!c) continue;
            c->isFaceUp = true;
            c->ViewCard();
            if (c->CV.Suit == suit) addSelectedCards(*c);
        }
        createGroup();
    }
    groupPass(&BotCardGroup::CreatePureSequence);
    UpdateRequiredCards();
}

void Bot::PutInToGroup(Card& card) {
    engine::Debug::Log("Try To Fit Card In Groups");
    if (BotHelper::isRequired(card.CV, groupedCards)) {
        clearSelectedCards();
        Ref<BotCardGroup> wanting;
        for (auto& g : groupedCards)
            if (g && g->isRequired(card.CV)) {
                wanting = g;
                break;
            }
        wanting->addCard(card);
        wanting->CreatePureSequence();
        UpdateRequiredCards();
        return;
    }
    if (BotHelper::hasDuplicateCards(card.CV, cardsObj)) {
        engine::Debug::Log("You can Discard this Card");
        addSelectedCards(card);
        createGroup();
    } else if (TryToMakeSeq(card)) {
        engine::Debug::Log("Pure Sequence Created");
    } else if (TryToMakeSet()) {
        engine::Debug::Log("Set Created");
    }
    UpdateRequiredCards();
}

bool Bot::TryToMakeSeq(Card& card) {
    auto pair = BotHelper::getMakingSeq(card.CV, cardsObj);
    if (!pair) return false;
    Card* first = BotHelper::find(pair->first, cardsObj);
    Card* second = BotHelper::find(pair->second, cardsObj);
    if (!first || !second) return false;
    engine::Debug::Log("<color=orange>Making Seq From Waste pile</color>");
    createGroup({&card, first, second});
    return true;
}

bool Bot::TryToMakeSet() {
    // Each rank's loose or unmelded cards, one of each value.
    std::array<SmallList<Card*, 8>, 13> buckets;
    for (auto& c : cardsObj) {
        Card* card = c.get();
        if (!card || BotHelper::isPartOfMeld(*card) || card->CV.Rank < 1 || card->CV.Rank > 13) continue;
        auto& bucket = buckets[size_t(card->CV.Rank - 1)];
        if (std::none_of(bucket.begin(), bucket.end(), [&](Card* b) { return b->CV.equals(card->CV); }))
            bucket.push_back(card);
    }
    for (auto& bucket : buckets)
        if (bucket.size() >= 2) {
            createGroup(bucket.span());
            return true;
        }
    return false;
}

// The full analysis ----------------------------------------------------------------------------------

// Nothing reads the layout of the hidden hand while the analysis runs: the groups and the hand
// are laid out once, at its end.
struct Bot::Analysis {
    explicit Analysis(Bot& b) : bot(b) {
        if (bot.analysing_++ == 0) ++bot.analysisNo_;
    }
    ~Analysis() {
        if (--bot.analysing_ > 0) return;
        try {
            bot.endAnalysis();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;
    Bot& bot;
};

void Bot::UpdateRequiredCards() {
    Analysis analysis(*this);
    CreateSeqFindMissing();
    CheckWithInGrpForRequiredCards(6);
    regroupSuitCards();
    CreateSeqFindMissing();
    regroupSuitCards();
    CreatTrio();
    FindDiscardableCards();
    clearBotGroups();
    isUpdatedCards = true;
}

void Bot::CreateSeqFindMissing() {
    groupPass(&BotCardGroup::CreateSequences);
    groupPass(&BotCardGroup::CreatePureSequence);
    groupPass(&BotCardGroup::FindMissingCards);
}

void Bot::CheckWithInGrpForRequiredCards(int maxItr) {
    if (maxItr > 10) {
        engine::Debug::Log("<color=red>Force Stoping Recursive Call</color>");
        return;
    }
    engine::Debug::Log("<color=orange>Checking With in Group</color>");
    // Nothing below moves a card or re-examines a group: each card's group is looked up once.
    SmallList<std::pair<Card*, BotCardGroup*>, 16> grouped; // a loose card is never claimed
    for (auto& c : cardsObj)
        if (Card* card = c.get())
            if (BotCardGroup* in = BotHelper::groupOf(*card)) grouped.push_back({card, in});
    SmallList<Card*, 16> claimed;
    bool moved = false;
    for (size_t gi = 0; gi < groupedCards.size(); ++gi) {
        BotCardGroup* g = groupedCards[gi].get();
        // The wants only shrink below, and the meld stays as it is until the groups change.
        if (!g || g->isMeld() || g->missingCards.empty()) continue;
        for (auto [card, in] : grouped) {
            if (!g->isRequired(*card)) continue;
            if (std::find(claimed.begin(), claimed.end(), card) != claimed.end()) continue;
            // A meld gives a card up only when it stays a meld without it.
            if (in->isMeld() && !in->canSplit(*card)) continue;
            g->addCardWithIn(*card);
            g->removeMissingCard(card->CV);
            claimed.push_back(card);
            moved = true;
            engine::Debug::Log("This Group: " + describe(g->group));
            engine::Debug::Log("Required This Card: " + card->CV.ToString());
        }
    }
    groupPass(&BotCardGroup::AddCardsInGroup);
    groupPass(&BotCardGroup::FindMissingCards);
    if (moved) CheckWithInGrpForRequiredCards(maxItr + 1);
}

void Bot::regroupSuitCards() {
    engine::Debug::Log("Creating Group of Discard cards");
    std::array<SmallList<Card*, 16>, 4> buckets;
    for (auto& c : cardsObj) {
        Card* card = c.get();
        if (!card || card->CV.Suit < 1 || card->CV.Suit > 4) continue;
        // Neither part of a meld nor of a run to be.
        if (BotCardGroup* in = BotHelper::groupOf(*card); in && (in->isMeld() || in->canBeSeq)) continue;
        buckets[size_t(card->CV.Suit - 1)].push_back(card);
    }
    for (auto& bucket : buckets)
        if (bucket.size() >= 2) createGroup(bucket.span());
}

void Bot::CreatTrio() {
    TryToMakeSet();
    groupPass(&BotCardGroup::FindMissingCards);
}

void Bot::clearBotGroups() {
    std::erase_if(groupedCards, [](const Ref<BotCardGroup>& g) {
        return !g || g->GetCardsCount() == 0 || g->gameObject().destroyRequested();
    });
}

// The upcard and the discard ---------------------------------------------------------------------------

bool Bot::isMakingSeq(const CardValue& cv) const {
    return BotHelper::isMakingSeq(cv, cardsObj);
}
bool Bot::isMakingSet(const CardValue& cv) const {
    return BotHelper::isMakingSet(cv, cardsObj);
}

void Bot::FindDiscardableCards() {
    discardCards.clear();
    for (auto& g : groupedCards)
        if (g) discardCards.insert(discardCards.end(), g->discardCard.begin(), g->discardCard.end());
    BotHelper::SortCards(discardCards);
}

Card* Bot::GetDiscadableCard() {
    BotHelper::SortCards(discardCards);
    return ChooseDiscard(true).card;
}

Bot::DiscardChoice Bot::ChooseDiscard(bool live) const {
    using H = BotHelper;
    auto candidate = [](const Card& c) { return !H::canMakeSet(c) && !H::canMakeSequence(c); };
    auto say = [live](const char* line) {
        if (live) engine::Debug::Log(line);
    };
    std::vector<Ref<Card>> candidates = discardCards;
    H::SortCards(candidates);

    for (auto& c : cardsObj)
        if (c && H::hasDuplicateCards(c->CV, cardsObj) && !H::isPartOfMeld(*c) && candidate(*c))
            return {c.get(), 1};
    // High cards first, from the highest suit down.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if ((*it)->CV.Rank >= 10 && candidate(**it)) return {it->get(), 2};
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if (candidate(**it)) return {it->get(), 3};
    say("<color=red>Discarding Un Melded Card From Object</coloe>");
    for (auto& c : cardsObj)
        if (c && !H::isPartOfMeld(*c) && candidate(*c)) return {c.get(), 4};
    say("<color=red>Discarding Card From Possible Set </coloe>");
    for (auto& c : cardsObj)
        if (c && !H::isPartOfMeld(*c) && !H::canMakeSequence(*c)) return {c.get(), 5};
    say("<color=red>Discarding Card From Possible Sequence</coloe>");
    for (auto& c : cardsObj)
        if (c && !H::isPartOfMeld(*c)) return {c.get(), 6};
    say("<color=red>Discarding Random Card From Object</coloe>");
    if (cardsObj.empty() || !live) return {nullptr, 7};
    Card* pick = cardsObj[size_t(engine::Random::Range(0, int(cardsObj.size())))].get();
    return {pick, 7};
}
