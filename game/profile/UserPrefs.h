#pragma once
// Typed accessors of the preference store; every read goes to the store.
#include <string>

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
    // Kept as a 32-bit float: reads drop the fraction; a balance is never stored below 0.
    static int Coins();
    static void Coins(int v);
    static int GamesPlayed();
    static void GamesPlayed(int v);
    static int GamesWon();
    static void GamesWon(int v);
    static int RateUs();
    static void RateUs(int v);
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
};
