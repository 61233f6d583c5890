// The how-to-play panel over the main menu: a title, a close button and the rules, one page per
// language, in a scroll view. The rules are rows of the localization table.
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/Enums.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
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

// The rules as this table plays them, section by section: a heading, larger and in gold, over
// its text. Lines inside a text are kept; sections are spaced apart.
struct Section {
    TextKey heading, text;
};
constexpr Section kSections[] = {
    {"howto_aim_title"_key, "howto_aim_text"_key},     {"howto_hand_title"_key, "howto_hand_text"_key},
    {"howto_turn_title"_key, "howto_turn_text"_key},   {"howto_declare_title"_key, "howto_declare_text"_key},
    {"howto_modes_title"_key, "howto_modes_text"_key}, {"howto_scoring_title"_key, "howto_scoring_text"_key},
    {"howto_table_title"_key, "howto_table_text"_key}, {"howto_keys_title"_key, "howto_keys_text"_key},
};
constexpr int kHeadingGrowth = 6; // the heading over its text

// One language's page, in that language's column whatever language is stored: its sections
// stacked from the top, the page as tall as they are. Each
// section is a text of its own, so no single picture of the text grows too large. The page
// keeps its language's font and, as LocalizedText does, draws Indic scripts larger.
GameObject& BuildPage(Transform& content, Enums::Language language) {
    GameObject& page = Node(content, LocalizationManager::NameOf(language), {kView.x, 0});
    page.rectTransform().setPivot({0.5f, 1});
    auto& column = page.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCenter;
    column.childControlHeight = true;
    column.setSpacing(34);
    column.padding.top = 24;
    column.padding.bottom = 48;
    auto& fit = page.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const std::string font = language == Enums::Language::Hindi      ? LocalizationManager::kFontHindi
                             : language == Enums::Language::Gujarati ? LocalizationManager::kFontGujarati
                                                                     : LocalizationManager::kFontEnglish;
    const int size =
        language == Enums::Language::English ? kTextSize : kTextSize + LocalizedText::kIndicGrowth;
    for (const Section& section : kSections) {
        const std::string text = "<color=#F2C654><b><size=" + std::to_string(size + kHeadingGrowth) + ">" +
                                 LocalizationManager::GetStringIn(section.heading.name, language) +
                                 "</size></b></color>\n" +
                                 LocalizationManager::GetStringIn(section.text.name, language);
        Text& label = Label(page.transform(), "Section", text, size, {kTextWidth, float(size)}, {},
                            TextAnchor::UpperLeft, kCream);
        label.font = font;
        // An empty key: the words stay the page's own, only the font is set, the same in every language.
        label.gameObject().AddComponent<LocalizedTextEdited>().customeFonts = {font, font, font};
    }
    return page;
}

} // namespace

GameObject& BuildHowToPlay(Transform& canvas) {
    Modal modal = MakeModal(canvas, "HowToPlay", "menu_how_to_play"_key, kPanel);
    GameObject& root = modal.root;
    auto& howTo = root.AddComponent<HowToPlay>();
    Transform& p = modal.panel;
    RectTransform& content = ScrollList(p, "Scroll", kView, {0, kViewY, 0}, 0, 0, 60);
    for (Enums::Language language :
         {Enums::Language::English, Enums::Language::Hindi, Enums::Language::Gujarati})
        howTo.texts.push_back(&BuildPage(content, language));
    return root;
}

} // namespace scenes
