/*
 * Shows one shop item and answers whether it has been bought. Each kind has its own list in the
 * preferences, under the key from KeyOf, with a comma after every id, as in "3,7,"; ParseBought
 * reads such a list and WithBought extends it. Show copies the item's data into the fields, and
 * OnClick uses them to have ThemeManager either sell the item or apply it.
 */
#include "game/rewards/ThemeItem.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/PlayerPrefs.h"
#include "game/localization/LocalizationManager.h"
#include "game/rewards/ContentText.h"
#include "game/rewards/ThemeManager.h"

namespace {

bool isKind(Enums::ThemeItem ti) {
    int k = int(ti);
    // A value outside this range has no list: IsBought answers false, and RecordBought and OnClick
    // do nothing.
    return k >= 1 && k <= 4;
}

} // namespace

std::string ThemeItem::KeyOf(Enums::ThemeItem ti) {
    switch (ti) {
    case Enums::ThemeItem::CardFace:
        return "CardFace";
    case Enums::ThemeItem::CardBack:
        return "CardBack";
    case Enums::ThemeItem::Background:
        return "Background";
    case Enums::ThemeItem::Table:
        return "Table";
    }
    return {};
}

ThemeItem::BoughtList ThemeItem::ParseBought(std::string_view text) {
    BoughtList out;
    size_t at = 0;
    for (size_t comma; (comma = text.find(',', at)) != std::string_view::npos; at = comma + 1) {
        std::string_view piece = text.substr(at, comma - at);
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must fill its piece. "3,x,7," still gives the ids 3 and 7, with broken set.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
            out.broken = true;
        else
            out.ids.push_back(value);
    }
    // Text after the last comma is an unfinished id: "3,7" gives just 3 and counts as broken.
    if (at < text.size()) out.broken = true;
    return out;
}

std::string ThemeItem::WithBought(std::string_view text, int id) {
    size_t last = text.rfind(',');
    // The new id goes in after the last comma, ahead of an unfinished tail, so the two do not
    // merge: adding 9 to "3,7" gives "3,9,7", and to "3,7," gives "3,7,9,".
    size_t cut = last == std::string_view::npos ? 0 : last + 1;
    std::string out(text.substr(0, cut));
    out += std::to_string(id) + ",";
    out += text.substr(cut);
    return out;
}

std::string ThemeItem::ProblemOf(std::string_view text, int count) {
    BoughtList list = ParseBought(text);
    if (list.broken) return "holds pieces that are not ids";
    for (int id : list.ids)
        if (id < 0 || id >= count) return "names " + std::to_string(id) + ", which the shop does not sell";
    return {};
}

bool ThemeItem::IsBought(int id, Enums::ThemeItem ti) {
    if (!isKind(ti)) return false;
    const std::string key = KeyOf(ti);
    if (!engine::PlayerPrefs::HasKey(key)) return false;
    auto ids = ParseBought(engine::PlayerPrefs::GetString(key)).ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ThemeItem::RecordBought(int id, Enums::ThemeItem ti) {
    if (!isKind(ti)) return;
    const std::string key = KeyOf(ti);
    std::string stored = engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key) : "";
    engine::PlayerPrefs::SetString(key, WithBought(stored, id));
}

void ThemeItem::Show(const Themes& item) {
    id = item.id;
    themeItem = item.themeItem;
    isBuyable = item.isBuyable;
    price = item.price;
    sprite = item.sprite;
    // An item that is not for sale counts as owned without an entry in the store.
    bool owned = !isBuyable || IsBought(id, themeItem);
    if (PriceTag) PriceTag->SetActive(!owned);
    if (priceText) priceText->text = std::to_string(price);
    if (ItemImage) ItemImage->sprite = sprite;
    if (nameText) ContentText::Show(*nameText, item.name);
    if (statusText)
        ContentText::Show(*statusText, !owned      ? ""
                                       : isBuyable ? "shop_owned"_key.name
                                                   : "shop_free"_key.name);
}

void ThemeItem::OnClick() {
    if (!isKind(themeItem)) return;
    auto manager = ThemeManager::instance();
    if (!manager) return;
    // Looked up again at the click, since the item may have been bought after Show ran.
    if (isBuyable && !IsBought(id, themeItem)) {
        manager->BuyItem(id, themeItem);
        return;
    }
    manager->Apply(id, themeItem);
}
