// fair_deal::ParseSeed, as `velmora verify SEED` reads a seed: whatever it accepts is 32 hex
// digits that read back, in lowercase, as the same seed; an accepted seed's report names 52
// different cards.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "app/Verify.h"
#include "game/table/FairDeal.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string lower(std::string_view text) {
    std::string s(text);
    // tolower is undefined for negative values other than EOF, which a plain char of 0x80 or above
    // can be, hence the cast.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class DealSeedTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        std::optional<fair_deal::Seed> seed = fair_deal::ParseSeed(text);
        // Worked out apart from ParseSeed, so the two can be compared. all_of holds for an empty
        // text, so it is the length test that refuses one; 31 digits or a trailing line break fail
        // it too.
        bool hex = text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
        fuzz::Check(seed.has_value() == hex, "exactly the texts of 32 hex digits are seeds");
        // Asked before the return below, so that refused texts reach VerifyReport as well.
        fuzz::Check(velmora_app::VerifyReport(std::string(text)).has_value() == hex,
                    "verify answers exactly the seeds");
        if (!seed) return;
        fuzz::Check(fair_deal::SeedText(*seed) == lower(text), "a seed reads back as its text");
        fair_deal::Deal deal = fair_deal::DealOf(*seed);
        // The set drops repeats: 1 upcard + 10 + 10 + 31 gives 52 names, and one card dealt twice
        // leaves at most 51 even when each list has its right size.
        std::set<std::string> names{deal.upcard.ToString()};
        for (auto* list : {&deal.first, &deal.second, &deal.stock})
            for (const CardValue& c : *list)
                names.insert(c.ToString());
        fuzz::Check(deal.first.size() == 10 && deal.second.size() == 10 && deal.stock.size() == 31 &&
                        names.size() == 52,
                    "a seed deals 10 + 10 cards, the upcard and 31 in the stock, each card once");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("deal-seed", DealSeedTarget);
