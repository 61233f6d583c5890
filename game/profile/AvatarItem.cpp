/*
 * Hands the entry's id to the live UserDP list on a tap; without a button or list, nothing
 * happens.
 */
#include "game/profile/AvatarItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/profile/UserDP.h"

void AvatarItem::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        clicked_ = button->onClick.Subscribe([this] { onClick(); });
}

void AvatarItem::onClick() {
    if (auto* list = UserDP::instance().get()) list->setDp(id);
}
