#pragma once
// Where each card of the round is at this frame: the stock, the discard pile, the two hands
// and the cards in flight between them. A card lost or doubled by a move shows up here on
// the frame it happens.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/CardValue.h"

class BoardManager;
class Bot;
class Card;
class Dealer;
class User;
class Waste;
namespace engine {
class GameObject;
}

class CardCensus {
public:
    // Empty when the table holds each of the 52 cards once; otherwise what is wrong. A table
    // scene that is not up yet (no seats) counts as fine.
    std::string Check();

private:
    struct Table {
        BoardManager* board = nullptr;
        User* user = nullptr;
        Bot* bot = nullptr;
        Dealer* dealer = nullptr;
        Waste* waste = nullptr;
        bool operator==(const Table&) const = default;
    };
    // What a count is made from. Most frames move no card from one place to another, so a
    // count holds until one of these differs, and the scene's cards are sorted out again only
    // when its hierarchy changed.
    struct Inputs {
        Table table;
        std::vector<CardValue> stock, pile;
        std::vector<const Card*> hands[2]; // the human's, the bot's
        std::vector<const engine::GameObject*> pileObjects;
    };
    bool sameInputs(const Table& table) const;
    void takeInputs(const Table& table);
    std::string count(const Table& table);

    uint64_t hierarchy_ = ~uint64_t(0);
    std::vector<const Card*> inScene_;   // by address
    std::vector<CardValue> sceneValues_; // theirs when counted
    Inputs inputs_;
    std::string result_;
    std::vector<CardValue> values_;
    std::vector<int> placedTimes_;
    std::vector<const Card*> strays_;
};
