/*
 * Checks JSON reports of played card tables by working out deadwood, scores, winners and coin
 * balances again and noting each disagreement as a line in a Tally. Both CheckReport functions
 * feed a Walk, which takes the mode first, then the tables in order, then the remaining members;
 * one works on a parsed document and the other on a stream. Walk hands tables to CheckTable, which
 * passes each round to checkRound and adds up the scores. The small readers throw Malformed when
 * something is missing or of the wrong type, and it is caught around a round, a table or the
 * closing members, so one broken part becomes one fault and checking goes on after it.
 */
#include "tools/ReportCheck.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <stdexcept>

namespace report_check {
namespace {

// A report that lacks what its shape promises; caught for the round or table it is in.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The test for the key has to come first, because operator[] on a const object must not be given a
// key that is absent. The result refers into the object and lives no longer than it does.
const Json& member(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw Malformed(std::string("no \"") + key + "\"");
    return object[key];
}
// A number written with a fraction is refused even when it is whole: 3.0 is stored as a floating
// value and fails the test.
int integer(const Json& object, const char* key) {
    const Json& v = member(object, key);
    if (!v.is_number_integer()) throw Malformed(std::string("\"") + key + "\" is no integer");
    return v.get<int>();
}
std::string text(const Json& object, const char* key) {
    const Json& v = member(object, key);
    if (!v.is_string()) throw Malformed(std::string("\"") + key + "\" is no text");
    return v.get<std::string>();
}
const Json& list(const Json& object, const char* key) {
    const Json& v = member(object, key);
    if (!v.is_array()) throw Malformed(std::string("\"") + key + "\" is no list");
    return v;
}

// A card as the report writes it, rank then suit ("AC", "10H", "QS"): its place among the
// 52 and its deadwood points.
struct Card {
    int index, points;
};
// The length test makes the rank fill the whole name but its last letter. "10H" matches rank 9,
// and H is suit 2, so its index is 2 * 13 + 9 = 35 and its points are min(10, 10) = 10. "AC" gives
// index 0 and 1 point, and a king min(13, 10) = 10.
Card card(const Json& name) {
    if (!name.is_string()) throw Malformed("a card that is no text");
    const std::string s = name.get<std::string>();
    static const std::string ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const std::string suits = "CDHS";
    if (s.size() >= 2)
        for (int r = 0; r < 13; ++r)
            if (s.size() == ranks[r].size() + 1 && s.compare(0, ranks[r].size(), ranks[r]) == 0)
                if (size_t suit = suits.find(s.back()); suit != std::string::npos)
                    return {int(suit) * 13 + r, std::min(r + 1, 10)};
    throw Malformed("no such card " + s);
}

using Mask = std::bitset<52>;
// Turns a list of cards into a set, so two hands can be compared with a single &. A repeated card
// throws, because a set would hide it; `what` names the hand in the message.
Mask cards(const Json& names, const std::string& what) {
    Mask m;
    for (auto& n : names) {
        Card c = card(n);
        if (m[size_t(c.index)]) throw Malformed(what + " holds " + n.get<std::string>() + " twice");
        m.set(size_t(c.index));
    }
    return m;
}

// Deadwood as the groups show it: groups that are no run or set, and cards in no group.
int shownDeadwood(const Json& hand, const Json& groups, const std::string& what) {
    // The hand is read first, so that each grouped card can be checked against it. A group that
    // names a card not held, or one already grouped, makes the sum meaningless and throws.
    Mask grouped, held = cards(hand, what);
    int sum = 0;
    for (auto& g : groups) {
        std::string meld = text(g, "meld");
        for (auto& n : list(g, "cards")) {
            Card c = card(n);
            if (!held[size_t(c.index)])
                throw Malformed(what + " groups " + n.get<std::string>() + ", not held");
            if (grouped[size_t(c.index)])
                throw Malformed(what + " groups " + n.get<std::string>() + " twice");
            grouped.set(size_t(c.index));
            // The group's label decides: cards under any other label count in full. With a Run of
            // 4C 5C 6C, a group of KD and KS under another label and a loose 2H, the pair adds 20
            // here and the 2H adds 2 below, which makes 22.
            if (meld != "Run" && meld != "Set") sum += c.points;
        }
    }
    for (auto& n : hand)
        if (Card c = card(n); !grouped[size_t(c.index)]) sum += c.points;
    return sum;
}

// The defaulted comparison covers all four members, so a round with the right score but the wrong
// bonus or undercut flag is still a fault.
struct Outcome {
    int user, bot, bonus;
    bool undercut;
    bool operator==(const Outcome&) const = default;
};
std::string describe(const Outcome& o) {
    return "user " + std::to_string(o.user) + " bot " + std::to_string(o.bot) + " bonus " +
           std::to_string(o.bonus) + (o.undercut ? " undercut" : "");
}

// The table of outcomes: a knock needs less deadwood than the defender (a tie goes to the
// defender, with 25 for the undercut); gin adds 25 and big gin 50.
Outcome scored(bool byUser, const std::string& declaration, int U, int B) {
    // A user who knocks with 6 against 20 scores 14. With 10 against 10 the knock fails and the
    // bot gets 0 + 25. Gin with 0 against 30 gives 30 + 25 = 55.
    bool knock = declaration == "Knock";
    int bonus = declaration == "BigGin" ? 50 : declaration == "Gin" ? 25 : 0;
    // The || binds before the ?:, so anything but a knock takes the first branch, and gin cannot
    // be undercut. The line for the bot below is its mirror image.
    if (byUser)
        return B > U || !knock ? Outcome{B - U + bonus, 0, bonus, false} : Outcome{0, U - B + 25, 25, true};
    return U > B || !knock ? Outcome{0, U - B + bonus, bonus, false} : Outcome{B - U + 25, 0, 25, true};
}

// One round; the faults it shows are added with `where`.
void checkRound(const Json& r, const std::string& mode, const std::string& where, Tally& tally) {
    // Notes a fault and lets the round go on, unlike a throw, which ends it. It returns nothing,
    // so `return fault(...)` notes the line and leaves in one step.
    auto fault = [&](const std::string& line) { tally.faults.push_back(where + ": " + line); };
    std::string declarer = text(r, "declarer"), declaration = text(r, "declaration");
    // What follows depends on who declared and how, so an unknown word ends the check of this
    // round.
    if (declarer != "user" && declarer != "bot") return fault("declarer " + declarer);
    if (declaration != "Knock" && declaration != "Gin" && declaration != "BigGin")
        return fault("declaration " + declaration);
    if (mode == "straight" && declaration == "Knock")
        fault("a knock in Straight, where only gin ends a round");
    bool byUser = declarer == "user";
    const Json &userHand = list(r, "userHand"), &botHand = list(r, "botHand");
    Mask user = cards(userHand, "the user's hand"), bot = cards(botHand, "the bot's hand");
    if ((user & bot).any()) fault("a card in both hands");
    // Big gin keeps the eleventh card, but the bot may go big gin beside loose cards and throws
    // one of them.
    size_t declarerCards = declaration == "BigGin" ? 11 : 10;
    const Json& declarerHand = byUser ? userHand : botHand;
    const Json& defenderHand = byUser ? botHand : userHand;
    bool botBigGin = !byUser && declaration == "BigGin";
    // A bot's big gin may show 11 cards or 10; a user's must show 11. A knock or plain gin shows
    // 10 for either side.
    if (declarerHand.size() != declarerCards && !(botBigGin && declarerHand.size() == 10))
        fault("the declarer holds " + std::to_string(declarerHand.size()) + " cards");
    if (defenderHand.size() != 10)
        fault("the defender holds " + std::to_string(defenderHand.size()) + " cards");

    // Cards are laid off by the defender, and the report still lists them in the defender's hand,
    // so they are looked up there.
    Mask defender = byUser ? bot : user;
    int laid = 0;
    const Json& laidOff = list(r, "laidOff");
    for (auto& n : laidOff) {
        Card c = card(n);
        if (!defender[size_t(c.index)])
            fault("laid off " + n.get<std::string>() + ", which the defender did not hold");
        laid += c.points;
    }
    if (declaration != "Knock" && !laidOff.empty()) fault("lay-offs after " + declaration);

    int U = integer(r, "userDeadwood"), B = integer(r, "botDeadwood");
    int userShown = shownDeadwood(userHand, list(r, "userGroups"), "the user's hand");
    int botShown = shownDeadwood(botHand, list(r, "botGroups"), "the bot's hand");
    // Laid-off points come off the defender's side only. If the user knocks, the bot's groups show
    // 18 and 5 points are laid off, the bot's deadwood must read 13, while the user's must equal
    // what the user's groups show.
    if (U != (byUser ? userShown : userShown - laid))
        fault("user deadwood " + std::to_string(U) + ", the groups show " + std::to_string(userShown) +
              " and " + std::to_string(laid) + " laid off");
    if (B != (byUser ? botShown - laid : botShown))
        fault("bot deadwood " + std::to_string(B) + ", the groups show " + std::to_string(botShown) +
              " and " + std::to_string(laid) + " laid off");

    const Json& undercut = member(r, "undercut");
    if (!undercut.is_boolean()) throw Malformed("\"undercut\" is no truth value");
    Outcome got{integer(r, "userScore"), integer(r, "botScore"), integer(r, "bonus"), undercut.get<bool>()};
    // The expected outcome uses the deadwood the report states, not the one worked out above. A
    // wrong deadwood is therefore one fault, and the score is judged separately against the stated
    // numbers.
    Outcome want = scored(byUser, declaration, U, B);
    if (!(got == want))
        fault(declarer + " " + declaration + " with " + std::to_string(U) + " against " + std::to_string(B) +
              ": " + describe(got) + ", the table says " + describe(want));
    // The seed and the deal are optional: a round without them is not faulted, but once present
    // they must be well formed.
    if (r.contains("dealSeed")) {
        std::string seed = text(r, "dealSeed");
        if (seed.size() != 32 || seed.find_first_not_of("0123456789abcdef") != std::string::npos)
            fault("deal seed \"" + seed + "\" is not 32 lowercase hex digits");
    }
    if (r.contains("dealt")) {
        const Json& dealt = member(r, "dealt");
        std::string first = text(dealt, "first");
        if (first != "user" && first != "bot") fault("dealt first to " + first);
        const Json &toUser = list(dealt, "user"), &toBot = list(dealt, "bot");
        if (toUser.size() != 10 || toBot.size() != 10)
            fault("dealt " + std::to_string(toUser.size()) + " and " + std::to_string(toBot.size()) +
                  " cards");
        // The two hands and the upcard must be 21 different cards. Putting the upcard in a mask of
        // its own lets the same & find it in either hand.
        Mask upcard;
        upcard.set(size_t(card(member(dealt, "upcard")).index));
        Mask u = cards(toUser, "the user's deal"), b = cards(toBot, "the bot's deal");
        if ((u & b).any() || ((u | b) & upcard).any()) fault("a card dealt twice");
    }
    // The member is left out when it does not apply, so its presence is what gets counted.
    if (r.contains("cycleBroken")) {
        if (r["cycleBroken"] != true) fault("\"cycleBroken\" is written only as true");
        ++tally.cycleBroken;
    }
}

// A round's score for the table's totals; one that cannot be read is a fault of the round.
int scoreOf(const Json& round, const char* key) {
    return round.is_object() && round.contains(key) && round[key].is_number_integer() ? round[key].get<int>()
                                                                                      : 0;
}

} // namespace

void CheckTable(const Json& table, const std::string& mode, const Rules& rules, const std::string& where,
                Tally& tally) {
    // Counted before anything is read, so a table that turns out to be malformed still counts.
    ++tally.tables;
    try {
        const Json& rounds = list(table, "rounds");
        const Json& winner = member(table, "winner");
        int before = integer(table, "coinsBefore"), after = integer(table, "coinsAfter");
        if (before < 0 || after < 0) tally.faults.push_back(where + ": a balance below 0");
        if (rounds.empty() && !winner.is_null()) tally.faults.push_back(where + ": won without a round");
        int userTotal = 0, botTotal = 0, n = 0;
        for (auto& r : rounds) {
            std::string at = where + " round " + std::to_string(++n);
            ++tally.rounds;
            // Tested before this round's score is added, so the round that reaches the target is
            // fine and each one after it is a fault. At a target of 100, totals of 104 and 60
            // after round 5 make round 6 a fault.
            if (userTotal >= rules.target || botTotal >= rules.target)
                tally.faults.push_back(at + ": played after the table reached its target");
            // Caught for each round, so a broken one does not stop the rounds after it, and its
            // scores still join the totals below where they can be read.
            try {
                checkRound(r, mode, at, tally);
            } catch (const Malformed& e) {
                tally.faults.push_back(at + ": " + e.what());
            }
            userTotal += scoreOf(r, "userScore");
            botTotal += scoreOf(r, "botScore");
        }
        // A null winner means the table was not played to its end. Its balance change is not
        // judged, because the stake is settled against a winner.
        if (winner.is_null()) {
            ++tally.cutShort;
            if (userTotal >= rules.target || botTotal >= rules.target)
                tally.faults.push_back(where + ": reached its target and has no winner");
            return;
        }
        // The user's total is tested first.
        bool userWins = userTotal >= rules.target;
        // With neither total at the target userWins is false, so the two checks below then measure
        // the table as a win for the bot.
        if (!userWins && botTotal < rules.target)
            tally.faults.push_back(where + ": won below the target, " + std::to_string(userTotal) + " to " +
                                   std::to_string(botTotal));
        if (winner != (userWins ? "user" : "bot"))
            tally.faults.push_back(where + ": the winner is " + winner.dump() + ", the totals say " +
                                   (userWins ? "user" : "bot"));
        // The winner is taken from the totals, not from the "winner" member. At a stake of 50, a
        // start of 200 must end at 250 if the user won and at 150 if not.
        if (after - before != (userWins ? rules.stake : -rules.stake))
            tally.faults.push_back(where + ": the balance went from " + std::to_string(before) + " to " +
                                   std::to_string(after) + " at a stake of " + std::to_string(rules.stake));
    } catch (const Malformed& e) {
        tally.faults.push_back(where + ": " + e.what());
    }
}

namespace {

// A report's tables one at a time, in their order, then the members around them: a report
// of 100,000 tables is read from a stream without ever holding more than one.
class Walk {
public:
    // Rules, place and tally are kept as references, so the caller's objects must outlive the
    // walk.
    Walk(const Rules& rules, const std::string& where, Tally& tally)
        : rules_(rules), where_(where), tally_(tally) {}

    // Must come before the first table. A mode that is no text is passed over here; the tables
    // then find none, and finish reports the member itself.
    void mode(const Json& mode) {
        if (mode.is_string()) mode_ = mode.get<std::string>();
    }

    void table(const Json& t) {
        std::string at = where_ + " table " + std::to_string(++index_);
        // Only the last table may be cut short. The fault appears when another table follows, but
        // it names the earlier one, and the reset keeps it from being reported again.
        if (cutShort_) tally_.faults.push_back(cutShort_.value() + ": cut short, yet the run went on");
        cutShort_.reset();
        // The rounds cannot be judged without a known mode, so the table is counted and noted but
        // not opened.
        if (mode_ != "classic" && mode_ != "straight" && mode_ != "oklahoma") {
            ++tally_.tables;
            tally_.faults.push_back(at + ": no mode before the tables");
            return;
        }
        CheckTable(t, mode_, rules_, at, tally_);
        if (t.is_object() && t.contains("winner") && t["winner"].is_null()) cutShort_ = at;
        // Without both balances there is nothing to carry on, and -1 spares the next table a
        // comparison with an outdated amount.
        if (!t.is_object() || !t.contains("coinsBefore") || !t["coinsBefore"].is_number_integer() ||
            !t.contains("coinsAfter") || !t["coinsAfter"].is_number_integer()) {
            carried_ = -1;
            return;
        }
        int before = t["coinsBefore"].get<int>();
        // A player left with less than the stake may start again with the first-launch coins. At a
        // stake of 50 and 200 first-launch coins, a table that left 30 may be followed by one
        // starting at 30 or 200; after one that left 50, only 50 fits.
        bool givenAgain = carried_ >= 0 && carried_ < rules_.stake && before == rules_.firstLaunchCoins;
        if (carried_ >= 0 && before != carried_ && !givenAgain)
            tally_.faults.push_back(at + ": began with " + std::to_string(before) +
                                    ", the table before left " + std::to_string(carried_));
        carried_ = t["coinsAfter"].get<int>();
    }

    // `report`: the whole report, or what is left of it once its tables were walked.
    void finish(const Json& report) {
        try {
            // Negative numbers and fractions both fail this test. The first member found wrong
            // ends the block, so finish adds at most one fault.
            if (!member(report, "seed").is_number_unsigned()) throw Malformed("\"seed\" is no count");
            std::string mode = text(report, "mode");
            if (mode != "classic" && mode != "straight" && mode != "oklahoma")
                throw Malformed("mode " + mode);
            // Checks only that the list is there. After a streamed report it has already been
            // emptied of its tables.
            list(report, "tables");
            if (!member(report, "frames").is_number_unsigned()) throw Malformed("\"frames\" is no count");
            // Added rather than set, so one tally can gather several reports.
            tally_.invariantViolations += integer(report, "invariantViolations");
        } catch (const Malformed& e) {
            tally_.faults.push_back(where_ + ": " + e.what());
        }
    }

private:
    const Rules& rules_;
    const std::string& where_;
    Tally& tally_;
    std::string mode_;
    int index_ = 0;
    int carried_ = -1;                    // the balance the table before left; -1 for none
    std::optional<std::string> cutShort_; // where the table before was cut short
};

} // namespace

void CheckReport(const Json& report, const Rules& rules, const std::string& where, Tally& tally) {
    Walk walk(rules, where, tally);
    // A report that is no object or has no table list skips the walk, and finish then notes what
    // is missing.
    if (report.is_object() && report.contains("mode")) walk.mode(report["mode"]);
    if (report.is_object() && report.contains("tables") && report["tables"].is_array())
        for (auto& t : report["tables"])
            walk.table(t);
    walk.finish(report);
}

// Returns false only when the text cannot be parsed. A report with faults still returns true, so
// the caller has to look at the tally for them.
bool CheckReport(std::istream& in, const Rules& rules, const std::string& where, Tally& tally) {
    Walk walk(rules, where, tally);
    // The parser hands over every value as it ends: the mode is noted, each table checked and
    // dropped, the rest kept.
    std::string key;
    Json rest = Json::parse(
        in,
        [&](int depth, Json::parse_event_t event, Json& parsed) {
            // Depth 1 is a member of the report itself. Keys inside a table lie deeper and leave
            // this one alone, so it still reads "tables" when each table ends. For the same reason
            // "mode" has to stand before "tables" in the stream.
            if (event == Json::parse_event_t::key && depth == 1) key = parsed.get<std::string>();
            if (event == Json::parse_event_t::value && depth == 1 && key == "mode") walk.mode(parsed);
            // The report is depth 0, the list in it depth 1, and a table in the list depth 2.
            // Objects inside a table end deeper and are kept until the table is complete.
            if (event == Json::parse_event_t::object_end && depth == 2 && key == "tables") {
                walk.table(parsed);
                // False drops the table from the result once it has been checked, which keeps
                // memory at about one table.
                return false;
            }
            return true;
        },
        false);
    // Parsing runs without exceptions, so broken text arrives here as a discarded value. Tables
    // that ended before the break have been checked by then, and their counts and faults stay in
    // the tally.
    if (rest.is_discarded()) {
        tally.faults.push_back(where + ": not a readable JSON report");
        return false;
    }
    walk.finish(rest);
    return true;
}

} // namespace report_check
