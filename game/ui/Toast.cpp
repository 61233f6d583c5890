#include "game/ui/Toast.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedText.h"

float Toast::Seconds(LENGTH length) {
    switch (length) {
    case LENGTH::LONG:
        return 3;
    case LENGTH::MEDIUM:
        return 2;
    default:
        return 1;
    }
}

void Toast::ShowToast(const std::string& msg, POSITION position, LENGTH length, bool plainText) {
    const engine::Template* message = engine::Resources::Load("Message");
    if (!message) return;
    engine::GameObject* copy = engine::Instantiate(*message);
    if (!copy || copy->transform().childCount() == 0) return;
    auto& box = copy->transform().GetChild(0)->gameObject().rectTransform();
    auto* text = box.gameObject().GetComponentInChildren<engine::Text>();
    if (text) {
        // Callers pass the words already in the stored language; the font and size follow it,
        // and a longer translation shrinks rather than spill out of the box.
        if (!text->GetComponent<LocalizedText>()) text->gameObject().AddComponent<LocalizedText>();
        text->text = msg;
        text->richText = !plainText;
        text->bestFit = true;
        text->minFontSize = text->fontSize / 2;
    }
    bool top = position == POSITION::TOP;
    box.setAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    box.setPivot({0.5f, top ? 1.0f : 0.0f});
    box.setAnchoredPosition({0.5f, top ? -100.0f : 100.0f});
    // A pivot moves the box's rectangle, not its children: the text goes back to the middle.
    if (text) text->rectTransform().setAnchoredPosition({0, 0});
    engine::Destroy(copy, Seconds(length));
}
