#pragma once
// The how-to-play panel: one page of rules per language, the stored language's page shown
// each time the panel opens.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HowToPlay : public engine::Behaviour {
public:
    // One page per language, in the order of Enums::Language: English, Hindi, Gujarati.
    std::vector<engine::GameObject*> texts;

    // The page for a stored language name: Hindi and Gujarati their own, anything else
    // (English, none, a name we do not know) the English page.
    static size_t PageFor(const std::string& language);

protected:
    void OnEnable() override;
};
