#pragma once
// Whole tables played headless in the real scenes, for soak runs and benchmarks: the human's
// side pressed through its own controls by a plain player, every frame checked for lost or
// doubled cards and a negative balance, and a report of every round and table.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Json.h"
#include "game/Enums.h"
#include "game/autoplay/CardCensus.h"
#include "game/autoplay/CycleBreak.h"
#include "game/autoplay/ReportFile.h"
#include "game/rules/BestMelds.h"
#include "game/rules/CardValue.h"
#include "game/table/GameSpeed.h"

namespace engine {
class App;
}
class BoardManager;

class Autoplay {
public:
    struct Options {
        int tables = 1;
        uint64_t seed = 1; // written to the report; the caller seeds the app's generator with it
        Enums::GameMode mode = Enums::GameMode::Classic;
        // The table's speed, whatever the store holds: the same seed plays the same rounds at
        // each, in fewer frames the faster.
        GameSpeed::Speed speed = GameSpeed::Speed::Normal;
        bool checks = true; // the benchmark turns the checks off to time the game alone
        // A round still unsettled after this many frames (half an hour at 60 per second) is stuck.
        uint64_t roundFrameLimit = 60ull * 60 * 30;
        // Past this many turns of a round the plain player throws a loose card at random, past
        // twice as many any card (CycleBreak.h).
        int cycleTurnLimit = kCycleTurnLimit;
        // Where to save the picture of the first settled score board, if anywhere.
        std::string scoreBoardShot;
        // Time every frame's processor use for maxFrameCpuMs; reading the clock costs more than
        // a frame of play, so it is off unless asked for.
        bool frameStats = false;
        // Where to write the report, table by table as each ends, if anywhere (FinishReport
        // completes it), and whether to keep every table for Report(): a long run keeps only
        // the table in play.
        std::string reportFile;
        bool keepTables = true;
        // Asked after every frame: true ends the run there, the table in play cut short.
        std::function<bool()> stop;
        // Game seconds the plain player waits before each draw and each throw (watch mode);
        // 0 acts the frame a choice opens, as every report was played.
        float thinkSeconds = 0;
    };

    explicit Autoplay(Options options);

    // Running: Begin sets up the quick-play table and asks for the table scene; AfterFrame
    // runs after every frame and is false once the last table is over or play is stuck.
    // Run also ends when Options::stop says so.
    void Begin();
    bool AfterFrame();
    void Run(engine::App& app); // Begin, then frames until done, timed

    // Results. Report() holds the tables kept (all of them unless Options::keepTables is off);
    // FinishReport writes the end of Options::reportFile, false when the file could not be written.
    engine::OrderedJson Report() const;
    bool FinishReport();
    uint64_t frames() const { return frames_; }
    int violations() const { return violations_; }
    int rounds() const { return rounds_; }
    int tablesPlayed() const { return tablesPlayed_; }
    bool stuck() const { return stuck_; }
    double wallSeconds() const { return wallSeconds_; }
    // The longest frame in processor time, in milliseconds, after the first few frames
    // (which draw the session's pictures); 0 without Options::frameStats.
    double maxFrameCpuMs() const { return maxFrameCpuMs_; }
    // One line each: the first fault of a round, a stuck round, coins given again.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    struct Group {
        std::vector<CardValue> cards;
        Enums::Meld meld = Enums::Meld::None;
        std::vector<CardValue> missing;
    };
    struct Round {
        bool userDeclared = false;
        Enums::GameState declaration = Enums::GameState::None;
        std::vector<CardValue> userHand, botHand;
        std::vector<Group> userGroups, botGroups;
        int userDeadwood = 0, botDeadwood = 0;
        std::vector<CardValue> laidOff;
        int userScore = 0, botScore = 0, bonus = 0;
        bool undercut = false;
        bool cycleBroken = false; // the round passed Options::cycleTurnLimit
        // The deal: its seed, and each seat's ten cards and the upcard as the dealer dealt them.
        std::string dealSeed;
        bool userFirst = false; // the human's seat was dealt the first card
        std::vector<CardValue> userDealt, botDealt;
        std::optional<CardValue> upcard;
    };
    struct Table {
        std::vector<Round> rounds;
        std::optional<bool> userWon; // none for a table cut short
        int coinsBefore = 0, coinsAfter = 0;
        int userTotal = 0, botTotal = 0;
    };
    enum class Phase { Playing, Settling, Settled, Leaving };
    engine::App* app_ = nullptr;
    double maxFrameCpuMs_ = 0;
    bool shotTaken_ = false;

    // Watching the table.
    void check();
    void newScene(BoardManager& board);
    void watchSettlement();
    void startSettlement(BoardManager& board);
    void countTurn();
    void noteDeal(); // once the upcard is down, the seats holding what was dealt
    void endRound();
    void nextRound();
    bool closeInterstitial(); // true while one is still up
    void note(const std::string& line);
    std::string where() const;
    engine::OrderedJson tableReport(const Table& table) const;
    engine::OrderedJson reportHead() const;
    engine::OrderedJson reportTail() const;

    // The human's side, one control a frame.
    void playHuman();
    bool thought(int choice); // Options::thinkSeconds have passed since `choice` opened
    void draw();
    void discard();
    bool regroup(const std::vector<std::vector<CardValue>>& melds);
    bool selectOnly(const std::vector<CardValue>& cards);
    // The plain player's sums depend on the hand alone, and a hand waits several frames for a
    // card in flight or one Group press a frame: each is worked out once per hand.
    bool takesUpcard(const std::vector<CardValue>& hand, const CardValue& upcard); // as TakesUpcard
    const Arrangement& arrangeAfterDraw(const std::vector<CardValue>& hand);
    const Melds& bestMelds(const std::vector<CardValue>& hand);

    Options options_;
    CardCensus census_;
    engine::Ref<BoardManager> board_;
    Phase phase_ = Phase::Playing;
    std::vector<Table> tables_;
    int tablesBegun_ = 0, tablesPlayed_ = 0, rounds_ = 0;
    std::unique_ptr<ReportFile> reportFile_;
    Round round_;
    uint64_t userHandMask_ = 0, botHandMask_ = 0, laidOffMask_ = 0; // of round_'s lists
    size_t scoresAtStart_ = 0;
    std::optional<int> baseUser_, baseBot_; // the round's entries before the bonus
    int lastUser_ = 0, lastBot_ = 0;
    uint64_t frames_ = 0, roundFrames_ = 0;
    int roundTurns_ = 0, turnSeen_ = -1;
    int thinking_ = -1; // the choice the plain player is thinking over, and since when
    double thinkingSince_ = 0;
    CycleChoice cycleChoice_{0, 0};
    int violations_ = 0, lastCoins_ = 0;
    bool dealNoted_ = false;
    bool faultNoted_ = false, stuck_ = false, done_ = false;
    double wallSeconds_ = 0;
    std::vector<std::string> notes_;
    template <class Answer>
    struct Memo {
        std::vector<CardValue> hand;
        std::optional<Answer> answer;
    };
    Memo<Arrangement> arrangement_;
    Memo<Melds> melds_;
};
