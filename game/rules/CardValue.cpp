/*
 * Orders cards, converts them to and from short text, and maps them to face indexes and log names.
 * Suits and ranks count from 1, so the text tables carry a filler at position 0 and are indexed
 * without an offset.
 */
#include "game/rules/CardValue.h"

#include <array>
#include <cctype>
#include <string>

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

// An unknown rank is written as its number and an unknown suit as "?", so a default card reads
// "0?".
std::string CardValue::ToString() const {
    std::string s = Rank >= 1 && Rank <= 13 ? kRanks[size_t(Rank)] : std::to_string(Rank);
    s += Suit >= 1 && Suit <= 4 ? kSuits[size_t(Suit)] : '?';
    return s;
}

std::optional<CardValue> CardValue::Parse(std::string_view text) {
    // Only the Ten needs two characters for its rank, hence two or three in all.
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    size_t suit = kSuits.find(char(std::toupper(static_cast<unsigned char>(text.back()))));
    // Position 0 is the filler, so a typed "?" is refused as a suit. Lower case is accepted: "10h"
    // gives suit 3, rank 10.
    if (suit == std::string_view::npos || suit == 0) return std::nullopt;
    std::string rank(text.substr(0, text.size() - 1));
    for (auto& c : rank)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (int r = 1; r <= 13; ++r)
        if (rank == kRanks[size_t(r)]) return CardValue(int(suit), r);
    return std::nullopt;
}

// The Two of Clubs gives 0, the Ace of Clubs 12 and the Ace of Diamonds 13 + 12 = 25. The rank is
// not checked.
int CardValue::FaceIndex(int suit, int rank) {
    if (suit < 1 || suit > 4) return -1;
    return (suit - 1) * 13 + (rank == 1 ? 12 : rank - 2);
}

std::string CardValue::SuitName(int suit) {
    static constexpr std::array<const char*, 5> kNames{"", "Club", "Diamond", "Heart", "Spade"};
    return suit >= 1 && suit <= 4 ? kNames[size_t(suit)] : std::to_string(suit);
}

std::string CardValue::RankName(int rank) {
    switch (rank) {
    case 0:
        return "Joker";
    case 11:
        return "Jack";
    case 12:
        return "Queen";
    case 13:
        return "King";
    case 14:
        return "Ace";
    case 15:
        return "<color=red>NC</color>";
    default:
        return std::to_string(rank);
    }
}
