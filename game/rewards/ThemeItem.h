#pragma once
// One row of the theme shop, and the bought lists it reads.
//
// A kind's bought list is text under the kind's name ("CardFace", "CardBack", "Background",
// "Table"): each bought id in decimal followed by a comma, in order of purchase ("2,5,").
// Free items are never written there.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/rewards/Themes.h"

class ThemeItem : public engine::Behaviour {
public:
    // The row's parts, wired by its template: the frame the selection tint colours (the row's
    // first child), the price tag with its text, and the item's picture.
    engine::Image* frame = nullptr;
    engine::GameObject* PriceTag = nullptr;
    engine::Text* priceText = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* nameText = nullptr;   // the design's name
    engine::Text* statusText = nullptr; // free or owned, where the price tag is not shown

    // A copy of the item shown.
    int id = 0;
    Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;
    bool isBuyable = false;
    int price = 0;
    engine::SpritePtr sprite;

    // Takes the item and shows it: the price tag only while it must be bought.
    void Show(const Themes& item);
    // A tap: a free or bought item is applied, another opens the purchase popup.
    void OnClick();

    // The bought lists.
    static bool IsBought(int id, Enums::ThemeItem ti);
    static std::string KeyOf(Enums::ThemeItem ti); // empty for a kind outside 1 to 4
    // Appends `id` to the kind's stored list (the caller holds the purchase's batch).
    static void RecordBought(int id, Enums::ThemeItem ti);

    // The reading of a list: every piece before the last comma that is a decimal number. The
    // piece after the last comma is never read. `broken` when a piece is not a number or the
    // list does not end with a comma.
    struct BoughtList {
        std::vector<int> ids;
        bool broken = false;
    };
    static BoughtList ParseBought(std::string_view text);
    // The list with `id` added. An unterminated tail stays last and unread, so nothing stored
    // is lost and nothing unpaid becomes bought.
    static std::string WithBought(std::string_view text, int id);
    // What is wrong with a stored list for a kind of `count` items; empty when nothing is.
    static std::string ProblemOf(std::string_view text, int count);
};
