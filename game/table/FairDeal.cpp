/*
 * Turns a 16-byte seed into a repeatable deck and hashes the same seed for its fingerprint.
 * NextRoundSeed picks the seed, DeckOf lets Deck draw from a Stream over it, and DealOf cuts the
 * resulting cards into hands, upcard and stock. The byte order, the rejection rule and the order
 * of draws are all part of the result: change one and the same seed gives another deck.
 */
#include "game/table/FairDeal.h"

#include <openssl/evp.h>

#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/cards/Deck.h"

namespace fair_deal {

Digest Sha256(const void* data, size_t size) {
    Digest out{};
    unsigned int length = 0;
    // EVP_Digest fails only when the library cannot allocate; the round is then dealt from a
    // digest of zeros, which `velmora verify` will not confirm, and the log says why.
    if (EVP_Digest(data, size, out.data(), &length, EVP_sha256(), nullptr) != 1 || length != out.size()) {
        engine::Debug::LogError("SHA-256 failed: the deal cannot be verified");
        out.fill(0);
    }
    return out;
}

// High half of the byte first, so 10 is written "0a" and every byte takes two digits.
std::string Hex(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        s += kDigits[bytes[i] >> 4];
        s += kDigits[bytes[i] & 15];
    }
    return s;
}

std::string SeedText(const Seed& seed) {
    return Hex(seed.data(), seed.size());
}

std::optional<Seed> ParseSeed(std::string_view text) {
    // Checking the length first keeps both indices in the loop below within the text.
    if (text.size() != 2 * sizeof(Seed)) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Seed seed{};
    for (size_t i = 0; i < seed.size(); ++i) {
        int high = nibble(text[2 * i]), low = nibble(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        seed[i] = uint8_t(high << 4 | low);
    }
    return seed;
}

std::string Fingerprint(const Seed& seed) {
    Digest d = Sha256(seed.data(), seed.size());
    return Hex(d.data(), d.size());
}

std::string ShortFingerprint(const Seed& seed) {
    return Fingerprint(seed).substr(0, 12);
}

uint32_t Stream::NextWord() {
    // used_ starts at 32, so the first call already builds block 0; after that a block lasts eight
    // words.
    if (used_ + 4 > bytes_.size()) {
        uint8_t input[sizeof(Seed) + 8];
        std::copy(seed_.begin(), seed_.end(), input);
        // Shifts run 56, 48, down to 0, so block 1 is written as seven zero bytes and then 1.
        for (int i = 0; i < 8; ++i)
            input[sizeof(Seed) + size_t(i)] = uint8_t(block_ >> (56 - 8 * i));
        bytes_ = Sha256(input, sizeof input);
        ++block_;
        used_ = 0;
    }
    const uint8_t* b = bytes_.data() + used_;
    used_ += 4;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

int DrawBelow(int n, const std::function<uint32_t()>& nextWord) {
    if (n < 1) return 0;
    // 64 bits are needed because the limit can be 2^32 itself, when n is a power of two. For n =
    // 10 it is 4294967290, so the top six words are drawn again.
    const uint64_t span = uint64_t(n), limit = ((uint64_t(1) << 32) / span) * span;
    uint64_t w;
    do
        w = nextWord();
    while (w >= limit);
    return int(w % span);
}

int Stream::Below(int n) {
    return DrawBelow(n, [this] { return NextWord(); });
}

std::vector<CardValue> DeckOf(const Seed& seed, int deckCount) {
    Stream stream(seed);
    // The callback holds the stream by reference, so the stream is declared first and outlives the
    // deck.
    Deck deck(deckCount, [&](int n) { return stream.Below(n); });
    return deck.cardValuesList;
}

Deal DealOf(const Seed& seed) {
    std::vector<CardValue> cards = DeckOf(seed);
    Deal deal;
    // Needs at least 21 cards; one pack of 52 leaves 31 for the stock.
    for (size_t i = 0; i < 20; ++i)
        (i % 2 == 0 ? deal.first : deal.second).push_back(cards[i]);
    deal.upcard = cards[20];
    deal.stock.assign(cards.begin() + 21, cards.end());
    return deal;
}

Seed FreshSeed() {
    std::random_device device; // the system's entropy (getrandom on Linux)
    Seed seed{};
    // Four draws of four bytes fill the seed.
    for (size_t i = 0; i < seed.size(); i += 4) {
        uint32_t w = device();
        for (size_t k = 0; k < 4; ++k)
            seed[i + k] = uint8_t(w >> (8 * k));
    }
    return seed;
}

Seed DerivedSeed(uint64_t runSeed, uint64_t round) {
    // The colon keeps the pairs apart: run 1, round 23 and run 12, round 3 would otherwise hash
    // the same text.
    std::string input = "velmora-deal" + std::to_string(runSeed) + ":" + std::to_string(round);
    Digest d = Sha256(input.data(), input.size());
    Seed seed{};
    std::copy(d.begin(), d.begin() + seed.size(), seed.begin());
    return seed;
}

Seed NextRoundSeed() {
    // The count starts again whenever the run's generator is seeded anew.
    static uint64_t generation = 0, dealt = 0;
    if (generation != engine::Random::Generation()) {
        generation = engine::Random::Generation();
        dealt = 0;
    }
    std::optional<uint64_t> run = engine::Random::RunSeed();
    // Counted even when the run has no seed; the first round after a reset is 0.
    uint64_t round = dealt++;
    return run ? DerivedSeed(*run, round) : FreshSeed();
}

} // namespace fair_deal
