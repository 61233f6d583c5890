#pragma once
// Preference key names and the game's fixed values.
#include <string>

class Constants {
public:
    static inline const std::string cardFace = "card_Face";
    static inline const std::string cardBack = "card_Back";
    static inline const std::string background = "bg";
    static inline const std::string table = "table";
    static inline const std::string coin = "coin";
    static inline const std::string gamesPlayed = "games_played";
    static inline const std::string gamesWon = "games_won";
    static inline const std::string userName = "name";
    static inline const std::string sound = "sound";
    static inline const std::string notification = "notification";
    static inline const std::string language = "language";
    static inline const std::string gameSpeed = "gameSpeed";
    static inline const std::string rate = "rate";
    static inline const std::string classic = "classic";
    static inline const std::string straight = "straight";
    static inline const std::string oklahoma = "oklahoma";

    static constexpr int INIT_CHIPS = 10000; // coins given at the first launch
    static constexpr int AD_REWARD = 500;    // coins for a rewarded video watched from the menu
    // The store page prefix (a setting) followed by the app's package identifier.
    static inline const std::string PLAYSTORELINK =
        "https://play.google.com/store/apps/details?id=com.quillfern.velmora";
};
