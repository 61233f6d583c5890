#pragma once
// The enumerations every part of the game shares.

class Enums {
public:
    enum class GameMode { Classic = 0, Straight = 1, Oklahoma = 2 };
    enum class GameState { None = 0, Running = 1, Knock = 2, Gin = 3, BigGin = 4 };
    enum class Meld { None = 0, Run = 1, Set = 2, DeadWood = 3 };
    // A kind of shop item (the shop row itself is the class ThemeItem).
    enum class ThemeItem { CardFace = 1, CardBack = 2, Background = 3, Table = 4 };
    enum class Language { English = 0, Hindi = 1, Gujarati = 2 };
    // Index into the sound player's clips.
    enum class Sound {
        CardDeal = 0,
        CardGroup = 1,
        CardPull = 2,
        CardPut = 3,
        CardShuffleCut = 4,
        GameWin = 5,
        GameLoose = 6,
        CoinCollect = 7,
        Ding = 8,
        MagicChestFull = 9,
        CardFlick = 10,
        GameDeclare = 11,
        ChipCollect = 12,
        DiamondSparkle = 13,
    };
    static constexpr int kSoundCount = 14;
};
