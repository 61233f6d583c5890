#include "game/hints/Hints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/rules/BestMelds.h"
#include "game/rules/Rules.h"

namespace hints {

namespace {

bool same(const std::vector<CardValue>& a, const std::vector<CardValue>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CardValue& x, const CardValue& y) { return x.equals(y); });
}

bool holds(const std::vector<CardValue>& cards, const CardValue& card) {
    return std::any_of(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(card); });
}

std::vector<CardValue> without(const std::vector<CardValue>& hand, size_t i) {
    std::vector<CardValue> kept = hand;
    kept.erase(kept.begin() + std::ptrdiff_t(i));
    return kept;
}

// A small generator of our own, seeded from the visible state: the estimate is the same for
// the same view of the table, and the game's own generator is never drawn from.
struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return size_t(next() % n); }
};

uint64_t seedOf(const std::vector<CardValue>& kept, const VisibleState& state) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto* list : {&kept, &state.pile, &state.botTook, &state.botPassed, &state.botHolds}) {
        mix(0xFF);
        for (const CardValue& c : *list)
            mix(uint64_t(c.Suit * 16 + c.Rank));
    }
    mix(uint64_t(state.botStockDraws));
    return h;
}

// The bot's unmelded cards after laying off on the knocker's melds, repeated while one fits,
// as a run laid off on grows at its ends.
int afterLayOffs(std::vector<CardValue> deadwood, std::vector<std::vector<CardValue>> melds) {
    for (bool laid = true; laid;) {
        laid = false;
        for (size_t i = 0; i < deadwood.size() && !laid; ++i)
            for (auto& meld : melds) {
                Enums::Meld kind = rules::MeldOf(meld);
                if (rules::LayoffFit(kind, meld, deadwood[i]) == rules::Fit::None) continue;
                meld.push_back(deadwood[i]);
                rules::Sort(meld);
                deadwood.erase(deadwood.begin() + std::ptrdiff_t(i));
                laid = true;
                break;
            }
    }
    return rules::Points(deadwood);
}

} // namespace

bool VisibleState::operator==(const VisibleState& o) const {
    return phase == o.phase && same(hand, o.hand) && same(pile, o.pile) && stockOffered == o.stockOffered &&
           faceUpOffered == o.faceUpOffered && passOffered == o.passOffered && knockLimit == o.knockLimit &&
           same(botTook, o.botTook) && same(botPassed, o.botPassed) && same(botHolds, o.botHolds) &&
           botStockDraws == o.botStockDraws;
}

bool Hint::operator==(const Hint& o) const {
    bool cards = discard.has_value() == o.discard.has_value() && (!discard || discard->equals(*o.discard));
    return draw == o.draw && cards && leaves == o.leaves && declare == o.declare &&
           undercutPercent == o.undercutPercent;
}

// A card the bot took says it collects that rank or that stretch of the suit; a card it let
// lie or threw says it does not. Taking is the stronger sign: a bot takes only what melds,
// but passes many cards for want of room.
int BotInterest(const CardValue& card, const VisibleState& state) {
    int interest = 0;
    for (const CardValue& t : state.botTook) {
        if (t.equals(card)) continue;
        if (t.Rank == card.Rank)
            interest += 4;
        else if (t.Suit == card.Suit && std::abs(t.Rank - card.Rank) <= 2)
            interest += 3;
    }
    for (const CardValue& p : state.botPassed) {
        if (p.equals(card)) continue;
        if (p.Rank == card.Rank)
            interest -= 2;
        else if (p.Suit == card.Suit && std::abs(p.Rank - card.Rank) == 1)
            interest -= 1;
    }
    return interest;
}

// The model. The bot holds the cards it took openly and has not thrown, and the rest of its
// ten come from the cards the human has not seen (not in the human's hand, on the pile or
// held openly by the bot), each as likely as another. A bot that has drawn face down kept the
// best of what it saw, so each sample deals it its unknown cards plus one more for every such
// draw (up to six) and keeps its melds and its lowest unmelded cards to make ten. It then lays
// off on the knocker's melds; the round is an undercut when what is left is at or below the
// knocker's deadwood. Its own arrangement habits and the order of the stock are not modelled.
double UndercutRisk(const std::vector<CardValue>& kept, int deadwood, const VisibleState& state,
                    int samples) {
    if (samples <= 0) return 0;
    std::vector<CardValue> unseen;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            CardValue c(suit, rank);
            if (!holds(kept, c) && !holds(state.hand, c) && !holds(state.pile, c) &&
                !holds(state.botHolds, c))
                unseen.push_back(c);
        }
    const size_t known = std::min(state.botHolds.size(), size_t(rules::kHandSize));
    const size_t unknown = size_t(rules::kHandSize) - known;
    const size_t dealt = std::min(unseen.size(), unknown + size_t(std::clamp(state.botStockDraws, 0, 6)));
    std::vector<std::vector<CardValue>> melds = BestMelds(kept).melds;
    SplitMix random{seedOf(kept, state)};
    int undercuts = 0;
    for (int s = 0; s < samples; ++s) {
        std::vector<CardValue> pool = unseen;
        std::vector<CardValue> bot(state.botHolds.begin(), state.botHolds.begin() + std::ptrdiff_t(known));
        for (size_t i = 0; i < dealt; ++i) {
            size_t pick = i + random.below(pool.size() - i);
            std::swap(pool[i], pool[pick]);
            bot.push_back(pool[i]);
        }
        Melds best = BestMelds(bot);
        size_t melded = bot.size() - best.deadwood.size();
        // Keep ten: every meld (a longer one could spare a card, counted as none), then the
        // lowest of the rest.
        std::vector<CardValue> rest = best.deadwood;
        std::stable_sort(rest.begin(), rest.end(), [](const CardValue& a, const CardValue& b) {
            return a.GetPoints() < b.GetPoints();
        });
        size_t room = melded >= size_t(rules::kHandSize) ? 0 : size_t(rules::kHandSize) - melded;
        rest.resize(std::min(rest.size(), room));
        if (afterLayOffs(rest, melds) <= deadwood) ++undercuts;
    }
    return double(undercuts) / samples;
}

Hint Advise(const VisibleState& state) {
    Hint hint;
    if (state.phase == Phase::Draw && state.hand.size() == size_t(rules::kHandSize)) {
        bool upcard =
            state.faceUpOffered && !state.pile.empty() && TakesUpcard(state.hand, state.pile.back());
        hint.draw = upcard                ? Draw::FaceUp
                    : state.stockOffered  ? Draw::Stock
                    : state.passOffered   ? Draw::Pass
                    : state.faceUpOffered ? Draw::FaceUp
                                          : Draw::None;
        return hint;
    }
    if (state.phase != Phase::Discard || state.hand.size() != size_t(rules::kHandSize) + 1) return hint;

    if (LeastDeadwood(state.hand) == 0) { // every card melds: nothing to throw
        hint.declare = Enums::GameState::BigGin;
        return hint;
    }
    // Least deadwood first; of equal throws the one the bot seems to want least, then the
    // higher rank (as the declare controls throw it), then the earlier card.
    size_t best = 0;
    int least = 0, interest = 0;
    for (size_t i = 0; i < state.hand.size(); ++i) {
        int points = LeastDeadwood(without(state.hand, i));
        int wanted = BotInterest(state.hand[i], state);
        bool better =
            i == 0 || points < least ||
            (points == least &&
             (wanted < interest || (wanted == interest && state.hand[i].Rank > state.hand[best].Rank)));
        if (better) best = i, least = points, interest = wanted;
    }
    hint.discard = state.hand[best];
    hint.leaves = least;
    if (least == 0)
        hint.declare = Enums::GameState::Gin;
    else if (least <= state.knockLimit) {
        hint.declare = Enums::GameState::Knock;
        double risk = UndercutRisk(without(state.hand, best), least, state);
        hint.undercutPercent = int(std::lround(risk * 100));
    }
    return hint;
}

std::string CardName(const CardValue& card) {
    static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* suits[] = {"?", "\u2663", "\u2666", "\u2665", "\u2660"};
    const char* rank = card.Rank >= 1 && card.Rank <= 13 ? ranks[card.Rank] : ranks[0];
    const char* suit = card.Suit >= 1 && card.Suit <= 4 ? suits[card.Suit] : suits[0];
    return std::string(rank) + suit;
}

} // namespace hints
