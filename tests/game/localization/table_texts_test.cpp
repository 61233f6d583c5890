// The table in each of the game's languages: a dealt table, the human's turn with its controls,
// the settings panel and the quit dialog, the popups, the bot's declaration note and the score
// board after a round show only the table's words, composed texts included, and every shown
// text fits its rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedText.h"
#include "game/players/bot/BotDeclarationNote.h"
#include "game/profile/UserPrefs.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/FairDeal.h"
#include "game/table/GameSettings.h"
#include "tests/game/bot/BotFixture.h"
#include "tests/support/LocalizationCheck.h"

namespace {

using State = Enums::GameState;

// What the table says in one language, written out by hand: the placeholders filled, the
// pieces joined.
struct Language {
    const char* name;
    const char* passed;      // the bot's word when it passes
    const char* toKnock;     // the classic table's knock limit
    const char* leaves;      // the discard hint over the 2D drawn to AC 2C 3C 4S 5S 6S 6H 7H 8H KD
    const char* quitWarning; // during a table with a boot of 500
    const char* youKnocked;  // the board's headline, opened on the human's knock
    const char* note;        // the bot's knock with 7
    const char* undercut;    // the human's undercut of that knock
    const char* arithmetic;
    const char* tableWon;
    const char* newTable;
    const char* nextRound;
};

const Language kLanguages[] = {
    {"English", "Passed", "To Knock : 10*", "Leaves 10",
     "If You Leave Now You Will Lost Your <color=red>500</color> Boot Chips !",
     "You knocked \u00b7 the opponent lays off",
     "Opponent knocked with 7.\nArrange your melds, then press Done.",
     "Opponent knocked \u00b7 Undercut! You undercut the opponent",
     "Opponent 7 \u2013 You 0 = 7 + 25 undercut bonus", "You won the table: +1,000",
     "New Table \u00b7 Boot 500", "Next Round"},
    {"Hindi", "पास किया", "नॉक के लिए : 10*", "बचेंगे 10",
     "अभी छोड़ने पर आपके <color=red>500</color> बूट चिप्स चले जाएँगे!", "आपने नॉक किया \u2013 विरोधी पत्ते जोड़ रहा है",
     "विरोधी ने 7 डेडवुड पर नॉक किया।\nअपने मेल्ड जमाएँ, फिर 'हो गया' दबाएँ।",
     "विरोधी ने नॉक किया \u2013 अंडरकट! आपने विरोधी को अंडरकट किया", "विरोधी 7 \u2013 आप 0 = 7 + 25 अंडरकट बोनस",
     "आपने टेबल जीती: +1,000", "नई टेबल \u2013 बूट 500", "अगला राउंड"},
    {"Gujarati", "પાસ કર્યું", "નૉક માટે : 10*", "બચશે 10",
     "હમણાં છોડશો તો તમારી <color=red>500</color> બૂટ ચિપ્સ જતી રહેશે!", "તમે નૉક કર્યું \u2013 વિરોધી પત્તાં જોડે છે",
     "વિરોધીએ 7 ડેડવુડ પર નૉક કર્યું.\nતમારા મેલ્ડ ગોઠવો, પછી 'થઈ ગયું' દબાવો.",
     "વિરોધીએ નૉક કર્યું \u2013 અંડરકટ! તમે વિરોધીને અંડરકટ કર્યો", "વિરોધી 7 \u2013 તમે 0 = 7 + 25 અંડરકટ બોનસ",
     "તમે ટેબલ જીત્યા: +1,000", "નવું ટેબલ \u2013 બૂટ 500", "આગલો રાઉન્ડ"},
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

std::string pathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void eachText(engine::GameObject& go, const std::function<void(engine::Text&)>& visit) {
    if (auto* text = go.GetComponent<engine::Text>()) visit(*text);
    for (int i = 0; i < go.transform().childCount(); ++i)
        eachText(go.transform().GetChild(i)->gameObject(), visit);
}

void eachTextOfScene(const std::function<void(engine::Text&)>& visit) {
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        eachText(scene.root(i), visit);
}

// A word of English: two Latin letters in a row, outside rich-text tags.
bool holdsEnglish(const std::string& text) {
    int run = 0;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        bool letter = !inTag && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        run = letter ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// The code points of a text, rich-text tags left out.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    bool inTag = false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        i += size_t(length);
        if (cp == '<') inTag = true;
        if (!inTag) out.push_back(cp);
        if (cp == '>') inTag = false;
    }
    return out;
}

bool indicLetter(char32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0x0A80 && c <= 0x0AFF);
}

class TableTextsTest : public testing_support::BotTableTest, public ::testing::WithParamInterface<Language> {
protected:
    TableTextsTest() {
        engine::AdsService::Adsenabled = false; // an ad after the round would hold the board still
        UserPrefs::Language(GetParam().name);
        UserPrefs::UserName("Asha");
        UserPrefs::Coins(10000);
        BoardManager::betCoins = 500;
        BoardManager::betPoints = 10; // one round ends the table
    }

    bool Indic() const { return std::string(GetParam().name) != "English"; }

    // Everything the scene holds, shown or not, in the stored language: keyed or composed from
    // the table, no English left in Hindi or Gujarati but the names and the game's own name.
    void ExpectSpoken(const std::string& when) {
        SCOPED_TRACE(when);
        // The deal's seed and fingerprint are hex digits, and the command that checks them is
        // typed as it is, in every language.
        std::vector<std::string> names = {UserPrefs::UserName(), bot().playerName, "velmora verify"};
        if (auto seed = fair_deal::ParseSeed(BoardManager::dealSeed))
            names.insert(names.end(), {BoardManager::dealSeed, fair_deal::Fingerprint(*seed),
                                       fair_deal::ShortFingerprint(*seed)});
        for (const std::string& line : testing_support::UnlocalizedTextsOfScene(names))
            ADD_FAILURE() << line;
        if (!Indic()) return;
        eachTextOfScene([&](const engine::Text& t) {
            std::string words = t.text;
            for (const std::string& name : names)
                if (size_t at = words.find(name); !name.empty() && at != std::string::npos)
                    words.erase(at, name.size());
            EXPECT_FALSE(holdsEnglish(words)) << pathOf(t.gameObject()) << " shows \"" << t.text << "\"";
            // A localized text draws what is not of its script in its language's face, which
            // has digits and common signs but no Latin letters, "$" or a middle dot.
            if (!t.GetComponent<LocalizedText>() && !t.GetComponent<LocalizedTextEdited>()) return;
            TTF_Font* face = engine::FontLibrary::Get(engine::Script::Latin, t.font, t.bold, 24);
            ASSERT_TRUE(face);
            for (char32_t c : codePoints(t.text)) {
                if (c < 0x20 || indicLetter(c)) continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(face, c))
                    << pathOf(t.gameObject()) << " \"" << t.text << "\": " << t.font << " has no U+"
                    << std::hex << uint32_t(c) << std::dec;
            }
        });
    }

    // Every shown text fits its rectangle at the size it is drawn: no word sticks out at the
    // sides, and wrapped to its width it takes no more lines than the box holds. A line's
    // spacing may reach past a box a little, as a one-line box is a touch lower than its line.
    void ExpectFitting(const std::string& when) {
        SCOPED_TRACE(when);
        eachTextOfScene([&](engine::Text& t) {
            if (t.text.empty() || !t.gameObject().activeInHierarchy()) return;
            const engine::Vec2 box = t.rectTransform().size();
            const bool wrap = t.wrap;
            t.wrap = false;
            const engine::Vec2 oneLine = t.preferredSize();
            t.wrap = wrap;
            const engine::Vec2 need = t.preferredSize();
            const float lineHeight = oneLine.y / float(1 + std::count(t.text.begin(), t.text.end(), '\n'));
            EXPECT_TRUE(need.x <= box.x + 0.5f && need.y <= box.y + 0.3f * lineHeight)
                << pathOf(t.gameObject()) << " \"" << t.text << "\" needs " << need.x << " x " << need.y
                << " at size " << t.shownSize() << " in " << box.x << " x " << box.y;
        });
    }

    // A text shown this frame takes its language's size when it starts, on the next.
    void Expect(const std::string& when) {
        Frames(2);
        ExpectSpoken(when);
        ExpectFitting(when);
    }

    GameSettings& Settings() {
        return *engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>();
    }
    engine::Button& ButtonIn(const char* holder, const char* name) {
        engine::Transform* found = engine::GameObject::Find(holder)->transform().Find(name);
        if (!found) throw std::runtime_error(std::string(holder) + " has no " + name);
        return *found->gameObject().GetComponent<engine::Button>();
    }
    engine::Text& TextOf(const char* name) {
        return *engine::GameObject::Find(name)->GetComponent<engine::Text>();
    }
    ScoreBoard& Board() { return *ScoreBoard::instance; }
    bool BoardDone() { return Board().nextRound->activeSelf(); }
};

// The human opens, takes the 2D and knocks with it (KD thrown, 2 left); the bot's 9H lays off.
TEST_P(TableTextsTest, TheHumansTurnTheSettingsThePopupsAndTheBoardOfItsKnock) {
    const Language& l = GetParam();
    Deal(2, "3H 4H 5H 9H 7C 7D KS 2S JD QD", "AC 2C 3C 4S 5S 6S 6H 7H 8H KD", "2D");
    ASSERT_GE(SecondsUntil([&] { return MyTurn(); }), 0);
    ASSERT_TRUE(Shown(user().PassButton));
    EXPECT_EQ(TextOf("KnockPoints").text, l.toKnock);
    Expect("the human's first turn");

    Settings().Toggle();
    Frames(30);
    Expect("the settings panel open");
    ButtonIn("SettingsPanel", "Quit").onClick.Invoke();
    Frames(30);
    ASSERT_TRUE(Settings().exit->activeSelf());
    EXPECT_EQ(Settings().warningText->text, l.quitWarning);
    Expect("the quit dialog open");
    ButtonIn("QuitDialog", "Box/No").onClick.Invoke();
    Frames(30);

    for (engine::GameObject* popup : {board().rateUsPopup, board().warningPopup}) {
        popup->SetActive(true);
        Frames(1);
        Expect(popup->name() + " open");
        popup->SetActive(false);
    }

    HumanTakesUpcard();
    Frames(30);
    ASSERT_TRUE(Shown(user().KnockButton));
    ASSERT_TRUE(Shown(user().discardHint));
    EXPECT_EQ(user().discardHintText->text, l.leaves);
    Expect("the human's turn with a card drawn");

    user().OnKnock();
    Frames(2);
    Expect("the human's knock");
    ASSERT_GE(SecondsUntil([&] { return Board().scoreBoard->activeSelf(); }), 0);
    EXPECT_EQ(Board().headline->text, l.youKnocked);
    EXPECT_EQ(Board().nextCaption->text, l.nextRound);
    Expect("the score board opened");
    ASSERT_GE(SecondsUntil([&] { return BoardDone(); }, 30), 0);
    EXPECT_EQ(Board().tableResult->text, l.tableWon);
    EXPECT_EQ(Board().nextCaption->text, l.newTable);
    Expect("the score board after the round");
}

// The bot opens, passes the 8H, draws the 9S and knocks with 4S 3D; the human, all melded,
// undercuts it.
TEST_P(TableTextsTest, TheBotsPassItsNoteAndTheBoardOfItsKnock) {
    const Language& l = GetParam();
    Deal(1, "3C 4C 5C 6C 10H JH QH KH 4S 3D", "AH 2H 3H 4D 5D 6D 8C 9C 10C JC", "8H", "9S");
    ASSERT_GE(SecondsUntil([&] { return board().hasBotPassed; }), 0);
    EXPECT_EQ(Labels(l.passed), 1);
    Expect("the bot's pass");
    ASSERT_GE(SecondsUntil([&] {
                  if (MyTurn()) user().OnPass();
                  return bot().knocked;
              }),
              0);
    auto& note = *bot().GetComponent<BotDeclarationNote>();
    ASSERT_GE(SecondsUntil([&] { return note.Shown(); }), 0);
    EXPECT_EQ(note.text->text, l.note);
    ASSERT_TRUE(Shown(user().doneButton));
    Expect("the bot's declaration note");
    // The note's longer words, for a gin or a big gin, fit the same panel.
    for (State declared : {State::Gin, State::BigGin}) {
        note.text->text = BotDeclarationNote::Message(declared, 0);
        ExpectFitting("the note of a declaration " + std::to_string(int(declared)));
    }

    user().OnDone();
    ASSERT_GE(SecondsUntil([&] { return BoardDone(); }, 30), 0);
    EXPECT_EQ(Board().headline->text, l.undercut);
    EXPECT_EQ(Board().arithmetic->text, l.arithmetic);
    EXPECT_EQ(Board().tableResult->text, l.tableWon);
    Expect("the score board after the undercut");
}

INSTANTIATE_TEST_SUITE_P(Languages, TableTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& language) {
                             return std::string(language.param.name);
                         });

} // namespace
