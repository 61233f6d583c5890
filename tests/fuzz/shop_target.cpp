// The shop's content file (assets/shop.json) and a stored bought list such as "2,5,". What
// the reader accepts is a shop that can be shown; a purchase keeps every id a list held.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/Json.h"
#include "game/rewards/ContentText.h"
#include "game/rewards/ThemeItem.h"
#include "game/rewards/ThemeManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Gives the same text to two independent readers, first as the shop's JSON and then as a bought
// list. Text that is not JSON ends only the first part. An accepted shop is checked list by list,
// and the bought list is parsed before and after a purchase of id 4 so that the two results can be
// compared.
class ShopTarget : public fuzz::Target {
public:
    ShopTarget() { engine::Debug::setLogEnabled(false); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        readContent(text);
        readBoughtList(text);
    }

private:
    static void readContent(std::string_view text) {
        engine::Json json = engine::Json::parse(text, nullptr, false);
        if (json.is_discarded()) return;
        std::string error;
        auto shop = ThemeManager::ReadShop(json, error);
        // Exactly one of the two must be there: a shop with a message fails here, and so does a
        // refusal without one.
        fuzz::Check(shop.has_value() == error.empty(), "a shop is read, or what is wrong is said");
        if (!shop) return;
        for (size_t k = 0; k < shop->size(); ++k) {
            const auto& list = (*shop)[k];
            fuzz::Check(int(list.size()) == ThemeManager::kCounts[k], "every design that exists is listed");
            for (size_t i = 0; i < list.size(); ++i) {
                fuzz::Check(list[i].id == int(i), "an id is its position");
                fuzz::Check(list[i].price >= 0, "no price is negative");
                fuzz::Check(list[i].isBuyable == (list[i].price > 0), "free means no price");
                // Lists count from 0 and kinds from 1, so the list at k = 0 must hold items whose
                // kind has the value 1.
                fuzz::Check(int(list[i].themeItem) == int(k) + 1, "an item is of its list's kind");
                fuzz::Check(ContentText::IsKey(list[i].name), "an item's name is a key of the text table");
            }
            fuzz::Check(!list[0].isBuyable, "the first item of a kind is free");
        }
    }

    static void readBoughtList(std::string_view text) {
        auto before = ThemeItem::ParseBought(text);
        std::string after = ThemeItem::WithBought(text, 4);
        auto now = ThemeItem::ParseBought(after);
        fuzz::Check(now.broken == before.broken, "a purchase neither breaks nor mends a list");
        // Holds for an id already bought too: a list that has 4 must gain a second 4.
        fuzz::Check(now.ids.size() == before.ids.size() + 1, "a purchase adds one id");
        fuzz::Check(std::equal(before.ids.begin(), before.ids.end(), now.ids.begin()),
                    "the ids a list held stay, in their order");
        fuzz::Check(now.ids.back() == 4, "the new id comes after them");
        // Id 4 is one digit and brings one comma, hence two characters: "2,5," of length 4 becomes
        // "2,5,4," of length 6. A longer id would need another number here.
        fuzz::Check(after.size() == text.size() + 2, "nothing stored is lost");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("shop", ShopTarget);
