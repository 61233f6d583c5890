#include "game/autoplay/CardCensus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/cards/Card.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"

namespace {

// Whether a search of the scene from its roots finds this card: not on its way out (nor below an
// object that is), below no other card (what lies below a card is its picture, never another
// card), the first card of its object, in the active scene. Inactive cards count too.
bool inScene(const Card& card, const engine::Scene& active) {
    const engine::GameObject& own = card.gameObject();
    if (own.GetComponentOfClass<Card>() != &card) return false;
    for (const engine::Transform* t = &own.transform();; t = t->parent()) {
        const engine::GameObject& go = t->gameObject();
        if (go.destroyRequested() || (&go != &own && go.GetComponentOfClass<Card>())) return false;
        if (!t->parent()) return go.scene() == &active;
    }
}

int indexOf(const CardValue& v) {
    return v.Suit >= 1 && v.Suit <= 4 && v.Rank >= 1 && v.Rank <= 13 ? (v.Suit - 1) * 13 + v.Rank - 1 : -1;
}

// A value is its suit and rank and nothing else, so equal values have equal bytes.
static_assert(sizeof(CardValue) == 2 * sizeof(int) && std::is_trivially_copyable_v<CardValue>);
bool sameValues(const std::vector<CardValue>& a, const std::vector<CardValue>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(CardValue)) == 0);
}

std::array<const std::vector<engine::Ref<Card>>*, 2> handsOf(User& user, Bot& bot) {
    return {&user.cardsObj, &bot.cardsObj};
}

} // namespace

std::string CardCensus::Check() {
    Table table;
    table.board = BoardManager::instance.get();
    table.user = User::instance.get();
    table.bot = table.board ? table.board->BotAt(0) : nullptr;
    table.dealer = Dealer::instance.get();
    table.waste = Waste::instance.get();
    if (!table.board || !table.user || !table.bot || !table.dealer || !table.waste) return "";

    // Nothing made, destroyed or moved in the hierarchy: the same card objects are in the scene.
    uint64_t hierarchy = engine::GameObject::hierarchyVersion();
    bool moved = hierarchy != hierarchy_;
    if (!moved && sameInputs(table)) return result_;
    if (moved) {
        inScene_.clear();
        const engine::Scene& active = engine::SceneManager::GetActiveScene();
        for (const Card* c : engine::GameObject::FindComponentsOfClass<Card>())
            if (inScene(*c, active)) inScene_.push_back(c);
        std::sort(inScene_.begin(), inScene_.end());
        hierarchy_ = hierarchy;
    }
    takeInputs(table);
    result_ = count(table);
    return result_;
}

bool CardCensus::sameInputs(const Table& table) const {
    const Inputs& in = inputs_;
    if (!(table == in.table) || !sameValues(table.dealer->deck.cardValuesList, in.stock) ||
        !sameValues(table.waste->wastePile, in.pile))
        return false;
    auto hands = handsOf(*table.user, *table.bot);
    for (size_t h = 0; h < 2; ++h) {
        const auto& hand = *hands[h];
        if (hand.size() != in.hands[h].size()) return false;
        // A hand's card in the scene has its value compared below; one that is not makes a
        // fault whatever its value. Nothing was destroyed since the inputs were taken.
        for (size_t i = 0; i < hand.size(); ++i)
            if (!hand[i].madeFor(in.hands[h][i])) return false;
    }
    const auto& objects = table.waste->wastePileObjects;
    if (objects.size() != in.pileObjects.size()) return false;
    for (size_t i = 0; i < objects.size(); ++i)
        if (!objects[i].madeFor(in.pileObjects[i])) return false;
    // A card keeps its object but not always its value: a flying back is turned face up.
    for (size_t i = 0; i < inScene_.size(); ++i)
        if (std::memcmp(&inScene_[i]->CV, &sceneValues_[i], sizeof(CardValue)) != 0) return false;
    return true;
}

void CardCensus::takeInputs(const Table& table) {
    Inputs& in = inputs_;
    in.table = table;
    in.stock = table.dealer->deck.cardValuesList;
    in.pile = table.waste->wastePile;
    auto hands = handsOf(*table.user, *table.bot);
    for (size_t h = 0; h < 2; ++h) {
        in.hands[h].clear();
        for (const auto& r : *hands[h])
            in.hands[h].push_back(r.get());
    }
    in.pileObjects.clear();
    for (const auto& o : table.waste->wastePileObjects)
        in.pileObjects.push_back(o.get());
    sceneValues_.clear();
    for (const Card* c : inScene_)
        sceneValues_.push_back(c->CV);
}

// The count itself, over the card objects the scene held when it was last searched.
std::string CardCensus::count(const Table& table) {
    User& user = *table.user;
    // How many places hold each card of the scene, by its place in inScene_; a pile's card that is
    // not in the scene is kept apart.
    placedTimes_.assign(inScene_.size(), 0);
    strays_.clear();
    auto place = [&](const Card* c) {
        auto at = std::lower_bound(inScene_.begin(), inScene_.end(), c);
        if (at == inScene_.end() || *at != c) return false;
        ++placedTimes_[size_t(at - inScene_.begin())];
        return true;
    };
    values_ = table.dealer->deck.cardValuesList;
    values_.insert(values_.end(), table.waste->wastePile.begin(), table.waste->wastePile.end());
    for (const auto* hand : handsOf(user, *table.bot))
        for (const auto& c : *hand) {
            if (!c || !place(c.get()))
                return std::string("a card of ") + (hand == &user.cardsObj ? "the human's" : "the bot's") +
                       " hand is gone" + (c ? ": " + c->CV.ToString() : "");
            values_.push_back(c->CV);
        }
    for (const auto& o : table.waste->wastePileObjects)
        if (o)
            if (const Card* c = o->GetComponentOfClass<Card>(); c && !place(c)) strays_.push_back(c);
    // Of the card objects in two places, the one at the lowest address is named.
    const Card* twice = nullptr;
    for (size_t i = 0; i < inScene_.size() && !twice; ++i)
        if (placedTimes_[i] > 1) twice = inScene_[i];
    std::sort(strays_.begin(), strays_.end());
    if (auto t = std::adjacent_find(strays_.begin(), strays_.end());
        t != strays_.end() && (!twice || *t < twice))
        twice = *t;
    if (twice) return "one card object in two places: " + twice->CV.ToString();
    // The rest with a value are in flight; the dealer's flying backs carry none.
    for (size_t i = 0; i < inScene_.size(); ++i)
        if (inScene_[i]->CV.Suit != 0 && placedTimes_[i] == 0) values_.push_back(inScene_[i]->CV);

    std::array<int, 52> seen{};
    for (const CardValue& v : values_) {
        int i = indexOf(v);
        if (i < 0)
            return "a card with no such value: suit " + std::to_string(v.Suit) + " rank " +
                   std::to_string(v.Rank);
        if (++seen[size_t(i)] > 1) return v.ToString() + " is on the table twice";
    }
    for (size_t i = 0; i < 52; ++i)
        if (seen[i] == 0) return CardValue(int(i / 13) + 1, int(i % 13) + 1).ToString() + " is missing";
    return "";
}
