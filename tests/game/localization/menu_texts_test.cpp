// The menu side in the three languages: the loading scene and the main menu, with every panel,
// popup and toast up, show no words outside the table; the texts code writes read the stored
// language; each page of the rules keeps its own language; the content files name keys the
// table holds; and the placeholders of a composed text.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/Assets.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/Achievement.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/AchievemetItem.h"
#include "game/rewards/MagicChest.h"
#include "game/rewards/ThemeItem.h"
#include "game/rewards/ThemeManager.h"
#include "game/scenes/Scenes.h"
#include "game/ui/HowToPlay.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalizationCheck.h"

using engine::GameObject;
using engine::InputEvent;

namespace {

constexpr const char* kLanguages[] = {"English", "Hindi", "Gujarati"};
// The game's name and the player's first name are names, the same in every language.
const std::vector<std::string> kNames = {"Velmora", "Guest"};

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void Walk(const GameObject& go, std::vector<const engine::Text*>& out) {
    if (const auto* text = go.GetComponent<engine::Text>()) out.push_back(text);
    for (int i = 0; i < go.transform().childCount(); ++i)
        Walk(go.transform().GetChild(i)->gameObject(), out);
}

std::vector<const engine::Text*> TextsOfScene() {
    std::vector<const engine::Text*> out;
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        Walk(scene.root(i), out);
    return out;
}

// The texts of an Indic language's scene that still hold an English word, tags and names
// aside: a text composed from English words with the language's font would pass the walk for
// components, not this. The English page of the rules is English by design.
std::vector<std::string> EnglishWords() {
    std::vector<std::string> out;
    for (const engine::Text* text : TextsOfScene()) {
        const std::string path = PathOf(text->gameObject());
        // The English page of the rules, the language choice, which writes each language in its
        // own script whatever is stored, and the photo list's folder, a path of the machine's.
        if (path.find("/English/") != std::string::npos || path.find("LanguagePanel/") != std::string::npos ||
            path.find("PictureList/Panel/Folder") != std::string::npos)
            continue;
        std::string words;
        for (size_t i = 0; i < text->text.size(); ++i)
            if (text->text[i] != '<')
                words += text->text[i];
            else if (size_t close = text->text.find('>', i); close != std::string::npos)
                i = close; // a tag: <color=#F2C654>, <b>, <size=54>
        for (const std::string& name : kNames)
            for (size_t at; (at = words.find(name)) != std::string::npos;)
                words.erase(at, name.size());
        int run = 0;
        for (char c : words) {
            run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
            if (run == 2) {
                out.push_back(path + " shows \"" + text->text + "\"");
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).name() == "Message(Clone)")
            if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>()) out.push_back(text->text);
    return out;
}

class MenuTextsTest : public testing_support::GameTest {
protected:
    MenuTextsTest() { engine::AdsService::Adsenabled = false; }

    void Escape() {
        app->Inject({InputEvent::Type::KeyDown, {}, engine::KeyCode::Escape});
        Frames(1);
        app->Inject({InputEvent::Type::KeyUp, {}, engine::KeyCode::Escape});
        Frames(1);
    }
    MenuBehavior& LoadMenu(const char* language) {
        UserPrefs::Language(language);
        UserProfileManager::WriteFirstLaunchValues();
        UserPrefs::Coins(10000);
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        return *MenuBehavior::instance();
    }
    // Every panel and popup of the menu up at once, with the toasts of a back press and of a
    // refused video over them; rows are built and the chest is full, so its line is written.
    void OpenEverything(MenuBehavior& menu) {
        Escape(); // with nothing open, a toast
        menu.ShowRewardedAd(2);
        for (GameObject* panel : menu.panels)
            panel->SetActive(true);
        Frames(2);
        ThemeManager::instance()->BuyItem(1, Enums::ThemeItem::CardFace);
        GameObject::Find("MagicChest")->GetComponent<MagicChest>()->OnTressureChestFull();
        menu.showTryMoreAppPopUp(true);
        Frames(2);
    }
    static std::string TextAt(const std::string& path) {
        const engine::Transform* t = GameObject::Find("Canvas")->transform().Find(path);
        const auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
};

TEST_F(MenuTextsTest, TheLoadingSceneWithItsToastAndQuitWindowSpeaksEachLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        UserPrefs::Language(language);
        engine::Http::setEnabled(false); // the check fails at once: the offline toast
        engine::SceneManager::LoadScene(scenes::kLoadingScene);
        Frames(3);
        Escape(); // the quit window
        EXPECT_EQ(Toasts().size(), 1u);
        for (const std::string& line : testing_support::UnlocalizedTextsOfScene(kNames))
            ADD_FAILURE() << line;
        if (std::string(language) != "English")
            for (const std::string& line : EnglishWords())
                ADD_FAILURE() << line;
    }
}

TEST_F(MenuTextsTest, TheMainMenuWithEveryPanelAndPopupOpenSpeaksEachLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        MenuBehavior& menu = LoadMenu(language);
        OpenEverything(menu);
        EXPECT_EQ(Toasts().size(), 2u);
        for (const std::string& line : testing_support::UnlocalizedTextsOfScene(kNames))
            ADD_FAILURE() << line;
        if (std::string(language) != "English")
            for (const std::string& line : EnglishWords())
                ADD_FAILURE() << line;
    }
}

// What code writes into a text: the content files' keys, the claim caption as a row changes,
// a number put into its sentence, and the status of a shop item.
TEST_F(MenuTextsTest, TheTextsCodeWritesReadTheStoredLanguage) {
    struct Case {
        const char* language;
        const char* title;       // the achievement won10
        const char* description; // and its line
        const char* claimed;     // its caption once claimed
        const char* design;      // the second card faces
        const char* free;        // the first, free one
        const char* boot;        // the quick-play stake of 10,000 coins
        const char* points;      // a mode's remembered points
        const char* stage;       // the chest's third stage
        const char* toast;       // the second back press within the time
    };
    const Case cases[] = {
        {"English", "Card Shark", "Win 10 tables.", "Claimed", "Four Colour", "Free", "Table boot: $ 1000",
         "10* pt", "Stage 3", "Click Again To Exit Within 3 seconds"},
        {"Hindi", "पत्तों का उस्ताद", "10 टेबल जीतें।", "मिल गया", "चार रंग", "मुफ़्त", "टेबल बूट: $ 1000", "10* अंक",
         "चरण 3", "बाहर निकलने के लिए 3 सेकंड के अंदर फिर दबाएँ"},
        {"Gujarati", "પત્તાંનો ઉસ્તાદ", "10 ટેબલ જીતો.", "મળી ગયું", "ચાર રંગ", "મફત", "ટેબલ બૂટ: $ 1000", "10* પોઇન્ટ",
         "તબક્કો 3", "બહાર નીકળવા 3 સેકન્ડમાં ફરી દબાવો"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::PlayerPrefs::DeleteAll();
        AchievementInterface::WriteRecord("won10", {10, true});
        MenuBehavior& menu = LoadMenu(c.language);
        EXPECT_EQ(TextAt("Boot"), c.boot);
        EXPECT_EQ(TextAt("MagicChestPanel/Panel/Stages/Stage3/Name"), c.stage);
        Escape();
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        for (GameObject* panel : menu.panels)
            panel->SetActive(true);
        Frames(2); // the rows' texts have started, and kept what the rows wrote
        EXPECT_EQ(TextAt("TableSetup/Panel/QuickPlayTargets/ClassicRow/Points"), c.points);

        AchievemetItem* won10 = nullptr;
        for (auto* row : GameObject::FindComponentsOfClass<AchievemetItem>())
            if (row->nameId == "won10") won10 = row;
        ASSERT_NE(won10, nullptr);
        EXPECT_EQ(won10->achivementName->text, c.title);
        EXPECT_EQ(won10->description->text, c.description);
        EXPECT_EQ(won10->claim->GetComponentInChildren<engine::Text>()->text, c.claimed);

        engine::RectTransform* faces = ThemeManager::instance()->ContentOf(0);
        ASSERT_GE(faces->childCount(), 2);
        auto* first = faces->GetChild(0)->gameObject().GetComponent<ThemeItem>();
        auto* second = faces->GetChild(1)->gameObject().GetComponent<ThemeItem>();
        EXPECT_EQ(second->nameText->text, c.design);
        EXPECT_EQ(first->statusText->text, c.free);
        EXPECT_EQ(second->statusText->text, "") << "a price tag instead";
    }
}

TEST_F(MenuTextsTest, EachPageOfTheRulesKeepsItsLanguageWhateverIsStored) {
    struct Page {
        const char* heading; // of the first section
        const char* keys;    // the last section's: the keyboard's turn
        const char* font;
        int size;
    };
    const Page pages[] = {{"The aim", "Playing from the keyboard", "Noto Sans", 36},
                          {"लक्ष्य", "कीबोर्ड से खेलना", "Noto Sans Devanagari", 48},
                          {"લક્ષ્ય", "કીબોર્ડથી રમવું", "Noto Sans Gujarati", 48}};
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        MenuBehavior& menu = LoadMenu(language);
        (void)menu;
        GameObject& panel = GameObject::Find("Canvas")->transform().Find("HowToPlay")->gameObject();
        panel.SetActive(true);
        Frames(2);
        auto* howTo = panel.GetComponent<HowToPlay>();
        ASSERT_EQ(howTo->texts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(pages[i].font);
            auto sections = howTo->texts[i]->GetComponentsInChildren<engine::Text>(true);
            ASSERT_EQ(sections.size(), 8u);
            EXPECT_NE(sections[0]->text.find(std::string(">") + pages[i].heading + "<"), std::string::npos)
                << sections[0]->text.substr(0, 80);
            EXPECT_NE(sections.back()->text.find(std::string(">") + pages[i].keys + "<"), std::string::npos)
                << sections.back()->text.substr(0, 80);
            for (const engine::Text* section : sections) {
                EXPECT_EQ(section->font, pages[i].font);
                EXPECT_EQ(section->fontSize, pages[i].size);
            }
        }
    }
}

TEST_F(MenuTextsTest, TheContentFilesNameKeysTheTableHoldsInAllThreeLanguages) {
    std::vector<std::string> keys;
    for (auto [file, fewest] : {std::pair{"achievements", 1}, std::pair{"quests", 3}}) {
        auto list = AchievementSystem::LoadList(file, file, size_t(fewest));
        ASSERT_TRUE(list) << file;
        for (const auto& entry : *list) {
            keys.push_back(entry.name);
            keys.push_back(entry.description);
        }
    }
    for (const auto& kind : ThemeManager::LoadShop())
        for (const Themes& item : kind)
            keys.push_back(item.name);
    EXPECT_EQ(keys.size(), 2 * (12 + 7) + (7 + 6 + 4 + 4)) << "every entry and design";
    EXPECT_FALSE(Logged("the content file"));
    const auto table = LocalizationManager::Table();
    for (const std::string& key : keys) {
        const LocalizationData* row = nullptr;
        for (const LocalizationData& r : *table)
            if (r.Key == key) row = &r;
        if (!row) {
            ADD_FAILURE() << "\"" << key << "\" is not in the table";
            continue;
        }
        EXPECT_FALSE(row->ValueE.empty()) << key;
        EXPECT_NE(row->ValueH, row->ValueE) << key;
        EXPECT_NE(row->ValueG, row->ValueE) << key;
        EXPECT_FALSE(row->ValueH.empty() || row->ValueG.empty()) << key;
    }
}

// A table of its own, so the cases are the placeholders and not the game's words.
class PlaceholderTest : public testing_support::GameTest {
protected:
    PlaceholderTest() {
        folder =
            std::filesystem::temp_directory_path() / ("velmora-placeholders-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Assets::SetFolder(folder);
        std::ofstream(folder / "localization.json") << R"({"rows": [
            {"Key": "points", "ValueE": "{0}* pt", "ValueH": "{0}* अंक", "ValueG": "{0}* પોઇન્ટ"},
            {"Key": "swap", "ValueE": "{1} of {0}", "ValueH": "{0} में से {1}", "ValueG": "{0} માંથી {1}"},
            {"Key": "twice", "ValueE": "{0} and {0}", "ValueH": "{0} और {0}", "ValueG": "{0} અને {0}"},
            {"Key": "odd", "ValueE": "{a} {} {12} {0", "ValueH": "-", "ValueG": "-"}
        ]})";
        LocalizationManager::ResetStatics();
    }
    ~PlaceholderTest() override {
        Assets::SetFolder({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(PlaceholderTest, EachPlaceholderTakesItsArgumentInTheStoredLanguage) {
    struct Case {
        const char* language;
        TextKey key;
        std::vector<std::string> args;
        const char* shown;
    };
    const Case cases[] = {
        {"English", "points"_key, {"10"}, "10* pt"},
        {"Hindi", "points"_key, {"250"}, "250* अंक"},
        {"Gujarati", "points"_key, {"50"}, "50* પોઇન્ટ"},
        {"English", "swap"_key, {"3", "1"}, "1 of 3"},
        {"Hindi", "swap"_key, {"3", "1"}, "3 में से 1"},
        {"English", "twice"_key, {"7"}, "7 and 7"},
        {"English", "swap"_key, {"3"}, "{1} of 3"},         // an argument short: the mark stays
        {"English", "swap"_key, {"{1}", "x"}, "x of {1}"},  // an argument is never read again
        {"English", "points"_key, {"5", "extra"}, "5* pt"}, // one too many is left out
        {"English", "odd"_key, {"z"}, "{a} {} {12} {0"},
        {"English", "nowhere"_key, {"1"}, "No string Found"},
    };
    for (const Case& c : cases) {
        UserPrefs::Language(c.language);
        std::string shown;
        switch (c.args.size()) {
        case 1:
            shown = Localize(c.key, {c.args[0]});
            break;
        case 2:
            shown = Localize(c.key, {c.args[0], c.args[1]});
            break;
        }
        EXPECT_EQ(shown, c.shown) << c.language << " " << c.key.name;
    }
}

} // namespace
