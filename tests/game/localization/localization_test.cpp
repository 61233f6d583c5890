// The localization table and the text components: lookups per stored language, the first of
// two rows, the fonts and the Indic size rule, a change of language, and broken tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/data/Assets.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Widgets.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// Each test runs on a small table written to a temporary folder that Assets is pointed at. A
// lookup takes the language from UserPrefs and the row from a table kept in LocalizationManager's
// statics, so every Write must also reset them. The tests call GetStringFromKey directly or load a
// scene with two labels, which take up a new language when OnFontsChanged is called.
class LocalizationTest : public testing_support::GameTest {
protected:
    LocalizationTest() {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("velmora-l10n-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Assets::SetFolder(folder);
        // "play" is there twice on purpose, so that lookups can show which row wins.
        Write(R"({"rows": [
            {"Key": "play", "ValueE": "Play", "ValueH": "खेलें", "ValueG": "રમો"},
            {"Key": "play", "ValueE": "Second", "ValueH": "दूसरा", "ValueG": "બીજું"},
            {"Key": "coins", "ValueE": "Coins", "ValueH": "सिक्के", "ValueG": "સિક્કા"}
        ]})");
    }
    ~LocalizationTest() override {
        // Assets lets go of the folder before it is deleted, so later tests do not look for files
        // there.
        Assets::SetFolder({});
        fs::remove_all(folder);
    }
    void Write(const std::string& json) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / "localization.json") << json;
        LocalizationManager::ResetStatics();
    }
    // A scene with a manager and one keyed text of size 30, and one LocalizedTextEdited.
    void LoadTexts() {
        // The function runs when the scene loads and builds new labels each time. Both pointers
        // are therefore valid only after LoadTexts, and a second call points them at the new
        // scene's labels.
        engine::SceneManager::RegisterScene("Texts", [this] {
            engine::Transform& canvas = engine::Canvas::Create("Canvas").transform();
            widgets::Node(canvas, "Localization", {0, 0}).AddComponent<LocalizationManager>();
            keyed = &widgets::Label(canvas, "Play", "play"_key, 30, {400, 100}, {});
            edited = &widgets::Label(canvas, "Edited", "", 30, {400, 100}, {0, 200, 0});
            // The key is set before any frame runs, so the component has it by the time it starts.
            edited->gameObject().AddComponent<LocalizedTextEdited>().key = "coins";
        });
        engine::SceneManager::LoadScene("Texts");
        Frames(2);
    }
    fs::path folder;
    engine::Text* keyed = nullptr;
    engine::Text* edited = nullptr;
};

TEST_F(LocalizationTest, EachStoredLanguageReadsItsTextAndAnyOtherReadsEnglish) {
    struct Case {
        const char* stored; // nullptr: no language stored yet
        const char* play;
    };
    // The stored name must match exactly: "hindi" in small letters reads English, just like an
    // empty, unknown or absent language.
    for (Case c : {Case{"English", "Play"}, Case{"Hindi", "खेलें"}, Case{"Gujarati", "રમો"},
                   Case{nullptr, "Play"}, Case{"", "Play"}, Case{"hindi", "Play"}, Case{"French", "Play"}}) {
        if (c.stored)
            UserPrefs::Language(c.stored);
        else
            engine::PlayerPrefs::DeleteKey("language");
        SCOPED_TRACE(c.stored ? c.stored : "none stored");
        EXPECT_EQ(LocalizationManager::GetStringFromKey("play"), c.play) << "the first of two rows wins";
    }
}

TEST_F(LocalizationTest, AMissingKeyReadsNoStringFoundAndIsLoggedOnce) {
    UserPrefs::Language("Hindi");
    EXPECT_EQ(LocalizationManager::GetStringFromKey("nowhere"), "No string Found");
    EXPECT_EQ(LocalizationManager::GetStringFromKey("nowhere"), "No string Found");
    // Two lookups leave one line in the log, so a text read again and again does not flood it.
    EXPECT_EQ(CountLogged("\"nowhere\""), 1);
}

TEST_F(LocalizationTest, IndicLanguagesGrowTheTextByTwelveAndEnglishGivesItsOwnSizeBack) {
    UserPrefs::Language("Hindi");
    LoadTexts();
    EXPECT_EQ(keyed->text, "खेलें");
    // The label's own 30 plus 12.
    EXPECT_EQ(keyed->fontSize, 42);
    EXPECT_EQ(keyed->font, "Noto Sans Devanagari");
    EXPECT_EQ(edited->text, "सिक्के");
    EXPECT_EQ(edited->fontSize, 30) << "an edited text keeps its size";
    EXPECT_EQ(edited->font, "Noto Sans Devanagari");

    struct Case {
        const char* language;
        const char* text;
        int size;
        const char* font;
    };
    // The order matters. The first step goes from Hindi straight to Gujarati and must stay at 42,
    // not reach 54, so the twelve is added to the label's own size and not to the present one. The
    // returns to English show that 30 is not lost on the way.
    for (Case c :
         {Case{"Gujarati", "રમો", 42, "Noto Sans Gujarati"}, Case{"English", "Play", 30, "Noto Sans"},
          Case{"Hindi", "खेलें", 42, "Noto Sans Devanagari"}, Case{"English", "Play", 30, "Noto Sans"}}) {
        SCOPED_TRACE(c.language);
        UserPrefs::Language(c.language);
        // Storing a language does not touch labels already on screen. This call makes them read
        // their text, font and size again.
        LocalizationManager::OnFontsChanged();
        EXPECT_EQ(keyed->text, c.text);
        EXPECT_EQ(keyed->fontSize, c.size);
        EXPECT_EQ(keyed->font, c.font);
        EXPECT_EQ(edited->fontSize, 30);
        EXPECT_EQ(edited->font, c.font);
    }
}

TEST_F(LocalizationTest, ATextHiddenDuringAChangeCatchesUpWhenShown) {
    UserPrefs::Language("English");
    LoadTexts();
    // A label that is switched off misses the call to OnFontsChanged below, so it still holds the
    // English text afterwards.
    keyed->gameObject().SetActive(false);
    UserPrefs::Language("Gujarati");
    LocalizationManager::OnFontsChanged();
    EXPECT_EQ(keyed->text, "Play") << "a hidden text is not subscribed";
    // The menu reloads after a change, and every text starts again in the new language.
    LoadTexts();
    EXPECT_EQ(keyed->text, "રમો");
    EXPECT_EQ(keyed->fontSize, 42);
}

TEST_F(LocalizationTest, ABrokenTableIsNamedAndTheGameReadsWhatItCan) {
    struct Case {
        const char* what;
        const char* json;
        const char* logged;
        const char* play; // in Hindi
    };
    // A file that cannot be parsed or has no list leaves every key missing. A bad row is skipped
    // and the rows after it still count. A row without the Hindi text falls back to its English
    // one.
    const Case cases[] = {
        {"not JSON", "{rows: [", "localization", "No string Found"},
        {"no list", R"({"table": []})", "holds no list \"rows\"", "No string Found"},
        {"a row without a key",
         R"({"rows": [{"ValueE": "Lost"}, {"Key": "play", "ValueE": "Play", "ValueH": "खेलें",
            "ValueG": "રમો"}]})",
         "row 0 without a key", "खेलें"},
        {"a missing language", R"({"rows": [{"Key": "play", "ValueE": "Play", "ValueG": "રમો"}]})",
         "no Hindi text for \"play\"", "Play"},
        {"a row that is not an object", R"({"rows": [7, {"Key": "play", "ValueE": "Play", "ValueH": "खेलें",
            "ValueG": "રમો"}]})",
         "row 0 without a key", "खेलें"},
    };
    UserPrefs::Language("Hindi");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.json);
        // Cleared between writing and looking up. The table is read during the lookup, so whatever
        // is logged from here on belongs to this case.
        log.clear();
        EXPECT_EQ(LocalizationManager::GetStringFromKey("play"), c.play);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(LocalizationTest, ASecondManagerInOneSceneGoesAway) {
    LoadTexts();
    LocalizationManager* first = LocalizationManager::instance().get();
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<LocalizationManager>();
    // The second manager needs a frame to go, and its whole object goes with it, so Find no longer
    // sees it, while the instance is still the first one.
    Frames(1);
    EXPECT_EQ(LocalizationManager::instance().get(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

} // namespace
