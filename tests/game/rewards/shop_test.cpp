// The theme shop: its lists from assets/shop.json, the bought lists "2,5," in the store, the
// rows' price tags and selection tint, applying an item, the purchase popup and the video
// it offers instead.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/BuyItemManager.h"
#include "game/rewards/ThemeItem.h"
#include "game/rewards/ThemeManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/Templates.h"
#include "game/scenes/Widgets.h"
#include "game/ui/SceneController.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Kind = Enums::ThemeItem;

// The position in this array is the list number used throughout: by kPrices, by the catalogue
// LoadShop returns and by ContentOf. The enum's own values are one higher, 1 to 4, so a list
// number must go through this array and not be cast to a Kind.
constexpr Kind kKinds[] = {Kind::CardFace, Kind::CardBack, Kind::Background, Kind::Table};
// The prices of assets/shop.json, list by list.
const std::vector<std::vector<int>> kPrices = {
    {0, 2000, 5000, 10000, 20000, 35000, 50000},
    {0, 2000, 5000, 10000, 25000, 50000},
    {0, 5000, 15000, 30000},
    {0, 5000, 20000, 40000},
};
// Tinted() compares with ==, so this must equal the colour the shop sets, component for component.
const engine::Color kChosen{0.2f, 1, 0.2f, 1};

// Reads the stored choice of a kind, so that table-driven cases can check any list. The -1 is no
// item's id and fails every comparison with one.
int chosen(Kind kind) {
    switch (kind) {
    case Kind::CardFace:
        return UserPrefs::CardFace();
    case Kind::CardBack:
        return UserPrefs::CardBack();
    case Kind::Background:
        return UserPrefs::Background();
    case Kind::Table:
        return UserPrefs::Tabel();
    }
    return -1;
}

// Builds the shop in a scene of its own and reads its state from the widgets a player would see.
// Coins, bought lists and choices live in PlayerPrefs, so a test stores them first and calls
// OpenShop() afterwards.
class ShopTest : public testing_support::GameTest {
protected:
    // The menu's canvas with its backdrop and the shop, opened.
    void OpenShop() {
        // Each call builds the scene anew and sets all four pointers again, which lets the case
        // loops reopen the shop on changed stored values. A row reference taken before the call
        // must not be used after it.
        LoadScene([this] {
            scenes::EnsureSceneController();
            engine::Transform& canvas = engine::Canvas::Create("Canvas").transform();
            backdrop = &widgets::Backdrop(canvas);
            panel = &scenes::BuildShopPanel(canvas);
        });
        SceneController::instance()->ChangeBackground();
        shop = panel->GetComponent<ThemeManager>();
        popup = shop->BuyItemPopup->GetComponent<BuyItemManager>();
        panel->SetActive(true);
        Frames(1);
    }
    // Rows stand in the order of the content list and ids equal positions there, so i serves both
    // as row number and as item id.
    ThemeItem& Row(int list, int i) const {
        engine::RectTransform* content = shop->ContentOf(list);
        EXPECT_LT(i, content->childCount());
        return *content->GetChild(i)->gameObject().GetComponent<ThemeItem>();
    }
    int Rows(int list) const { return shop->ContentOf(list)->childCount(); }
    // Reads the tag's own flag and not its visibility on screen. Only one tab's list is shown at a
    // time, and the tests check the rows of the hidden ones too.
    bool PriceShown(int list, int i) const { return Row(list, i).PriceTag->activeSelf(); }
    // The rows of a list whose frame carries the selection tint.
    std::vector<int> Tinted(int list) const {
        // Row numbers come out in ascending order, so comparing with a vector of one id checks
        // both that this row is tinted and that no other is.
        std::vector<int> out;
        for (int i = 0; i < Rows(list); ++i)
            if (Row(list, i).frame->color == kChosen) out.push_back(i);
        return out;
    }
    // Counts the popup as closed also when the whole shop panel is hidden, whatever the popup's
    // own flag says.
    bool PopupOpen() const { return popup->gameObject().activeInHierarchy(); }
    bool Offers(engine::Button* button) const { return button->gameObject().activeSelf(); }
    static std::string Bought(Kind kind) {
        std::string key = ThemeItem::KeyOf(kind);
        // "(none)" tells a list that was never written from one stored as empty text.
        return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : "(none)";
    }

    // The scene owns what these point to. They are null until OpenShop() has run.
    engine::GameObject* panel = nullptr;
    engine::Image* backdrop = nullptr;
    ThemeManager* shop = nullptr;
    BuyItemManager* popup = nullptr;
};

// Checks the shipped file against the prices written out above, so a price changed in one place
// only fails here. The silent log matters as well: a rejected file is named there.
TEST_F(ShopTest, TheRealContentFileHoldsEveryDesignWithItsFirstFree) {
    auto catalogue = ThemeManager::LoadShop();
    EXPECT_FALSE(Logged("shop.json"));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(ThemeItem::KeyOf(kKinds[k]));
        ASSERT_EQ(catalogue[size_t(k)].size(), kPrices[size_t(k)].size());
        for (size_t i = 0; i < catalogue[size_t(k)].size(); ++i) {
            const Themes& item = catalogue[size_t(k)][i];
            EXPECT_EQ(item.id, int(i));
            EXPECT_EQ(item.themeItem, kKinds[k]);
            EXPECT_EQ(item.price, kPrices[size_t(k)][i]);
            // Item 0 of every kind is the free default and is never for sale.
            EXPECT_EQ(item.isBuyable, i != 0);
        }
    }
}

// Each case writes a faulty shop.json, loads it and expects one log line with the reason, plus a
// catalogue reduced to the free defaults.
TEST_F(ShopTest, ABrokenContentFileIsNamedAndTheShopKeepsItsFreeDefaults) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Four well-formed lists with one change each; every item is named "n".
    auto lists = [](const std::string& face0, int backs = 6) {
        // face0 is the complete entry 0 of the card faces, the spot where most cases put their
        // fault. backs is the length of the card back list: 4 writes the ids 0 to 3, which gives
        // "lists 4 items" where 6 exist.
        std::string s = "{\"CardFace\":[" + face0;
        for (int i = 1; i < 7; ++i)
            s += ",{\"id\":" + std::to_string(i) + ",\"price\":1000,\"name\":\"n\"}";
        s += "],\"CardBack\":[{\"id\":0,\"price\":0,\"name\":\"n\"}";
        for (int i = 1; i < backs; ++i)
            s += ",{\"id\":" + std::to_string(i) + ",\"price\":1000,\"name\":\"n\"}";
        // The last table item has the price -3 in every text built here. Loading stops at the
        // first fault, so that price is reported only when all before it is sound, as in the "a
        // negative price" case; the other cases are stopped earlier.
        s += "],\"Background\":[{\"id\":0,\"price\":0,\"name\":\"n\"},{\"id\":1,\"price\":1,\"name\":\"n\"},"
             "{\"id\":2,\"price\":2,\"name\":\"n\"},{\"id\":3,\"price\":3,\"name\":\"n\"}],\"Table\":[{"
             "\"id\":0,"
             "\"price\":0,\"name\":\"n\"},{\"id\":1,\"price\":1,\"name\":\"n\"},{\"id\":2,\"price\":2,"
             "\"name\":\"n\"},"
             "{\"id\":3,\"price\":-3,\"name\":\"n\"}]}";
        return s;
    };
    // The cases also fix the order of the checks on an item. {"id":0}, {"id":4,"price":0} and the
    // priced first item have no name either, yet the price, the id or the free-first rule is what
    // gets reported. The name is therefore checked after those.
    const Case cases[] = {
        {"not JSON", "{\"CardFace\":[", "is not JSON"},
        {"wrong shape", "[1,2,3]", "is not an object of the four item lists"},
        {"a list missing", "{\"CardBack\":[]}", "has no list \"CardFace\""},
        {"an empty list", "{\"CardFace\":[]}", "lists 0 items under \"CardFace\", where 7 exist"},
        {"a negative price", lists("{\"id\":0,\"price\":0,\"name\":\"n\"}"),
         "Table item 3 has a negative price"},
        {"a field missing", lists("{\"id\":0}"), "CardFace item 0 lacks a whole-number \"price\""},
        {"a price as text", lists("{\"id\":0,\"price\":\"0\"}"), "CardFace item 0 lacks a whole-number"},
        {"an id off its position", lists("{\"id\":4,\"price\":0}"), "CardFace item 0 has the id 4"},
        {"the first item priced", lists("{\"id\":0,\"price\":500}"), "the first item of a kind is the free"},
        {"too few entries", lists("{\"id\":0,\"price\":0,\"name\":\"n\"}", 4),
         "lists 4 items under \"CardBack\", where 6"},
        {"too many entries", lists("{\"id\":0,\"price\":0,\"name\":\"n\"}", 8),
         "lists 8 items under \"CardBack\", where 6"},
        // A name is a key of the text table, which holds the words in every language.
        {"a name missing", lists("{\"id\":0,\"price\":0}"),
         "CardFace item 0 lacks a \"name\" that is a text key"},
        {"a name in words", lists("{\"id\":0,\"price\":0,\"name\":\"Classic\"}"),
         "CardFace item 0 lacks a \"name\" that is a text key"},
        {"a name not a text", lists("{\"id\":0,\"price\":0,\"name\":7}"),
         "CardFace item 0 lacks a \"name\" that is a text key"},
    };
    // LoadShop now reads shop.json from the test's own data folder, where the loop puts each
    // faulty text.
    Assets::SetFolder(data.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(data.path() / "shop.json", std::ios::trunc) << c.text;
        log.clear();
        auto catalogue = ThemeManager::LoadShop();
        // Exactly one line: the load gives up at the first fault and does not list the rest.
        EXPECT_EQ(CountLogged("shop.json"), 1);
        EXPECT_TRUE(Logged(c.logged)) << (log.empty() ? "" : log.back().text);
        // One fault costs all four kinds their lists, including those that were well formed, and
        // leaves each with its free item alone.
        for (auto& list : catalogue) {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_FALSE(list[0].isBuyable);
        }
    }
    // The shop opens all the same, with the free default of every kind chosen.
    OpenShop();
    // The file of the last case is still in place here, so each list has one row, free and tinted.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Rows(k), 1);
        EXPECT_FALSE(PriceShown(k, 0));
        EXPECT_EQ(Tinted(k), std::vector<int>{0});
    }
    EXPECT_FALSE(Logged("Exception UpdateUI"));
}

// The state of a new player: no bought list and no choice is stored, so each kind falls back to
// item 0.
TEST_F(ShopTest, WithNothingBoughtEveryPricedItemShowsItsPriceAndOnlyTheFirstIsChosen) {
    OpenShop();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(ThemeItem::KeyOf(kKinds[k]));
        ASSERT_EQ(Rows(k), int(kPrices[size_t(k)].size()));
        for (int i = 0; i < Rows(k); ++i) {
            EXPECT_EQ(PriceShown(k, i), i != 0) << "row " << i;
            if (i != 0) {
                // The price is shown as plain digits, "2000" and not "2,000".
                EXPECT_EQ(Row(k, i).priceText->text, std::to_string(kPrices[size_t(k)][size_t(i)]));
            }
            EXPECT_EQ(Row(k, i).id, i) << "rows keep the list's order";
        }
        EXPECT_EQ(Tinted(k), std::vector<int>{0});
    }
}

// Stores each text under all four keys and asks for the ids one by one. An id counts only as a
// complete piece that ends in a comma.
TEST_F(ShopTest, ABoughtListMarksExactlyTheIdsBeforeEachComma) {
    struct Case {
        std::string stored;
        std::vector<int> bought;
    };
    // "3" has no comma and marks nothing. "13," marks neither 1 nor 3, because whole pieces are
    // compared. In "x,,3" the x and the empty piece are passed over and the 3 is an unfinished
    // tail. "03," reads as 3, while a space on either side spoils the piece. A bad piece does not
    // stop the reading: "2,x,5," still gives 2 and 5.
    const Case cases[] = {
        {"3,", {3}},  {"2,5,", {2, 5}}, {"", {}},      {"3", {}},          {"13,", {}},
        {"x,,3", {}}, {",3,", {3}},     {"1,1,", {1}}, {"03,", {3}},       {"-1,4,", {4}},
        {" 3,", {}},  {"3 ,", {}},      {"999,", {}},  {"2,x,5,", {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        for (Kind kind : kKinds) {
            PlayerPrefs::SetString(ThemeItem::KeyOf(kind), c.stored);
            // 0 to 6 covers the longest list, the card faces. Shorter lists are asked for the same
            // ids, so "2,5," reports 5 as bought even for the four tables: the answer comes from
            // the stored text and not from the catalogue.
            for (int id = 0; id < 7; ++id) {
                bool expected = std::find(c.bought.begin(), c.bought.end(), id) != c.bought.end();
                EXPECT_EQ(ThemeItem::IsBought(id, kind), expected) << ThemeItem::KeyOf(kind) << " " << id;
            }
        }
    }
    // A list that does hold 3 is stored first, so a kind outside 1 to 4 that fell through to the
    // card faces would answer true and fail.
    PlayerPrefs::SetString("CardFace", "3,");
    EXPECT_FALSE(ThemeItem::IsBought(3, Kind(0))) << "no kind 0";
    EXPECT_FALSE(ThemeItem::IsBought(3, Kind(5)));
}

// WithBought only builds the new text from the old one and stores nothing, so it is checked here
// without a shop.
TEST_F(ShopTest, APurchaseAppendsItsIdAndAnUnterminatedTailStaysLastAndUnread) {
    struct Case {
        std::string before;
        int id;
        std::string after;
    };
    // The new id goes in after the last comma, ahead of any unfinished tail. Put at the very end,
    // 5 would join the tail of "x,,3" and read as item 35. Placed before it, "x,,5,3" marks 5 and
    // leaves the 3 as unread as it was. With no comma at all, "3" becomes "4,3".
    const Case cases[] = {
        {"", 2, "2,"}, {"2,", 5, "2,5,"}, {"x,,3", 5, "x,,5,3"}, {"3", 4, "4,3"}, {"999,", 1, "999,1,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThemeItem::WithBought(c.before, c.id), c.after) << c.before;
}

// Item 3 exists in every list, since the shortest ones hold four items, so one stored text serves
// all kinds.
TEST_F(ShopTest, ThreeAndACommaMarkItemThreeAloneInEachList) {
    for (Kind kind : kKinds)
        PlayerPrefs::SetString(ThemeItem::KeyOf(kind), "3,");
    OpenShop();
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < Rows(k); ++i)
            EXPECT_EQ(PriceShown(k, i), i != 0 && i != 3) << ThemeItem::KeyOf(kKinds[k]) << " row " << i;
    // A bought row and a free row both hide the price, and the status text tells them apart.
    EXPECT_EQ(Row(0, 3).statusText->text, "Owned");
    EXPECT_EQ(Row(0, 0).statusText->text, "Free");
}

// A balance equal to the price buys the item and leaves 0; one coin less offers the video and
// buys nothing. The bought list, the choice and the tint follow the purchase.
TEST_F(ShopTest, ABalanceEqualToThePriceBuysAndLeavesNothing) {
    struct Case {
        int list, id, price;
        std::string bought;
    };
    // One purchase from each list. The prices repeat those in kPrices, so the balance can be set
    // to the exact amount and to one coin below it.
    const Case cases[] = {{0, 2, 5000, "2,"}, {1, 1, 2000, "1,"}, {2, 3, 30000, "3,"}, {3, 2, 20000, "2,"}};
    for (const Case& c : cases) {
        Kind kind = kKinds[c.list];
        SCOPED_TRACE(ThemeItem::KeyOf(kind));
        // Clears the purchase and the choice of the case before, so each kind starts with nothing
        // bought.
        PlayerPrefs::DeleteAll();
        UserPrefs::Coins(c.price - 1);
        OpenShop();
        Row(c.list, c.id).OnClick();
        ASSERT_TRUE(PopupOpen());
        EXPECT_TRUE(Offers(popup->WatchVideo));
        EXPECT_FALSE(Offers(popup->PurchaseItem));
        popup->BuyItem(); // refused: the balance is short
        EXPECT_EQ(UserPrefs::Coins(), c.price - 1);
        EXPECT_EQ(Bought(kind), "(none)");

        // The balance changes while the popup is open, so it is closed and opened again by a new
        // tap. Its two buttons must then have changed places.
        UserPrefs::Coins(c.price);
        popup->gameObject().SetActive(false);
        Row(c.list, c.id).OnClick();
        EXPECT_FALSE(Offers(popup->WatchVideo));
        EXPECT_TRUE(Offers(popup->PurchaseItem));
        popup->BuyItem();
        EXPECT_EQ(UserPrefs::Coins(), 0);
        EXPECT_EQ(Bought(kind), c.bought);
        EXPECT_EQ(chosen(kind), c.id);
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(PriceShown(c.list, c.id)) << "its list is rebuilt";
        EXPECT_EQ(Tinted(c.list), std::vector<int>{c.id});
        // The balance is raised before the second press, so that a shortage of coins cannot be
        // what stops it. Only the finished purchase can.
        UserPrefs::Coins(100000);
        popup->BuyItem(); // pressed again: never pays twice
        EXPECT_EQ(UserPrefs::Coins(), 100000);
        EXPECT_EQ(Bought(kind), c.bought);
    }
}

TEST_F(ShopTest, PurchasesOfOneKindAreListedInTheirOrder) {
    UserPrefs::Coins(100000);
    OpenShop();
    // Card face 2 costs 5,000 and face 5 costs 35,000, which leaves 60,000. The later purchase is
    // appended to the list and also replaces the earlier choice.
    for (int id : {2, 5}) {
        Row(0, id).OnClick();
        popup->BuyItem();
    }
    EXPECT_EQ(Bought(Kind::CardFace), "2,5,");
    EXPECT_EQ(UserPrefs::Coins(), 100000 - 5000 - 35000);
    EXPECT_EQ(UserPrefs::CardFace(), 5);
    // The card code's own copy of the choice has to follow the stored one.
    EXPECT_EQ(CardSpriteHolder::cardFace, 5);
    EXPECT_EQ(Bought(Kind::CardBack), "(none)");
}

// A background is put on the visible scene at once; a table, a face set and a back wait for
// the next table, so only their stored choice and the tint change.
TEST_F(ShopTest, ABackgroundShowsAtOnceATableOnlyAsTheChoice) {
    UserPrefs::Coins(100000);
    OpenShop();
    // The starting sprite is confirmed first, as otherwise a change to sprite 2 would prove
    // nothing.
    ASSERT_EQ(backdrop->sprite, scenes::BackgroundSprites()[0]);
    Row(2, 2).OnClick();
    popup->BuyItem();
    EXPECT_EQ(backdrop->sprite, scenes::BackgroundSprites()[2]);
    EXPECT_EQ(UserPrefs::Background(), 2);
    EXPECT_EQ(CardSpriteHolder::background, 2);

    // Buying the table refreshes the choices while background 2 is in use. The checks below make
    // sure that this neither resets the backdrop nor moves the tint of the background list.
    Row(3, 1).OnClick();
    popup->BuyItem();
    EXPECT_EQ(UserPrefs::Tabel(), 1);
    EXPECT_EQ(Tinted(3), std::vector<int>{1});
    EXPECT_EQ(backdrop->sprite, scenes::BackgroundSprites()[2]) << "the backdrop stays";
    EXPECT_EQ(UserPrefs::Background(), 2);
    EXPECT_EQ(Tinted(2), std::vector<int>{2});

    Row(2, 0).OnClick(); // free: back to the first room at once
    EXPECT_EQ(backdrop->sprite, scenes::BackgroundSprites()[0]);
    EXPECT_FALSE(PopupOpen());
}

// A free or bought item never shows a price and the first tap applies it, with no popup.
TEST_F(ShopTest, AFreeOrBoughtItemIsAppliedOnTheFirstTap) {
    struct Case {
        int list, id;
        std::string bought; // stored before the shop opens
    };
    // The first four cases apply the free item of each kind. The other two apply an item from a
    // stored list, once as its only entry and once as its second.
    const Case cases[] = {{0, 0, ""}, {1, 0, ""}, {2, 0, ""}, {3, 0, ""}, {0, 4, "4,"}, {3, 3, "1,3,"}};
    for (const Case& c : cases) {
        Kind kind = kKinds[c.list];
        SCOPED_TRACE(ThemeItem::KeyOf(kind) + " " + std::to_string(c.id));
        PlayerPrefs::DeleteAll();
        // With no coins, a tap that wrongly led to a purchase could not succeed unnoticed.
        UserPrefs::Coins(0);
        // Every choice starts at 1. Without this, applying item 0 would look the same as doing
        // nothing, because 0 is also the choice when none is stored.
        UserPrefs::CardFace(1), UserPrefs::CardBack(1), UserPrefs::Background(1), UserPrefs::Tabel(1);
        if (!c.bought.empty()) PlayerPrefs::SetString(ThemeItem::KeyOf(kind), c.bought);
        OpenShop();
        EXPECT_FALSE(PriceShown(c.list, c.id));
        Row(c.list, c.id).OnClick();
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(chosen(kind), c.id);
        EXPECT_EQ(Tinted(c.list), std::vector<int>{c.id});
        EXPECT_EQ(UserPrefs::Coins(), 0);
    }
}

// A chosen id with no row is logged; the lists before it keep their tint and the shop works.
TEST_F(ShopTest, AChosenIdBeyondItsListIsLoggedAndTheRestWorks) {
    // The card backs have the ids 0 to 5, so 9 names no row.
    UserPrefs::CardBack(9);
    UserPrefs::Coins(5000);
    OpenShop();
    EXPECT_TRUE(Logged("Exception UpdateUI: "));
    EXPECT_EQ(Tinted(0), std::vector<int>{0}) << "faces come before backs";
    // The update stops at the missing row, and no other back is tinted in its place.
    EXPECT_TRUE(Tinted(1).empty());
    // Background 1 costs exactly the 5,000 coins stored above. The purchase must go through
    // although the interface update failed.
    Row(2, 1).OnClick();
    popup->BuyItem();
    EXPECT_EQ(UserPrefs::Background(), 1);
    EXPECT_EQ(UserPrefs::Coins(), 0);
    EXPECT_EQ(backdrop->sprite, scenes::BackgroundSprites()[1]);
    Row(1, 0).OnClick(); // choosing a back that exists mends it
    // Lines logged before the choice was mended are counted first, so the comparison sees only
    // what the next UpdateUI adds.
    int logged = CountLogged("Exception UpdateUI: ");
    shop->UpdateUI();
    EXPECT_EQ(CountLogged("Exception UpdateUI: "), logged);
    EXPECT_EQ(Tinted(1), std::vector<int>{0});
    // A tint on the tables shows that the update now gets past the backs.
    EXPECT_EQ(Tinted(3), std::vector<int>{0});
}

// Broken stored lists are said once, left as they are, and a purchase keeps what they hold.
TEST_F(ShopTest, ABrokenBoughtListIsLoggedOnceAndKept) {
    struct Case {
        std::string stored, problem, afterBuyingTwo;
        std::vector<int> priced; // rows that show a price
    };
    // Only complete pieces hide a price: "5,x," frees row 5 from its tag, while the unfinished 3
    // in "x,,3" leaves row 3 priced. Buying item 2 keeps the odd pieces and goes in after the last
    // comma, which turns "x,,3" into "x,,2,3".
    const Case cases[] = {
        {"x,,3", "holds pieces that are not ids", "x,,2,3", {1, 2, 3, 4, 5, 6}},
        {"999,", "names 999, which the shop does not sell", "999,2,", {1, 2, 3, 4, 5, 6}},
        {"5,x,", "holds pieces that are not ids", "5,x,2,", {1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::DeleteAll();
        // Clearing the log lets the counts below speak for this case alone.
        log.clear();
        PlayerPrefs::SetString("CardFace", c.stored);
        UserPrefs::Coins(5000);
        OpenShop();
        EXPECT_EQ(CountLogged("the bought list \"CardFace\""), 1);
        EXPECT_TRUE(Logged(c.problem));
        std::vector<int> priced;
        for (int i = 0; i < Rows(0); ++i)
            if (PriceShown(0, i)) priced.push_back(i);
        EXPECT_EQ(priced, c.priced);
        // Opening the shop reads the list but must not rewrite it, since tidying it up would lose
        // what it holds.
        EXPECT_EQ(PlayerPrefs::GetString("CardFace"), c.stored);
        // Rebuilding the rows reads the broken list again, and this must not add a second line.
        shop->RefreshItems(0);
        EXPECT_EQ(CountLogged("the bought list \"CardFace\""), 1) << "once a run";
        Row(0, 2).OnClick();
        popup->BuyItem();
        EXPECT_EQ(PlayerPrefs::GetString("CardFace"), c.afterBuyingTwo);
        EXPECT_EQ(UserPrefs::Coins(), 0);
        EXPECT_EQ(UserPrefs::CardFace(), 2);
    }
}

// A video watched to the end from the popup pays the rewarded-video coins and opens the popup
// again, which offers the purchase once the balance covers the price.
TEST_F(ShopTest, AVideoFromThePopupPaysAndReopensIt) {
    UserPrefs::Coins(1200);
    OpenShop();
    Row(0, 1).OnClick(); // 2,000
    // Plays one video from the popup to its reward. The ASSERT inside leaves only this lambda, so
    // the test body goes on after a failure there.
    auto watch = [&] {
        ASSERT_TRUE(Offers(popup->WatchVideo));
        popup->WatchVideoAd();
        EXPECT_FALSE(PopupOpen()) << "hidden while the video plays";
        // The reward time at 60 frames a second, and one frame more to be past it.
        Frames(int(engine::HouseAds::kRewardSeconds * 60) + 1);
        app->Click({960, 240}); // the video's close control, once the reward is earned
        Frames(1);
        EXPECT_TRUE(PopupOpen());
    };
    // Each video pays 500. The balance goes from 1,200 to 1,700, which is short of 2,000, and then
    // to 2,200, which covers it. The purchase leaves 200.
    watch();
    EXPECT_EQ(UserPrefs::Coins(), 1700);
    EXPECT_TRUE(Offers(popup->WatchVideo)) << "still short of the price";
    watch();
    EXPECT_EQ(UserPrefs::Coins(), 2200);
    EXPECT_TRUE(Offers(popup->PurchaseItem));
    EXPECT_FALSE(Offers(popup->WatchVideo));
    popup->BuyItem();
    EXPECT_EQ(UserPrefs::Coins(), 200);
    EXPECT_EQ(Bought(Kind::CardFace), "1,");
}

TEST_F(ShopTest, NoVideoOrOneClosedEarlyPaysNothing) {
    struct Case {
        const char* what;
        bool ready;
        int watchFrames;
        const char* toast;
    };
    // With no video ready there is nothing to watch or close, so that case runs no frames and
    // makes no click. The other closes the video after 60 frames, one second, before the reward is
    // earned.
    for (Case c : {Case{"not ready", false, 0, "Rewarded video not Available"},
                   Case{"closed early", true, 60, "Not Rewarded"}}) {
        SCOPED_TRACE(c.what);
        // Card back 2 costs 5,000, so 1,000 coins make the popup offer the video.
        UserPrefs::Coins(1000);
        static_cast<engine::HouseAds&>(engine::AdsService::instance()).setReady(c.ready);
        engine::Resources::Register(templates::Message()); // the toast's box
        OpenShop();
        Row(1, 2).OnClick();
        log.clear();
        popup->WatchVideoAd();
        EXPECT_FALSE(PopupOpen());
        if (c.watchFrames) {
            Frames(c.watchFrames);
            app->Click({960, 240});
        }
        Frames(1);
        EXPECT_EQ(UserPrefs::Coins(), 1000);
        // Unlike after a rewarded video, the popup stays closed.
        EXPECT_FALSE(PopupOpen());
        // The toast is a copy of the registered template and stands at the root of the scene as
        // "Message(Clone)". All roots are searched, because its position among them is not fixed.
        bool toasted = false;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>())
                toasted |= scene.root(i).name() == "Message(Clone)" && text->text == c.toast;
        EXPECT_TRUE(toasted);
    }
}

// The tabs show one list each and rebuild it; closing the shop drops an open purchase.
TEST_F(ShopTest, TabsShowOneListAtATime) {
    OpenShop();
    // Lists every content that is really visible, so two lists shown together would fail the
    // comparison as well as none.
    auto shown = [&] {
        std::vector<int> out;
        for (int k = 0; k < 4; ++k)
            if (shop->ContentOf(k)->gameObject().activeInHierarchy()) out.push_back(k);
        return out;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    // The purchase is left open on purpose. Reopening the panel must not bring the popup back with
    // it.
    Row(0, 1).OnClick();
    panel->SetActive(false); // the back key closes the shop over an open purchase
    panel->SetActive(true);
    EXPECT_FALSE(PopupOpen());
    const char* tabs[] = {"Card Faces", "Card Backs", "Backgrounds", "Tables"};
    // The shop opens on list 0, so this order makes every click switch to another tab and returns
    // to the first at the end.
    for (int k : {2, 1, 3, 0}) {
        auto* tab = engine::GameObject::Find(tabs[k])->GetComponent<engine::Button>();
        tab->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(shown(), std::vector<int>{k});
        EXPECT_EQ(Rows(k), int(kPrices[size_t(k)].size()));
    }
}

// Killed between the two writes of a purchase, the store keeps both (the coins paid and the
// item bought) or neither.
TEST_F(ShopTest, APurchaseKilledAtAnyWriteIsWholeOrNotAtAll) {
    using testing_support::WriteFault;
    // The starting state is written once, in a folder of its own, and copied for each attempt.
    testing_support::TempDir start(testing_support::FaultyStoresFolder());
    PlayerPrefs::Close();
    PlayerPrefs::Open(start.path());
    UserPrefs::Coins(5000);
    OpenShop();
    Row(0, 2).OnClick(); // 5,000
    ASSERT_TRUE(Offers(popup->PurchaseItem));
    // Closed before the loop, so that the file is complete for copying and no forked child
    // inherits an open store.
    PlayerPrefs::Close();
    int kills = 0;
    // For each kind of fault, n moves the failure one write further on. The loop ends at the first
    // n the child survives, which means the purchase made fewer than n writes and every one of
    // them has been tried.
    for (WriteFault fault : {WriteFault::Kill, WriteFault::KillHalfway})
        for (int n = 1;; ++n) {
            SCOPED_TRACE((fault == WriteFault::Kill ? "killed at write " : "killed halfway through write ") +
                         std::to_string(n));
            // Stops a loop in which the child would be killed at every n.
            ASSERT_LT(n, 200) << "the purchase never ends";
            testing_support::TempDir folder(testing_support::FaultyStoresFolder());
            fs::copy_file(PlayerPrefs::FilePath(start.path()), PlayerPrefs::FilePath(folder.path()));
            // The child gets a copy of the parent's memory, with the popup already open on card
            // face 2. It only has to open its own copy of the store and press the button.
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Installed in the child alone, so the parent's own store keeps working. The fault
                // is armed before Open, so writes made while opening count towards n too.
                testing_support::InstallFaultyDisk();
                testing_support::ArmWriteFault(n, fault);
                PlayerPrefs::Open(folder.path());
                popup->BuyItem();
                // Closing comes under the fault as well. _exit then ends the child at once, so it
                // does not run the rest of the tests or the parent's cleanup.
                PlayerPrefs::Close();
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            // Two ends are accepted, a normal exit with 0 and the SIGKILL of the fault. Any other
            // signal or exit code is a failure of the purchase code itself.
            bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
            PlayerPrefs::Open(folder.path());
            // Coins, bought list and chosen face in one text: "5000 (none) 0" before the purchase,
            // "0 2, 2" after it. Any mixture, such as coins gone and no item, matches neither.
            std::string state = std::to_string(UserPrefs::Coins()) + " " + Bought(Kind::CardFace) + " " +
                                std::to_string(UserPrefs::CardFace());
            EXPECT_TRUE(state == "5000 (none) 0" || state == "0 2, 2") << state;
            if (finished) {
                // A child that was not killed must have made the purchase, so the untouched state
                // is not good enough here.
                EXPECT_EQ(state, "0 2, 2");
            }
            PlayerPrefs::Close();
            if (finished) break;
            ++kills;
        }
    // Shows that the faults did strike. If every child had finished, the checks above would have
    // tested no interruption.
    EXPECT_GE(kills, 2);
    // Hands the store back on the fixture's own folder, as start is removed when the test ends.
    PlayerPrefs::Open(data.path());
}

} // namespace
