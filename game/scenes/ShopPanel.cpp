// The theme shop's panel: a title, Close, four tabs over one scroll view each, and the
// purchase popup above them.
#include "game/scenes/ShopPanel.h"

#include <array>
#include <map>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/TableArt.h"
#include "game/art/UiArt.h"
#include "game/rewards/BuyItemManager.h"
#include "game/rewards/ThemeItem.h"
#include "game/rewards/ThemeManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec2 kPanel{1600, 1000};
constexpr Vec2 kView{1480, 640}; // each list's scroll view, under the tabs
// Centred here, the view spans y from 195 down to -445: under the tabs' gold marks, whose lower
// edge is at 234, and inside the panel's bottom edge at -500.
constexpr float kViewY = -125;
constexpr Vec2 kRow{1420, 190};
constexpr float kRowGap = 16;
// The row's frame is light, so the selection tint shows in its own colour.
constexpr Color kFrameTop = Color::Rgba8(236, 236, 236), kFrameBottom = Color::Rgba8(188, 188, 188);
constexpr Color kRowInk = Color::Rgba8(20, 36, 28);
// The lists' names: of their objects, and as their tabs show them.
const char* const kTabs[] = {"Card Faces", "Card Backs", "Backgrounds", "Tables"};
// The order matches kTabs and the kinds, lists and contents in BuildShopPanel: one index k joins
// them all.
constexpr TextKey kTabCaptions[] = {"shop_tab_faces"_key, "shop_tab_backs"_key, "shop_tab_backgrounds"_key,
                                    "shop_tab_tables"_key};

// Card pictures are drawn for the shop at a smaller density than the table's: rows show
// them at 130 units wide, not 170.
constexpr float kCardPreviewScale = 0.8f;
// A cache that is good for one scale only; scale 0 stands for nothing drawn. A face set's number
// indexes faces, a back's id indexes backs.
struct ShopPictures {
    float scale = 0;
    std::vector<SpritePtr> faces, backs;
} pictures;

// Draws both lists on the first call and again once the window scale has changed; a window scale
// of 1.5 gives the key 1.2. The reference is to the one static object, so its contents change with
// the next redraw or reset.
const ShopPictures& shopPictures() {
    float scale = UiArt::Scale() * kCardPreviewScale;
    // Exact comparison is enough: an unchanged window scale gives the same product each time.
    if (pictures.scale != scale) {
        // Emptied before the refill, or the new pictures would land behind the old ones and the
        // indices would still find the old scale's.
        pictures = {};
        pictures.scale = scale;
        // The king of hearts shows a face set's court art and its red.
        int king = CardArt::FaceIndex(3, 13);
        // Of each set only the king is kept, pushed in set order so that faces[set] is that set's
        // preview.
        for (int set = 0; set < CardArt::kFaceSets; ++set)
            pictures.faces.push_back(CardArt::FaceSet(set, scale)[size_t(king)]);
        for (int id = 0; id < CardArt::kBacks; ++id)
            pictures.backs.push_back(CardArt::Back(id, scale));
    }
    return pictures;
}

// Pictures of each kind's designs; their names are keys of the content file.
void Dress(std::vector<Themes>& list, Enums::ThemeItem kind) {
    for (Themes& item : list) {
        // The id is the index of the picture, not the item's place in the list. It has to lie from
        // 0 to below kFaceSets, kBacks or the number of background or table sprites, so a new
        // design needs its picture as well as its entry.
        int id = item.id;
        switch (kind) {
        case Enums::ThemeItem::CardFace:
            item.sprite = shopPictures().faces[size_t(id)];
            break;
        case Enums::ThemeItem::CardBack:
            item.sprite = shopPictures().backs[size_t(id)];
            break;
        case Enums::ThemeItem::Background:
            item.sprite = BackgroundSprites()[size_t(id)];
            break;
        case Enums::ThemeItem::Table:
            item.sprite = TableSprites()[size_t(id)];
            break;
        }
    }
}

// One row: the frame (first child, the tinted part and the tap target), the picture, the
// name and the price tag with its coin. Cards stand upright; rooms and tables lie wide.
Template RowTemplate(Enums::ThemeItem kind) {
    bool card = kind == Enums::ThemeItem::CardFace || kind == Enums::ThemeItem::CardBack;
    // The flag is captured by value, so the builder does not depend on this function's locals.
    return Template("ShopRow", [card](GameObject& root) {
        root.rectTransform().setSizeDelta(kRow);
        auto& fit = root.AddComponent<LayoutElement>();
        // A layout group reads preferred sizes, so the row states its size here as well as in its
        // rect.
        fit.preferredWidth = kRow.x;
        fit.preferredHeight = kRow.y;
        auto& item = root.AddComponent<ThemeItem>();
        Transform& t = root.transform();

        // Made first, so it is drawn beneath the row's other children. They all turn raycasts off,
        // which leaves a tap on the picture, name or price to this frame.
        Image& frame = Picture(t, "Frame", kRow, {}, UiArt::Panel(kRow, 26, kFrameTop, kFrameBottom));
        item.frame = &frame;
        auto& tap = frame.gameObject().AddComponent<Button>();
        // The reference stays good because the item sits on the row's root, the parent of this
        // button.
        OnClick(tap, [&item] { item.OnClick(); });

        Vec2 preview = card ? Vec2{CardArt::kCardWidth * 0.7f, CardArt::kCardHeight * 0.7f} : Vec2{284, 160};
        // Puts the picture's left edge 40 units inside the row. A wide picture is centred at -710
        // + 40 + 142 = -528 and spans -670 to -386.
        float previewX = -kRow.x / 2 + 40 + preview.x / 2;
        Image& well = Picture(t, "Well", {preview.x + 12, preview.y + 12}, {previewX, 0, 0}, nullptr,
                              Color::Rgba8(30, 40, 34));
        well.raycastTarget = false;
        item.ItemImage = &Picture(t, "ItemImage", preview, {previewX, 0, 0}, nullptr);
        item.ItemImage->raycastTarget = false;

        // Names start at -330 for every kind, so they line up across the tabs: 50 units past a
        // wide picture's well, which ends at -380. The label is 620 wide and ends at 290, 80 short
        // of the price tag.
        float nameX = -kRow.x / 2 + 380;
        item.nameText = &ShrinkToFit(Localized(Label(t, "Name", "", 48, {620, 80}, {nameX + 310, 0, 0},
                                                     TextAnchor::MiddleLeft, kRowInk)),
                                     30);
        item.nameText->bold = true;
        item.nameText->raycastTarget = false;

        constexpr Vec2 tag{300, 96};
        // Gives 520, which keeps 40 units free at the right edge. The status text and the price
        // tag share this place and size; the tag is made later, so it covers the text while it is
        // active.
        float tagX = kRow.x / 2 - 40 - tag.x / 2;
        item.statusText = &ShrinkToFit(
            Localized(Label(t, "Status", "", 40, tag, {tagX, 0, 0}, TextAnchor::MiddleCenter, kRowInk)), 26);
        item.statusText->raycastTarget = false;
        Image& price = Picture(t, "PriceTag", tag, {tagX, 0, 0},
                               UiArt::Panel(tag, 48, kGoldTop, kGoldBottom, kCream, 3));
        price.raycastTarget = false;
        // Held as an object, so that switching it takes the coin and the number along.
        item.PriceTag = &price.gameObject();
        // The coin spans -132 to -68 within the tag, and the price label starts just after it at
        // -64.
        Picture(price.transform(), "Coin", {64, 64}, {-tag.x / 2 + 50, 0, 0}, CoinPicture()).raycastTarget =
            false;
        item.priceText =
            &Label(price.transform(), "Price", "", 44, {200, 80}, {36, 0, 0}, TextAnchor::MiddleCenter, kInk);
        item.priceText->bold = true;
        item.priceText->raycastTarget = false;
    });
}

// Builds the purchase question on a dark layer as large as the panel. The layer takes the presses
// meant for the tabs and rows below it, which works only while it comes after them among the
// panel's children; BuildShopPanel therefore calls this last.
GameObject& BuildPopup(Transform& panel) {
    Image& shade = Picture(panel, "BuyItemPopup", kPanel, {}, nullptr, Color::Rgba8(0, 0, 0, 150));
    GameObject& popup = shade.gameObject();
    auto& buy = popup.AddComponent<BuyItemManager>();
    Image& box = MakePanel(shade.transform(), "Box", {900, 520}, {}, Color::Rgba8(22, 48, 36, 252), 36);
    Transform& b = box.transform();
    ShrinkToFit(Label(b, "Title", "shop_unlock_title"_key, 56, {800, 80}, {0, 180, 0},
                      TextAnchor::MiddleCenter, kGold),
                36)
        .bold = true;
    buy.message = &ShrinkToFit(
        Localized(Label(b, "Question", "", 40, {800, 150}, {0, 50, 0}, TextAnchor::MiddleCenter, kCream)),
        26);
    buy.PurchaseItem =
        &MakeButton(b, "PurchaseItem", "shop_buy"_key, {300, 110}, {-180, -150, 0}, kGreenTop, kGreenBottom);
    buy.PurchaseItem->isDefault = true;
    // Has the same place and size as PurchaseItem and is made after it, so it would cover that
    // button if both were active: the two are alternatives.
    buy.WatchVideo = &MakeButton(b, "WatchVideo", "shop_watch_video"_key, {300, 110}, {-180, -150, 0},
                                 kGoldTop, kGoldBottom, 40);
    Button& cancel =
        MakeButton(b, "Cancel", "shop_cancel"_key, {300, 110}, {180, -150, 0}, kRedTop, kRedBottom);
    OnClick(*buy.PurchaseItem, [&buy] { buy.BuyItem(); });
    OnClick(*buy.WatchVideo, [&buy] { buy.WatchVideoAd(); });
    // Cancel only hides the popup; the same object serves the next purchase.
    OnClick(cancel, [&popup] { popup.SetActive(false); });
    popup.SetActive(false);
    return popup;
}

} // namespace

// Gives the manager its four item lists, and for each a content transform, a row template and a
// tab. No rows are created here. The window scale must be settled by now, since the card pictures
// are drawn for it during this call.
GameObject& BuildShopPanel(Transform& canvas) {
    Modal modal = MakeModal(canvas, "Shop", "shop_title"_key, kPanel);
    GameObject& root = modal.root;
    auto& shop = root.AddComponent<ThemeManager>();
    Transform& p = modal.panel;

    ThemeManager::Catalogue catalogue = ThemeManager::LoadShop();
    constexpr Enums::ThemeItem kinds[] = {Enums::ThemeItem::CardFace, Enums::ThemeItem::CardBack,
                                          Enums::ThemeItem::Background, Enums::ThemeItem::Table};
    std::vector<Themes>* lists[] = {&shop.CardFaces, &shop.CardBack, &shop.Background, &shop.Tables};
    // Addresses of the manager's own pointers, so that the loop can set each of them by index.
    RectTransform** contents[] = {&shop.CardFaceContent, &shop.CardBackContent, &shop.BackContent,
                                  &shop.TableContent};
    std::array<GameObject*, 4> views{};
    for (int k = 0; k < 4; ++k) {
        *lists[k] = catalogue[size_t(k)];
        // Runs after the copy above, which would otherwise overwrite the sprites.
        Dress(*lists[k], kinds[k]);
        RectTransform& content =
            ScrollList(p, std::string(kTabs[k]) + " List", kView, {0, kViewY, 0}, kRowGap, 10, 80);
        *contents[k] = &content;
        // Two parents up from the content is the object that is switched as the whole view, so
        // this line depends on how deep ScrollList nests its content.
        views[size_t(k)] = &content.gameObject().transform().parent()->parent()->gameObject();
        views[size_t(k)]->SetActive(k == 0);
    }
    // Each list has its own template, so a row is sized for its kind's pictures.
    shop.rowTemplates = {RowTemplate(kinds[0]), RowTemplate(kinds[1]), RowTemplate(kinds[2]),
                         RowTemplate(kinds[3])};

    // The tabs, the shown one underlined in gold; a tap rebuilds its list.
    GameObject& tabs = Node(p, "Tabs", {1480, 104}, {0, 300, 0});
    std::array<Button*, 4> buttons{};
    std::array<GameObject*, 4> marks{};
    constexpr Vec2 tab{350, 104};
    for (int k = 0; k < 4; ++k) {
        // A pitch of 370 centres the tabs at -555, -185, 185 and 555. Their outer edges at -730
        // and 730 stay inside the 1480-wide node.
        float x = -1.5f * (tab.x + 20) + k * (tab.x + 20);
        buttons[size_t(k)] = &MakeButton(tabs.transform(), kTabs[k], kTabCaptions[k], tab, {x, 0, 0},
                                         kBlueTop, kBlueBottom, 40);
        Image& mark = Picture(buttons[size_t(k)]->transform(), "Shown", {tab.x - 40, 8},
                              {0, -tab.y / 2 - 10, 0}, nullptr, kGold);
        mark.raycastTarget = false;
        mark.gameObject().SetActive(k == 0);
        marks[size_t(k)] = &mark.gameObject();
    }
    // A second loop, because each handler copies views and marks, and the copies need all four
    // entries filled in. References would dangle, as both arrays are locals that end with this
    // function.
    for (int k = 0; k < 4; ++k)
        OnClick(*buttons[size_t(k)], [&shop, views, marks, k] {
            // Sets all four, so that exactly one view and one mark stay on whichever tab was shown
            // before.
            for (size_t o = 0; o < 4; ++o) {
                views[o]->SetActive(int(o) == k);
                marks[o]->SetActive(int(o) == k);
            }
            // The manager's numbering of lists has to follow the order of kinds above: 1 stands
            // for card backs.
            shop.RefreshItems(k);
            shop.UpdateUI();
        });

    shop.BuyItemPopup = &BuildPopup(p);
    return root;
}

void ResetShopPictures() {
    // Puts the scale back to 0, so the next shopPictures call sees a mismatch and draws both lists
    // again.
    pictures = {};
}

} // namespace scenes
