/*
 * Each time the panel is enabled it turns the whole set of pages off and then at most one on,
 * chosen by the stored language.
 */
#include "game/ui/HowToPlay.h"

#include "game/Enums.h"
#include "game/profile/UserPrefs.h"

size_t HowToPlay::PageFor(const std::string& language) {
    if (language == "Hindi") return size_t(Enums::Language::Hindi);
    if (language == "Gujarati") return size_t(Enums::Language::Gujarati);
    return size_t(Enums::Language::English);
}

void HowToPlay::OnEnable() {
    // Clears the page left from an earlier opening, as the language may have changed since.
    for (engine::GameObject* page : texts)
        if (page) page->SetActive(false);
    size_t shown = PageFor(UserPrefs::Language());
    // A language whose page is missing reads the English one.
    if (shown >= texts.size() || !texts[shown]) shown = size_t(Enums::Language::English);
    if (shown < texts.size() && texts[shown]) texts[shown]->SetActive(true);
}
