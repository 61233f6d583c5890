/*
 * Turns a seed's text into a readable account of the deal it gives. RunVerify checks the argument
 * count and picks the stream and exit status, while VerifyReport parses the seed, derives the deal
 * from it and builds the text. The report is complete before its first line is printed.
 */
#include "app/Verify.h"

#include <cstdio>

#include "game/table/FairDeal.h"

namespace velmora_app {
namespace {

// The space goes in front of every card but the first, so an empty list gives an empty string.
std::string cards(const std::vector<CardValue>& list) {
    std::string s;
    for (const CardValue& c : list)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

} // namespace

std::optional<std::string> VerifyReport(const std::string& seedText) {
    std::optional<fair_deal::Seed> seed = fair_deal::ParseSeed(seedText);
    if (!seed) return std::nullopt;
    fair_deal::Deal deal = fair_deal::DealOf(*seed);
    std::string out;
    out += "seed         " + fair_deal::SeedText(*seed) + "\n";
    out += "fingerprint  " + fair_deal::Fingerprint(*seed) + " (the table shows " +
           fair_deal::ShortFingerprint(*seed) + ")\n";
    out += "The dealer deals one card at a time, first to the seat after the dealer: the first hand\n"
           "goes to the bot when you deal and to you when the bot deals.\n";
    // The positions in these labels are fixed text, not computed: 10 + 10 + 1 + 31 cards make the
    // 52. They hold only while DealOf deals in this order.
    out += "first hand   (cards 1, 3, ..., 19)  " + cards(deal.first) + "\n";
    out += "second hand  (cards 2, 4, ..., 20)  " + cards(deal.second) + "\n";
    out += "upcard       (card 21)              " + deal.upcard.ToString() + "\n";
    out += "stock        (cards 22 to 52, top first)\n             " + cards(deal.stock) + "\n";
    return out;
}

int RunVerify(const std::vector<std::string>& args) {
    // Tested before args[0] is read below, since a bare "velmora verify" arrives here as an empty
    // list.
    if (args.size() != 1) {
        std::fprintf(stderr, "velmora: verify takes one seed: velmora verify SEED\n");
        return 2;
    }
    std::optional<std::string> report = VerifyReport(args[0]);
    if (!report) {
        std::fprintf(stderr,
                     "velmora: '%s' is no deal seed: a seed is 32 hex digits (0-9, a-f), as the score "
                     "board shows it\n",
                     args[0].c_str());
        return 2;
    }
    std::fputs(report->c_str(), stdout);
    return 0;
}

} // namespace velmora_app
