#pragma once
// Provably fair deals: every round's deck comes from a 128-bit seed through a generator anyone
// can re-implement, and the seed's fingerprint is shown before the first card moves.
//
// The seed: 16 bytes, written as 32 lowercase hex digits.
// The fingerprint: SHA-256 of the seed's 16 bytes, 64 lowercase hex digits (the table shows
// the first 12).
// The stream: block k (k = 0, 1, 2, ...) is SHA-256(the seed's 16 bytes || k as 8 bytes
// big-endian); the stream is the blocks' bytes in order, read as 32-bit big-endian words.
// A draw in [0, n) takes the next word w, rejects it when w >= floor(2^32 / n) * n (so every
// answer is equally likely) and takes another, else answers w % n.
// The deck: the fresh ordered deck (Club Ace to King, Diamond, Heart, Spade) shuffled by one
// pass of Sattolo's shuffle: for i from 51 down to 1, swap cards i and j, j a draw in [0, i).
// Index 0 is dealt first: cards 0 to 19 one at a time to the two seats starting at the seat
// after the dealer (so the even indices to that seat, the odd ones to the other), card 20 is
// the upcard and cards 21 to 51 are the stock from its top.
// The round seeds: fresh from the system's entropy, or, when the run has a seed N (--seed N),
// the first 16 bytes of SHA-256("velmora-deal" || N in decimal || ":" || r in decimal), r
// counting the rounds dealt in the run from 0.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/CardValue.h"

namespace fair_deal {

using Seed = std::array<uint8_t, 16>;
using Digest = std::array<uint8_t, 32>;

Digest Sha256(const void* data, size_t size);
std::string Hex(const uint8_t* bytes, size_t size); // lowercase
std::string SeedText(const Seed& seed);
// Exactly 32 hex digits, of either case; none for anything else.
std::optional<Seed> ParseSeed(std::string_view text);

std::string Fingerprint(const Seed& seed);      // all 64 hex digits
std::string ShortFingerprint(const Seed& seed); // the first 12, as the table shows it

// A draw in [0, n) from a source of words, rejecting the words that would favour the low
// answers; 0 when n < 1.
int DrawBelow(int n, const std::function<uint32_t()>& nextWord);

// The seed's stream of words and its draws.
class Stream {
public:
    explicit Stream(const Seed& seed) : seed_(seed) {}
    uint32_t NextWord();
    int Below(int n); // uniform in [0, n); 0 when n < 1

private:
    Seed seed_;
    uint64_t block_ = 0;
    Digest bytes_{};
    size_t used_ = bytes_.size(); // no block yet
};

// The seed's deck of `deckCount` packs, index 0 dealt first.
std::vector<CardValue> DeckOf(const Seed& seed, int deckCount = 1);

// A two-seat deal read from the seed's deck, in dealing order.
struct Deal {
    std::vector<CardValue> first, second; // the seat after the dealer, then the dealer
    CardValue upcard{0, 0};
    std::vector<CardValue> stock; // from the top
};
Deal DealOf(const Seed& seed);

Seed FreshSeed(); // from the system's entropy
Seed DerivedSeed(uint64_t runSeed, uint64_t round);
// The next round's seed: derived from the run's seed when it has one, else fresh.
Seed NextRoundSeed();

} // namespace fair_deal
