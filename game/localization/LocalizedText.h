#pragma once
// Components on a text widget that draw it in the stored language. LocalizedText takes the
// manager's font for the language and grows Hindi and Gujarati by 12 (their glyphs read small
// at Latin sizes); LocalizedTextEdited takes one of its own three fonts and keeps its size. An
// empty key leaves the words to code (a number, a name, a text built from several keys) and
// only sets the font.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

class LocalizedText : public engine::Behaviour {
public:
    static constexpr int kIndicGrowth = 12;

    std::string key;

    void setFonts();
    void setText();
    int baseSize() const { return baseSize_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Awake() override;

private:
    engine::Text* text();
    int baseSize_ = -1; // taken when the scene starts
    engine::Subscription changed_;
};

class LocalizedTextEdited : public engine::Behaviour {
public:
    std::string key;
    std::array<std::string, 3> customeFonts{"Noto Sans", "Noto Sans Devanagari", "Noto Sans Gujarati"};

    void setFonts();
    void setText();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Awake() override;

private:
    engine::Subscription changed_;
};
