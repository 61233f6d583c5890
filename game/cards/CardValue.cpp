/*
 * Orders cards by suit, then rank, and converts them to and from short text such as "10H".
 * ToString and Parse share the two tables, indexed by the card's own numbers with slot 0 as a
 * placeholder, so the text of a valid card parses back to an equal card.
 */
#include "game/cards/CardValue.h"

#include <array>
#include <cctype>

namespace {
constexpr std::array<const char*, 14> kRanks{"?", "A", "2", "3",  "4", "5", "6",
                                             "7", "8", "9", "10", "J", "Q", "K"};
constexpr std::string_view kSuits = "?CDHS";
} // namespace

int CardValue::CompareTo(const CardValue& c2) const {
    if (Suit != c2.Suit) return Suit < c2.Suit ? -1 : 1;
    if (Rank != c2.Rank) return Rank < c2.Rank ? -1 : 1;
    return 0;
}

std::string CardValue::ToString() const {
    std::string s = Rank >= 1 && Rank <= 13 ? kRanks[size_t(Rank)] : std::to_string(Rank);
    s += Suit >= 1 && Suit <= 4 ? kSuits[size_t(Suit)] : '?';
    return s;
}

std::optional<CardValue> CardValue::Parse(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    size_t suit = kSuits.find(char(std::toupper(static_cast<unsigned char>(text.back()))));
    // A "?" is found at 0, the placeholder's slot, so it is refused like an unknown letter.
    if (suit == std::string_view::npos || suit == 0) return std::nullopt;
    std::string rank(text.substr(0, text.size() - 1));
    for (auto& c : rank)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (int r = 1; r <= 13; ++r)
        if (rank == kRanks[size_t(r)]) return CardValue(int(suit), r);
    return std::nullopt;
}
