#include "game/players/bot/BotCardGroup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "game/cards/CardModel.h"
#include "game/cards/MeldStripe.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/SmallList.h"
#include "game/rules/Rules.h"

using engine::Ref;
using Meld = Enums::Meld;

namespace {
const CardValue& valueOf(const Ref<Card>& card) {
    return card->CV;
}
} // namespace

// Nothing derives from the group, so its exact type is all there is to compare; a card object
// asked the same question answers without a cast of each of its components.
BotCardGroup* BotCardGroup::Of(const engine::GameObject& go) {
    for (auto& c : go.components())
        if (typeid(*c) == typeid(BotCardGroup)) return static_cast<BotCardGroup*>(c.get());
    return nullptr;
}

bool BotCardGroup::sort::operator()(const Ref<Card>& a, const Ref<Card>& b) const {
    return a->CV.CompareTo(b->CV) < 0;
}

// Cards in and out --------------------------------------------------------------------------

bool BotCardGroup::holds(const Card& card) const {
    return std::any_of(group.begin(), group.end(), [&](const Ref<Card>& c) { return c == &card; });
}

void BotCardGroup::attach(Card& card) {
    changed();
    card.groupParent = &gameObject();
    card.transform().SetParent(&transform(), false);
    group.emplace_back(card);
}

void BotCardGroup::addCards(const std::vector<Ref<Card>>& cards) {
    // A copy: the list may be one that the moves change.
    SmallList<Card*, 16> copy;
    for (auto& c : cards)
        copy.push_back(c.get());
    take(copy.span());
}

// The groups the cards leave are re-examined once all have moved, in the order their last card
// left: a card is never parked below the hand on its way out of a group it empties.
void BotCardGroup::take(std::span<Card* const> cards) {
    SmallList<BotCardGroup*, 8> left;
    for (Card* card : cards) {
        if (!card || holds(*card)) continue;
        if (engine::GameObject* old = card->groupParent.get(); old && old != &gameObject())
            if (BotCardGroup* from = Of(*old)) {
                from->release(*card);
                left.remove(from);
                left.push_back(from);
            }
        attach(*card);
    }
    for (BotCardGroup* from : left)
        from->UpdateGroup();
    UpdateGroup();
    if (Bot* owner = bot.get()) owner->recount();
}

void BotCardGroup::addCard(Card& card) {
    Card* one[] = {&card};
    take(one);
}

void BotCardGroup::release(Card& card) {
    std::erase_if(group, [&](const Ref<Card>& c) { return c == &card; });
    changed();
    card.groupParent = nullptr;
    removeDiscardCard(card);
}

void BotCardGroup::removeCard(Card& card) {
    release(card);
    UpdateGroup();
}

void BotCardGroup::addMissingCard(const CardValue& value) {
    if (!isRequired(value)) missingCards.push_back(value);
    lookedIn_ = 0;
}

void BotCardGroup::removeMissingCard(const CardValue& value) {
    auto it = std::find_if(missingCards.begin(), missingCards.end(),
                           [&](const CardValue& v) { return v.equals(value); });
    if (it != missingCards.end()) missingCards.erase(it);
    lookedIn_ = 0;
}

void BotCardGroup::addDiscardard(Card& card) {
    discardCard.emplace_back(card);
    lookedIn_ = 0;
}

void BotCardGroup::removeDiscardCard(Card& card) {
    std::erase_if(discardCard, [&](const Ref<Card>& c) { return !c || c == &card; });
    lookedIn_ = 0;
}

bool BotCardGroup::isRequired(const CardValue& value) const {
    return std::any_of(missingCards.begin(), missingCards.end(),
                       [&](const CardValue& v) { return v.equals(value); });
}

bool BotCardGroup::canSplit(Card& card) {
    if (group.size() <= 3) return false;
    auto it = std::find_if(group.begin(), group.end(), [&](const Ref<Card>& c) { return c == &card; });
    if (it == group.end()) return false;
    layOutHeldBack(); // as the list stood when it was last examined
    changed();
    Ref<Card> taken = *it;
    group.erase(it);
    bool meldsWithout = IsPureRun() || IsSet();
    group.push_back(taken); // at the end, whatever the answer, until the next UpdateGroup
    return meldsWithout;
}

// Re-examining --------------------------------------------------------------------------------

int BotCardGroup::analysisNow() const {
    Bot* owner = bot.get();
    return owner && owner->analysing_ > 0 ? owner->analysisNo_ : 0;
}

void BotCardGroup::UpdateGroup() {
    Bot* owner = bot.get();
    // During an analysis nothing but the analysis touches the groups, and no card goes away.
    int analysis = analysisNow();
    if (analysis != 0 && examinedIn_ == analysis) return;
    lookedIn_ = 0; // the meld may change
    std::erase_if(group, [](const Ref<Card>& c) { return !c; });
    if (group.empty()) {
        if (owner) std::erase(owner->groupedCards, Ref<BotCardGroup>(this));
        // A card taken out of the list but still below the object would go with it.
        for (int i = transform().childCount() - 1; i >= 0; --i) {
            engine::Transform* child = transform().GetChild(i);
            if (stripe && child == &stripe->transform()) continue;
            if (owner && owner->handCard && child->gameObject().GetComponent<Card>())
                child->SetParent(owner->handCard, false);
        }
        if (!owner || !owner->keepSpare(*this)) engine::Destroy(gameObject());
        return;
    }
    // A handful of cards: an insertion sort, stable and without a buffer.
    for (size_t i = 1; i < group.size(); ++i)
        for (size_t j = i; j > 0 && sort{}(group[j], group[j - 1]); --j)
            std::swap(group[j], group[j - 1]);
    for (size_t i = 0; i < group.size(); ++i)
        if (engine::Transform& t = group[i]->transform(); transform().GetChild(int(i)) != &t)
            t.SetSiblingIndex(int(i));
    CheckMeld();
    points = rules::Points(group, valueOf);
    examinedIn_ = analysis;
    laidOut_ = analysis == 0;
    if (laidOut_) arrange();
}

void BotCardGroup::renew() {
    reqCardInHand.clear();
    missingCards.clear();
    discardCard.clear();
    canBeSeq = canBeSet = false;
    lookedIn_ = 0;
}

void BotCardGroup::afresh() {
    meld = Meld::None;
    points = 0;
    examinedIn_ = 0;
    laidOut_ = true;
}

void BotCardGroup::layOutHeldBack() {
    if (laidOut_) return;
    laidOut_ = true;
    if (!group.empty() && std::all_of(group.begin(), group.end(), [](const Ref<Card>& c) { return bool(c); }))
        arrange();
}

// The group lays its cards out itself, overlapping from left to right, and takes their width.
void BotCardGroup::arrange() {
    engine::Vec2 card = group.front()->rectTransform().sizeDelta();
    float step = card.x * kCardStep;
    float width = card.x + step * float(group.size() - 1);
    engine::Vec2 size = rectTransform().sizeDelta();
    if (size.x != width || size.y != card.y) rectTransform().setSizeDelta({width, card.y});
    for (size_t i = 0; i < group.size(); ++i) {
        engine::Transform& t = group[i]->transform();
        engine::Vec3 at{-width / 2 + card.x / 2 + step * float(i), 0, 0};
        if (t.localPosition() != at) t.setLocalPosition(at);
    }
}

bool BotCardGroup::IsPureRun() const {
    return rules::IsRunAsListed(group, valueOf);
}
bool BotCardGroup::IsSet() const {
    return rules::IsSet(group, valueOf);
}

void BotCardGroup::CheckMeld() {
    meld = rules::MeldOfAsListed(group, valueOf);
    if (stripe) stripe->color = MeldStripeColour(meld);
}

// The analysis steps --------------------------------------------------------------------------

void BotCardGroup::AddCardsInGroup() {
    if (!reqCardInHand.empty()) addCards(reqCardInHand);
    reqCardInHand.clear();
    FindMissingCards();
}

// A chain or a run is a stretch of the sorted list: from its first card, so many cards.
struct BotCardGroup::Stretches {
    SmallList<std::pair<size_t, size_t>, 8> found;
    SmallList<Card*, 16> cards; // the list as it stood, copied before the first split
};

void BotCardGroup::splitOff(Stretches& s, const char* logged) {
    if (!s.found.empty())
        for (auto& c : group)
            s.cards.push_back(c.get());
    for (auto [from, count] : s.found) {
        if (bot) bot->createGroup(s.cards.span(from, count));
        if (logged) engine::Debug::Log(logged);
    }
    UpdateGroup();
}

void BotCardGroup::CreateSequences() {
    if (isMeld()) return;
    Stretches s;
    size_t start = 0; // the chain so far runs from here to the card looked at
    for (size_t i = 0; i + 1 < group.size(); ++i) {
        const CardValue &a = group[i]->CV, &b = group[i + 1]->CV;
        int step = b.Rank - a.Rank;
        bool near = a.Suit == b.Suit && (step == 1 || step == 2);
        size_t length = i + 1 - start;
        if (near) {
            if (i + 2 == group.size()) {
                s.found.push_back({start, length + 1});
            } else if (step == 2 && length >= 2) {
                // A second gap would stretch the chain too thin: it ends before this one.
                s.found.push_back({start, length});
                start = i + 1;
            }
        } else {
            if (length >= 2) s.found.push_back({start, length});
            start = i + 1;
        }
    }
    splitOff(s, nullptr);
}

void BotCardGroup::CreatePureSequence() {
    if (isMeld()) return;
    Stretches s;
    size_t start = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        bool follows = i > 0 && group[i]->CV.Suit == group[i - 1]->CV.Suit &&
                       group[i]->CV.Rank == group[i - 1]->CV.Rank + 1;
        if (!follows) {
            if (i - start >= 3) s.found.push_back({start, i - start});
            start = i;
        }
    }
    if (group.size() - start >= 3) s.found.push_back({start, group.size() - start});
    splitOff(s, "Creating Pure Seq");
}

// The suits of a group of one rank, as bits; none when the ranks differ.
static std::optional<unsigned> suitsOfOneRank(const std::vector<Ref<Card>>& group, bool& doubled) {
    unsigned suits = 0;
    doubled = false;
    for (auto& c : group) {
        if (c->CV.Rank != group[0]->CV.Rank) return std::nullopt;
        unsigned bit = 1u << c->CV.Suit;
        doubled = doubled || (suits & bit);
        suits |= bit;
    }
    return suits;
}

bool BotCardGroup::isThisSet() {
    bool doubled = false;
    auto suits = group.size() >= 2 ? suitsOfOneRank(group, doubled) : std::nullopt;
    if (!suits || doubled) return false;
    discardCard.clear();
    missingCards.clear();
    for (int suit = 1; suit <= 4; ++suit)
        if (!(*suits & (1u << suit))) missingCards.emplace_back(suit, group[0]->CV.Rank);
    canBeSet = true;
    return true;
}

// Only a hand dealt from more than one deck holds a value twice; such a group of one rank
// still wants the suits it lacks.
bool BotCardGroup::CanBeSet() {
    bool doubled = false;
    auto suits = group.size() >= 2 ? suitsOfOneRank(group, doubled) : std::nullopt;
    if (!suits) return false;
    bool appended = false;
    for (int suit = 1; suit <= 4; ++suit) {
        CardValue want(suit, group[0]->CV.Rank);
        if ((*suits & (1u << suit)) || isRequired(want)) continue;
        missingCards.push_back(want);
        appended = true;
    }
    if (appended) engine::Debug::Log("<color=red>This CAn Be Set</color>");
    return true;
}

const Card* BotCardGroup::GetMinCard() const {
    const Card* min = nullptr;
    for (auto& c : group)
        if (!min || c->CV.CompareTo(min->CV) < 0) min = c.get();
    return min;
}

const Card* BotCardGroup::GetMaxCard() const {
    const Card* max = nullptr;
    for (auto& c : group)
        if (!max || c->CV.CompareTo(max->CV) > 0) max = c.get();
    return max;
}

// Asked again on the same cards, wants and candidates, the look finds what it found.
void BotCardGroup::FindMissingCards() {
    int analysis = analysisNow();
    if (analysis != 0 && lookedIn_ == analysis) return;
    lookForWants();
    lookedIn_ = analysis;
}

void BotCardGroup::lookForWants() {
    canBeSeq = canBeSet = false;
    if (isThisSet() || CanBeSet()) return;
    const Card *min = GetMinCard(), *max = GetMaxCard();
    if (!min || min->CV.equals(max->CV) || min->CV.Suit != max->CV.Suit) {
        ChoosDiscardCard();
        return;
    }
    // One suit: walk its ranks from the lowest card to the highest.
    int suit = min->CV.Suit;
    std::array<int, 15> held{};
    for (auto& c : group)
        held[size_t(std::clamp(c->CV.Rank, 0, 14))] += 1;
    int gaps = 0, gap = 0;
    bool doubled = false;
    for (int r = min->CV.Rank; r <= max->CV.Rank; ++r) {
        if (held[size_t(r)] == 0 && gaps++ == 0) gap = r;
        if (held[size_t(r)] > 1) doubled = true;
    }
    if (doubled || gaps > 1) {
        ChoosDiscardCard();
        return;
    }
    missingCards.clear();
    if (gaps == 0) {
        if (min->CV.Rank > 1) missingCards.emplace_back(suit, min->CV.Rank - 1);
        if (max->CV.Rank < 13) missingCards.emplace_back(suit, max->CV.Rank + 1);
    } else {
        missingCards.emplace_back(suit, gap);
    }
    canBeSeq = true;
}

void BotCardGroup::ChoosDiscardCard() {
    if (isMeld()) {
        discardCard.clear();
        return;
    }
    missingCards.clear();
    discardCard.clear();
    for (auto& c : group)
        discardCard.push_back(c);
}

void BotCardGroup::LogCards() const {
    engine::Debug::Log("<color=green>Bot Group " + std::to_string(transform().GetSiblingIndex()) +
                       " Cards --------------</color>");
    for (auto& c : group)
        if (c) engine::Debug::Log(CardModel::getRank(c->CV.Rank) + " of " + CardModel::getSuit(c->CV.Suit));
}
