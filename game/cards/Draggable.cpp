#include "game/cards/Draggable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/cards/Card.h"
#include "game/cards/CardGroup.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/MoveObject.h"
#include "game/ui/SoundManager.h"

void Draggable::Awake() {
    parentToReturnTo = transform().parent();
}

void Draggable::savePreviousParrent() {
    parentToReturnTo = transform().parent();
}

void Draggable::letPointerThrough(bool through) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = !through;
}

// While a card is dragged the other groups keep their places, so the drop target under
// the finger does not slide away when the card leaves its group.
void Draggable::holdHandLayout(bool hold) {
    if (!User::instance || !User::instance->handCard) return;
    if (auto* row = User::instance->handCard->gameObject().GetComponent<engine::HorizontalLayoutGroup>())
        row->setEnabled(!hold);
}

void Draggable::OnBeginDrag(engine::PointerEventData&) {
    // A zone recorded by an earlier drag must not decide where this one lands.
    draggableParent = nullptr;
    siblingIndex = transform().GetSiblingIndex();
    if (User::instance && User::instance->handCard) transform().SetParent(User::instance->handCard);
    if (auto* e = GetComponent<engine::LayoutElement>())
        e->ignoreLayout = true;
    else
        gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    letPointerThrough(true);
    holdHandLayout(true);
    SoundManager::Play(Enums::Sound::CardGroup);
}

void Draggable::OnDrag(engine::PointerEventData& e) {
    transform().setPosition({e.position.x, e.position.y, 0});
}

void Draggable::returnHome() {
    if (auto* home = parentToReturnTo.get()) {
        transform().SetParent(home, false);
        transform().SetSiblingIndex(siblingIndex);
    }
}

void Draggable::OnEndDrag(engine::PointerEventData&) {
    SoundManager::Play(Enums::Sound::CardPut);
    holdHandLayout(false);
    if (auto* e = GetComponent<engine::LayoutElement>()) e->ignoreLayout = false;
    User* user = User::instance.get();
    BoardManager* board = BoardManager::instance.get();
    Card* card = GetComponent<Card>();
    bool onDiscard = board && draggableParent == board->discardTransform;
    auto rebuildHome = [&] {
        if (auto* home = dynamic_cast<engine::RectTransform*>(parentToReturnTo.get()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*home);
        letPointerThrough(false);
    };

    if (onDiscard && user && user->canDiscardCard && card) {
        user->removeAllSelectedCards();
        card->selectCard();
        user->OnDiscardCard();
        rebuildHome();
        return;
    }
    if (canDrop() && !onDiscard) {
        engine::Transform* zone = draggableParent.get();
        transform().SetParent(zone, false);
        if (auto* group = zone->gameObject().GetComponent<CardGroup>(); group && card) group->addCard(*card);
    } else {
        returnHome();
    }
    if (user) user->removeAllSelectedCards();
    rebuildHome();
}

void Draggable::GrowCard() {
    if (MoveObject::instance) MoveObject::instance->RunScaleAnimation(&transform(), {1.3f, 1.3f, 1}, 0.2f, 0);
}

void Draggable::ShrinkCard() {
    if (MoveObject::instance) MoveObject::instance->RunScaleAnimation(&transform(), {1, 1, 1}, 0.2f, 0);
}

void DropZone::OnDrop(engine::PointerEventData& e) {
    if (auto* card = e.pointerDrag.get()) OnDrop(*card);
}

void DropZone::OnDrop(engine::GameObject& card) {
    if (auto* drag = card.GetComponent<Draggable>()) drag->draggableParent = &transform();
}
