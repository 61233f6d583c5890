// The how-to-play panel over the main menu: a title, a close button and the rules, one page per
// language, in a scroll view.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/ui/HowToPlay.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec2 kPanel{1600, 1000};
constexpr Vec2 kView{1500, 800}; // the scroll view, below the title
constexpr float kViewY = -60;
constexpr float kTextWidth = 1420;
constexpr int kTextSize = 36;

// The rules as this table plays them; sections are separated by blank lines, each opening with
// its heading, larger and in gold.
constexpr std::string_view kEnglishRules =
    R"(<color=#F2C654><b><size=42>The aim</size></b></color>
Arrange your cards into melds and leave as few points outside them as you can. A meld is a run of three or more cards of one suit in sequence, or a set of three or four cards of one rank. The ace is low only: A-2-3 is a run, Q-K-A is not.
The cards outside your melds are your deadwood. An ace counts 1, two to ten their number, and the jack, queen and king 10 each.

<color=#F2C654><b><size=42>Your hand</size></b></color>
Select two or more cards and press Group to make a group. A group counts as a meld only as a whole: a run inside a larger group counts for nothing. Your deadwood is shown beside your name.

<color=#F2C654><b><size=42>A turn</size></b></color>
Each player is dealt ten cards, and one card is turned up to start the discard pile. The player who moves first may take this upcard or pass; then the other player may take it or pass. If both pass, the first player draws from the stock.
From then on, every turn you draw one card, from the stock or from the top of the discard pile (tap the pile), and then discard one: select it and press Discard. When the stock runs out, the discard pile becomes the stock without a shuffle and a new upcard is turned.

<color=#F2C654><b><size=42>Declaring</size></b></color>
Once you have drawn, a button offers the best declaration your hand allows, and your highest card outside your melds is thrown for you.
Knock: after throwing one card, your deadwood is within the knock limit.
Gin: every card but the one you throw is in a meld. A knock with no deadwood also counts as gin. Bonus 25.
Big gin: every group you have made is a meld, and the cards left outside them come to no more than the knock limit. Bonus 50.
When the computer declares, press Done to settle the round.

<color=#F2C654><b><size=42>The three modes</size></b></color>
Classic: you may knock with 10 points of deadwood or fewer.
Straight: the knock limit is 0, so only gin or big gin ends a round.
Oklahoma: the upcard's points are the knock limit, so an ace allows 1 and a ten or a picture card 10. A new upcard, after the stock runs out, sets the limit again.

<color=#F2C654><b><size=42>Scoring a round</size></b></color>
After a knock, the defender's cards that fit the knocker's melds, at either end of a run or as the last card of a set, are laid off onto them and no longer count. There are no lay-offs after gin or big gin.
The declarer scores the defender's deadwood minus their own, plus any bonus. If after a knock the defender's deadwood is equal to or lower than the knocker's, that is an undercut: the defender scores the difference plus a bonus of 25.

<color=#F2C654><b><size=42>The table</size></b></color>
As a table starts, each player puts the boot, a stake set from your coin balance, into the pot. Rounds go on until a player's total reaches the table's target (To Finish, from 10 to 250 points, chosen for each mode). Reach it first and you win the pot, twice the boot; if the computer reaches it first, your boot is lost. Leaving a table in play loses the boot too.)";

std::vector<std::string> Paragraphs(std::string_view text) {
    std::vector<std::string> out;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find("\n\n", at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) out.emplace_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// One language's page: its sections stacked from the top, the page as tall as they are. Each
// section is a text of its own, so no single picture of the text grows too large.
GameObject& BuildPage(Transform& content, const std::string& name, std::string_view text) {
    GameObject& page = Node(content, name, {kView.x, 0});
    page.rectTransform().setPivot({0.5f, 1});
    auto& column = page.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCenter;
    column.childControlHeight = true;
    column.setSpacing(34);
    column.padding.top = 24;
    column.padding.bottom = 48;
    auto& fit = page.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const std::string& section : Paragraphs(text))
        Label(page.transform(), "Section", section, kTextSize, {kTextWidth, kTextSize}, {},
              TextAnchor::UpperLeft, kCream);
    return page;
}

} // namespace

GameObject& BuildHowToPlay(Transform& canvas) {
    Modal modal = MakeModal(canvas, "HowToPlay", "How to Play", kPanel);
    GameObject& root = modal.root;
    auto& howTo = root.AddComponent<HowToPlay>();
    Transform& p = modal.panel;
    RectTransform& content = ScrollList(p, "Scroll", kView, {0, kViewY, 0}, 0, 0, 60);
    // Until the pages are translated every language reads the English rules.
    const std::string_view pages[] = {kEnglishRules, kEnglishRules, kEnglishRules};
    const char* names[] = {"English", "Hindi", "Gujarati"};
    for (size_t i = 0; i < std::size(pages); ++i)
        howTo.texts.push_back(&BuildPage(content, names[i], pages[i]));
    return root;
}

} // namespace scenes
