#include "game/autoplay/CardCensus.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/cards/Card.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"

namespace {

// This runs every frame over the whole scene, so it compares exact types (one program, one
// type record per class, and nothing derives from Card) instead of casting every component.
const Card* cardOn(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (&typeid(*c) == &typeid(Card)) return static_cast<const Card*>(c.get());
    return nullptr;
}

// Every card object of the scene that is not on its way out (nor below one that is), inactive
// ones included. What lies below a card is its picture, never another card.
void collect(const engine::Transform& t, std::vector<const Card*>& out) {
    const engine::GameObject& go = t.gameObject();
    if (go.destroyRequested()) return;
    if (const Card* c = cardOn(go)) {
        out.push_back(c);
        return;
    }
    for (int i = 0; i < t.childCount(); ++i)
        collect(*t.GetChild(i), out);
}

int indexOf(const CardValue& v) {
    return v.Suit >= 1 && v.Suit <= 4 && v.Rank >= 1 && v.Rank <= 13 ? (v.Suit - 1) * 13 + v.Rank - 1 : -1;
}

} // namespace

std::string CardCensus::Check() {
    BoardManager* board = BoardManager::instance.get();
    User* user = User::instance.get();
    Bot* bot = board ? board->BotAt(0) : nullptr;
    Dealer* dealer = Dealer::instance.get();
    Waste* waste = Waste::instance.get();
    if (!board || !user || !bot || !dealer || !waste) return "";

    // Every card object the scene still holds; a card of a hand must be one of them.
    inScene_.clear();
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        collect(scene.root(i).transform(), inScene_);
    std::sort(inScene_.begin(), inScene_.end());

    values_ = dealer->deck.cardValuesList;
    values_.insert(values_.end(), waste->wastePile.begin(), waste->wastePile.end());
    placed_.clear();
    for (const auto* hand : {&user->cardsObj, &bot->cardsObj})
        for (const auto& c : *hand) {
            if (!c || !std::binary_search(inScene_.begin(), inScene_.end(), c.get()))
                return std::string("a card of ") + (hand == &user->cardsObj ? "the human's" : "the bot's") +
                       " hand is gone" + (c ? ": " + c->CV.ToString() : "");
            values_.push_back(c->CV);
            placed_.push_back(c.get());
        }
    for (const auto& o : waste->wastePileObjects)
        if (o)
            if (const Card* c = cardOn(*o)) placed_.push_back(c);
    std::sort(placed_.begin(), placed_.end());
    if (auto twice = std::adjacent_find(placed_.begin(), placed_.end()); twice != placed_.end())
        return "one card object in two places: " + (*twice)->CV.ToString();
    // The rest with a value are in flight; the dealer's flying backs carry none.
    for (const Card* c : inScene_)
        if (c->CV.Suit != 0 && !std::binary_search(placed_.begin(), placed_.end(), c))
            values_.push_back(c->CV);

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
