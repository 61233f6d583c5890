/*
 * Turns the shop's JSON into four checked item lists, keeps the scene's rows in step with them,
 * and applies or starts buying an item. The kinds are handled by an index from 0 to 3 that picks
 * the list, the content, the row template and the expected count alike. Start builds the rows
 * before it tints them, because the tint finds a row by its position. Applying an item stores the
 * choice first and then calls UpdateUI, which reads the stored choices back. A purchase passes
 * through static fields of BuyItemManager to the popup and comes back through AddToBoughtItemList.
 */
#include "game/rewards/ThemeManager.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/data/Assets.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/BuyItemManager.h"
#include "game/rewards/ContentText.h"
#include "game/rewards/ThemeItem.h"
#include "game/ui/SceneController.h"

namespace {

// Position k here must match position k in ContentOf, ListOf, kCounts, rowTemplates and kFirst,
// since one index is used across them all.
constexpr Enums::ThemeItem kKinds[] = {Enums::ThemeItem::CardFace, Enums::ThemeItem::CardBack,
                                       Enums::ThemeItem::Background, Enums::ThemeItem::Table};

// The enum counts from 1 and the arrays from 0, so Table, the fourth kind, gives 3. Any other
// value gives -1, which ContentOf and ListOf answer with null.
int indexOf(Enums::ThemeItem ti) {
    int k = int(ti);
    return k >= 1 && k <= 4 ? k - 1 : -1;
}

// A whole number that fits an int; the shop's fields are never fractions or text.
std::optional<int> whole(const engine::Json& item, const char* field) {
    auto it = item.find(field);
    if (it == item.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits first, so 3000000000 is refused by the range test instead of wrapping into a
    // wrong int.
    auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int(v);
}

} // namespace

// Stops at the first fault and returns nothing, so a caller never gets a partly filled catalogue.
// `error` is worded to follow the file's name in LoadShop's message.
std::optional<ThemeManager::Catalogue> ThemeManager::ReadShop(const engine::Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "is not an object of the four item lists";
        return std::nullopt;
    }
    Catalogue out;
    for (int k = 0; k < 4; ++k) {
        const std::string name = ThemeItem::KeyOf(kKinds[k]);
        auto list = json.find(name);
        if (list == json.end() || !list->is_array()) {
            error = "has no list \"" + name + "\"";
            return std::nullopt;
        }
        // The exact count is settled before the loop below indexes the list, so each position it
        // reads exists.
        if (int(list->size()) != kCounts[size_t(k)]) {
            error = "lists " + std::to_string(list->size()) + " items under \"" + name + "\", where " +
                    std::to_string(kCounts[size_t(k)]) + " exist";
            return std::nullopt;
        }
        for (int i = 0; i < kCounts[size_t(k)]; ++i) {
            const engine::Json& item = (*list)[size_t(i)];
            std::string where = name + " item " + std::to_string(i);
            if (!item.is_object()) {
                error = where + " is not an object";
                return std::nullopt;
            }
            auto id = whole(item, "id");
            auto price = whole(item, "price");
            if (!id || !price) {
                error = where + " lacks a whole-number " + (id ? "\"price\"" : "\"id\"");
                return std::nullopt;
            }
            // PriceOf and UpdateUI use an id directly as an index, so an id that differs from its
            // position would price or tint another item.
            if (*id != i) {
                error = where + " has the id " + std::to_string(*id) + " instead of its position";
                return std::nullopt;
            }
            if (*price < 0) {
                error = where + " has a negative price";
                return std::nullopt;
            }
            if (i == 0 && *price != 0) {
                error = where + " has a price, but the first item of a kind is the free default";
                return std::nullopt;
            }
            auto title = item.find("name");
            if (title == item.end() || !title->is_string() ||
                !ContentText::IsKey(title->get_ref<const std::string&>())) {
                error = where + " lacks a \"name\" that is a text key";
                return std::nullopt;
            }
            // Whether an item must be bought follows from its price alone: 0 gives false, 50 gives
            // true. The picture stays null here.
            out[size_t(k)].push_back({i, kKinds[k], *price > 0, *price, nullptr, title->get<std::string>()});
        }
    }
    return out;
}

ThemeManager::Catalogue ThemeManager::LoadShop() {
    if (auto json = Assets::Load("shop")) {
        std::string error;
        if (auto shop = ReadShop(*json, error)) return *shop;
        engine::Debug::LogError("the content file " + Assets::PathOf("shop").string() + " " + error);
    }
    // The first design of each kind, as the real file names it.
    constexpr TextKey kFirst[] = {"shop_face_classic"_key, "shop_back_red_lattice"_key,
                                  "shop_background_lounge"_key, "shop_table_emerald"_key};
    // These lists hold one item each, so PriceOf answers 0 for id 0 and 99999 for id 1.
    Catalogue defaults;
    for (int k = 0; k < 4; ++k)
        defaults[size_t(k)].push_back({0, kKinds[k], false, 0, nullptr, std::string(kFirst[k].name)});
    return defaults;
}

void ThemeManager::Awake() {
    _instance = this;
}

void ThemeManager::Start() {
    SetUpCardFaces();
    SetUpCardBack();
    SetUpBackground();
    SetUpTables();
    UpdateUI();
}

void ThemeManager::OnDisable() {
    if (BuyItemPopup) BuyItemPopup->SetActive(false);
}

// Null stands both for an index outside 0 to 3 and for a content that was not wired, so callers
// need a single test.
engine::RectTransform* ThemeManager::ContentOf(int i) const {
    engine::RectTransform* contents[] = {CardFaceContent, CardBackContent, BackContent, TableContent};
    return i >= 0 && i < 4 ? contents[i] : nullptr;
}

// Points at the member list itself, not at a copy, so a caller sees the list as it is now.
const std::vector<Themes>* ThemeManager::ListOf(Enums::ThemeItem ti) const {
    const std::vector<Themes>* lists[] = {&CardFaces, &CardBack, &Background, &Tables};
    int k = indexOf(ti);
    return k < 0 ? nullptr : lists[k];
}

void ThemeManager::RefreshItems(int i) {
    engine::RectTransform* content = ContentOf(i);
    // This test also guards kKinds[i] and ListOf below: past it, i is known to lie in 0 to 3.
    if (!content) return;
    checkBoughtList(i);
    const auto& items = *ListOf(kKinds[i]);
    // A list of the same length keeps its rows and only shows the items again.
    if (size_t(content->childCount()) == items.size()) {
        for (size_t k = 0; k < items.size(); ++k)
            if (auto* shown = content->GetChild(int(k))->gameObject().GetComponent<ThemeItem>())
                shown->Show(items[k]);
        return;
    }
    // Rows leave at once, so the row at position k is item k as soon as the list is rebuilt.
    while (content->childCount() > 0) {
        // Taken from the end, and detached before being destroyed, because the loop ends only when
        // childCount has dropped to zero.
        engine::GameObject& row = content->GetChild(content->childCount() - 1)->gameObject();
        row.SetActive(false);
        row.transform().SetParent(nullptr, false);
        engine::Destroy(row);
    }
    for (const Themes& item : items) {
        engine::GameObject* row = engine::Instantiate(rowTemplates[size_t(i)], content);
        // The rows made so far stay. Their count then differs from the list's, so the next refresh
        // rebuilds them.
        if (!row) return;
        if (auto* shown = row->GetComponent<ThemeItem>()) shown->Show(item);
    }
}

// A broken stored list is said once a run and left as it is: the ids that read still count.
void ThemeManager::checkBoughtList(int i) {
    const std::string key = ThemeItem::KeyOf(kKinds[i]);
    if (!engine::PlayerPrefs::HasKey(key)) return;
    std::string stored = engine::PlayerPrefs::GetString(key);
    std::string problem = ThemeItem::ProblemOf(stored, int(ListOf(kKinds[i])->size()));
    // The set holds key and text together, so a list that breaks in a new way is logged again
    // while an unchanged one is not. A good list is never entered, as the empty problem ends the
    // test first.
    if (problem.empty() || !reported_.insert(key + "=" + stored).second) return;
    engine::Debug::LogWarning("the bought list \"" + key + "\" (\"" + stored + "\") " + problem);
}

// Works in two passes: every frame is whitened, then one frame per kind is tinted. The earlier
// selection therefore needs no remembering.
void ThemeManager::UpdateUI() {
    for (int i = 0; i < 4; ++i)
        if (auto* content = ContentOf(i))
            for (int r = 0; r < content->childCount(); ++r)
                if (auto* row = content->GetChild(r)->gameObject().GetComponent<ThemeItem>();
                    row && row->frame)
                    row->frame->color = engine::Color::White();
    const int chosen[] = {UserPrefs::CardFace(), UserPrefs::CardBack(), UserPrefs::Background(),
                          UserPrefs::Tabel()};
    try {
        for (int i = 0; i < 4; ++i) {
            engine::RectTransform* content = ContentOf(i);
            if (!content) continue;
            // A stored choice can exceed the rows present, such as choice 3 when only the default
            // row exists. The throw leaves the loop, so the kinds after this one keep their white
            // frames.
            if (chosen[i] < 0 || chosen[i] >= content->childCount())
                throw std::out_of_range("Index was outside the bounds of the array: " +
                                        ThemeItem::KeyOf(kKinds[i]) + " " + std::to_string(chosen[i]));
            auto* row = content->GetChild(chosen[i])->gameObject().GetComponent<ThemeItem>();
            if (row && row->frame) row->frame->color = selectedItemColor;
        }
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception UpdateUI: ") + e.what());
    }
}

// The preference must be stored before UpdateUI runs, or the tint would stay on the former choice.
// The same order holds for the other three kinds.
void ThemeManager::ChangeCardFaces(int i) {
    CardSpriteHolder::cardFace = i;
    UserPrefs::CardFace(i);
    UpdateUI();
}

void ThemeManager::ChangeCardBacks(int i) {
    CardSpriteHolder::cardBack = i;
    UserPrefs::CardBack(i);
    UpdateUI();
}

void ThemeManager::ChangeBackground(int i) {
    CardSpriteHolder::background = i;
    UserPrefs::Background(i);
    UpdateUI();
    // The scene is told last, once the holder and the preference both carry the new background.
    // Without a controller the choice is still stored.
    if (auto controller = SceneController::instance()) controller->ChangeBackground();
}

// The table picture follows when the next table starts.
void ThemeManager::ChangeTable(int i) {
    UserPrefs::Tabel(i);
    UpdateUI();
}

// Does not check whether the item is free or bought; the caller decides that. A kind outside the
// four changes nothing.
void ThemeManager::Apply(int id, Enums::ThemeItem ti) {
    switch (ti) {
    case Enums::ThemeItem::CardFace:
        ChangeCardFaces(id);
        break;
    case Enums::ThemeItem::CardBack:
        ChangeCardBacks(id);
        break;
    case Enums::ThemeItem::Background:
        ChangeBackground(id);
        break;
    case Enums::ThemeItem::Table:
        ChangeTable(id);
        break;
    }
}

int ThemeManager::PriceOf(int id, Enums::ThemeItem ti) const {
    const std::vector<Themes>* list = ListOf(ti);
    // The id is checked against the list's current size, so with five items id 4 has a price and
    // id 5 gets 99999.
    if (!list || id < 0 || id >= int(list->size())) return 99999;
    return (*list)[size_t(id)].price;
}

void ThemeManager::BuyItem(int id, Enums::ThemeItem ti) {
    // The three fields are filled before the popup is activated, so it opens on this item and not
    // on the one asked for before.
    BuyItemManager::id = id;
    BuyItemManager::cost = PriceOf(id, ti);
    BuyItemManager::themeItem = ti;
    if (!BuyItemPopup) return;
    BuyItemPopup->SetActive(false); // opened afresh, so it weighs the balance again
    BuyItemPopup->SetActive(true);
}

// The purchase is recorded before the rows are shown again, so they are drawn against the new
// list. For an unknown kind the refresh gets -1 and returns at once.
void ThemeManager::AddToBoughtItemList(int id, Enums::ThemeItem ti) {
    ThemeItem::RecordBought(id, ti);
    RefreshItems(indexOf(ti));
}

void ThemeManager::ResetStatics() {
    _instance = nullptr;
    // Forgetting the reports lets the same broken list be logged once more after a reset.
    reported_.clear();
}
