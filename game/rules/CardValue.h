#pragma once
// The value of one playing card. The Ace is always rank 1, the lowest card.
#include <optional>
#include <string>
#include <string_view>

class CardValue {
public:
    int Suit = 0; // 1 Club, 2 Diamond, 3 Heart, 4 Spade
    int Rank = 0; // 1 Ace, 2 to 10, 11 Jack, 12 Queen, 13 King

    CardValue() = default;
    CardValue(int suit, int rank) : Suit(suit), Rank(rank) {}

    // The card's identity: suit and rank.
    bool equals(const CardValue& c2) const { return Suit == c2.Suit && Rank == c2.Rank; }
    // By suit, then rank: -1, 0 or 1. The order groups and hands are sorted in.
    int CompareTo(const CardValue& c2) const;
    // Deadwood points: the rank up to 9, ten for Ten, Jack, Queen and King.
    int GetPoints() const { return Rank >= 10 ? 10 : Rank; }

    // Rank only; the suit is ignored.
    friend bool operator<(const CardValue& a, const CardValue& b) { return a.Rank < b.Rank; }
    friend bool operator>(const CardValue& a, const CardValue& b) { return a.Rank > b.Rank; }
    friend bool operator<=(const CardValue& a, const CardValue& b) { return a.Rank <= b.Rank; }
    friend bool operator>=(const CardValue& a, const CardValue& b) { return a.Rank >= b.Rank; }

    // Short notation, rank then suit: "AC", "10H", "QS".
    std::string ToString() const;
    static std::optional<CardValue> Parse(std::string_view text);

    // Index of a card in a face set (each suit from Two to King, then its Ace); -1 for a suit
    // outside 1 to 4.
    static int FaceIndex(int suit, int rank);
    // Names for the debug log ("Heart", "Queen"); a number for anything else, the Ace's 1 too.
    static std::string SuitName(int suit);
    static std::string RankName(int rank);
};
