#pragma once
// One item of the theme shop: its kind, whether it has a price, and the picture its row shows.
// Its id is its position in its kind's list.
#include <string>

#include "engine/render/Texture.h"
#include "game/Enums.h"

struct Themes {
    int id = 0;
    Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;
    bool isBuyable = false; // false: free
    int price = 0;          // coins
    engine::SpritePtr sprite;
    std::string name; // the key of the design's name, shown beside the picture
};
