#pragma once
// What the score board says, as plain text from the round's numbers: the declaration, the
// outcome, the arithmetic behind the points and the table's end. No scene, so tests read
// the words without playing a round.
#include <cstdint>
#include <string>

#include "game/Enums.h"
#include "game/rules/Rules.h"

namespace scoring {

// "You knocked", "Opponent went Gin!", "You went Big Gin!".
std::string Declaration(rules::Side declarer, Enums::GameState declaration);
// The headline while the lay-offs and the count are still to come.
std::string Pending(rules::Side declarer, Enums::GameState declaration);
// The headline once the round is scored: the declaration and who took the round.
std::string Headline(rules::Side declarer, Enums::GameState declaration, const rules::RoundScore& score);
// The loser's deadwood less the winner's, and the bonus: "Opponent 29 – You 1 = 28 + 25 undercut bonus".
std::string Arithmetic(const rules::RoundScore& score, int userDeadwood, int botDeadwood);
// A round's points, always signed: "+28", "+0". Totals are written without a sign.
std::string RoundPoints(int points);

// The table's end.
std::string TableWon(int64_t gained); // "You won the table: +1,000"
std::string TableLost(int boot);      // "Opponent won the table: boot of 500 lost"
std::string NewTable(int boot);       // the next control's caption: "New Table · Boot 500"

// A count with thousands separated by commas: "1,000".
std::string Grouped(int64_t n);

} // namespace scoring
