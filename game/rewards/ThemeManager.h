#pragma once
// The theme shop over the main menu: four lists of items (card faces, card backs,
// backgrounds, tables), each row showing its picture and, until bought, its price. A free or
// bought item is applied with one tap: a background at once, the others at the next table.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/platform/Json.h"
#include "game/art/CardArt.h"
#include "game/art/TableArt.h"
#include "game/rewards/Themes.h"

class ThemeManager : public engine::Behaviour {
public:
    static engine::Ref<ThemeManager> instance() { return _instance; }
    static void ResetStatics(); // back to the values at launch

    // The shop's content, from assets/shop.json: per kind in the order faces, backs,
    // backgrounds, tables, each id its position and its "name" a key of the localization
    // table. Pictures are the scene's to add.
    using Catalogue = std::array<std::vector<Themes>, 4>;
    static constexpr std::array<int, 4> kCounts = {CardArt::kFaceSets, CardArt::kBacks,
                                                   TableArt::kBackgrounds,
                                                   TableArt::kTables}; // the designs that exist
    // None, with `error` saying what is wrong, when the content does not fit.
    static std::optional<Catalogue> ReadShop(const engine::Json& json, std::string& error);
    // The file read and checked; when it is broken, one error line and item 0 of each kind, free.
    static Catalogue LoadShop();

    // Wiring, set by the scene builder.
    engine::RectTransform *CardFaceContent = nullptr, *CardBackContent = nullptr, *BackContent = nullptr,
                          *TableContent = nullptr;
    std::array<engine::Template, 4> rowTemplates; // per list: a row with a ThemeItem
    engine::GameObject* BuyItemPopup = nullptr;
    std::vector<Themes> CardFaces, CardBack, Background, Tables;
    engine::Color selectedItemColor{0.2f, 1, 0.2f, 1};

    // Applying an item of a kind.
    void ChangeCardFaces(int i);
    void ChangeCardBacks(int i);
    void ChangeBackground(int i);
    void ChangeTable(int i);
    void Apply(int id, Enums::ThemeItem ti); // the kind's operation above

    // Purchases.
    void BuyItem(int id, Enums::ThemeItem ti);             // opens the popup for the item
    int PriceOf(int id, Enums::ThemeItem ti) const;        // 99999 for an item the shop does not hold
    void AddToBoughtItemList(int id, Enums::ThemeItem ti); // records it and rebuilds that list

    // The lists: 0 faces, 1 backs, 2 backgrounds, 3 tables; other values do nothing.
    void RefreshItems(int i);
    void SetUpCardFaces() { RefreshItems(0); }
    void SetUpCardBack() { RefreshItems(1); }
    void SetUpBackground() { RefreshItems(2); }
    void SetUpTables() { RefreshItems(3); }
    void UpdateUI(); // the selection tint of all four lists

    engine::RectTransform* ContentOf(int i) const;
    const std::vector<Themes>* ListOf(Enums::ThemeItem ti) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override; // a purchase left open is dropped with the shop

private:
    void checkBoughtList(int i);
    static inline engine::Ref<ThemeManager> _instance;
    static inline std::set<std::string> reported_; // broken bought lists already logged this run
};
