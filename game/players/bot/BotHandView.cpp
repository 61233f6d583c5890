/*
 * Keeps a row of card backs equal in number to the cards at the bot's seat, polled every
 * LateUpdate. Backs are pooled: added when the count outgrows them, switched off when it shrinks.
 */
#include "game/players/bot/BotHandView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/cards/CardModel.h"
#include "game/players/bot/Bot.h"

BotHandView::Pose BotHandView::PoseOf(int i, int n) const {
    // With the default sizes 12 backs keep the full step of 27, as 302 / 11 is about 27.5; 13
    // close up to about 25.2.
    float gap = n > 1 ? std::min(step, (widest - backSize.x) / float(n - 1)) : 0;
    float offset = (float(i) - float(n - 1) / 2) * gap;
    // -1 at the left end, 1 at the right: the fan tilts its ends and drops them a little, as a
    // held hand does.
    float t = n > 1 ? 2 * float(i) / float(n - 1) - 1 : 0;
    return {{offset, -8 * t * t}, -9 * t};
}

void BotHandView::LateUpdate() {
    show(bot ? bot->CardsAtSeat() : 0);
}

void BotHandView::show(int count) {
    if (!row) return;
    engine::SpritePtr back = CardModel::instance ? CardModel::instance->getCardBack() : nullptr;
    while (int(backs_.size()) < count) {
        engine::GameObject& go = engine::GameObject::Create("Back", row);
        go.rectTransform().setSizeDelta(backSize);
        auto& image = go.AddComponent<engine::Image>();
        image.raycastTarget = false;
        backs_.push_back(&image);
    }
    for (int i = 0; i < int(backs_.size()); ++i) {
        engine::Image& image = *backs_[size_t(i)];
        bool on = i < count;
        if (image.gameObject().activeSelf() != on) image.gameObject().SetActive(on);
        if (!on) continue;
        if (image.sprite != back) image.sprite = back;
        // A pose depends only on index and count, so an unchanged count moves nothing; `shown_`
        // starts at -1, and must keep the old count until the loop ends.
        if (count != shown_) {
            Pose pose = PoseOf(i, count);
            image.transform().setLocalPosition({pose.at.x, pose.at.y, 0});
            image.transform().setLocalEulerAngles({0, 0, pose.degrees});
        }
    }
    shown_ = count;
}
