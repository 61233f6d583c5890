#pragma once
// Typed accessors of the preference store; every read goes to the store.
//
// A stored value of another type is read when it can mean one thing only (the integer 50000,
// or the text "50000", under the coins is 50,000 coins). One that cannot is left in the store
// as it is, and this run uses the default and saves none of its changes to that key. A value
// outside its key's range reads clamped. Each of these readings is logged once a run.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

class UserPrefs {
public:
    static int CardFace();
    static void CardFace(int v);
    static int CardBack();
    static void CardBack(int v);
    static int Background();
    static void Background(int v);
    static int Tabel();
    static void Tabel(int v);
    static int Sound();
    static void Sound(int v);
    static int Notification();
    static void Notification(int v);

    // The balance. Kept as a 32-bit float, as it always was: reads drop the fraction, and it is
    // always 0 to kMaxCoins, the largest such float below 2^31, so it reads back as an int.
    // Arithmetic on it is 64-bit and saturates there.
    static constexpr int64_t kMaxCoins = 2147483520;
    static int Coins();
    static void Coins(int64_t v);
    static int AddCoins(int64_t change); // the balance afterwards

    // Counters: never below 0; counting stops at the largest int.
    static int GamesPlayed();
    static void GamesPlayed(int v);
    static void CountGamePlayed();
    static int GamesWon();
    static void GamesWon(int v);
    static void CountGameWon();
    static int RateUs();
    static void RateUs(int v);

    // Target points of a mode's tables, 10 to 250; never chosen (0) reads as 10.
    static constexpr int kMinPoints = 10, kMaxPoints = 250;
    static int ClassicPoints();
    static void ClassicPoints(int v);
    static int StraightPoints();
    static void StraightPoints(int v);
    static int OklahomaPoints();
    static void OklahomaPoints(int v);

    static std::string UserName();
    static void UserName(const std::string& v);
    static std::string Language();
    static void Language(const std::string& v);
    // The table's speed by name ("normal", "fast", "fastest"; GameSpeed reads it).
    static std::string GameSpeed();
    static void GameSpeed(const std::string& v);

    // The same reading for a whole-number key without an accessor of its own.
    static int ReadInt(std::string_view key, int lo = INT_MIN, int hi = INT_MAX);

    static void ResetStatics(); // nothing logged yet, as at launch
};
