/*
 * Carries a hand card through a drag and settles where it ends up. OnBeginDrag lifts the card out
 * of its group, OnDrag follows the pointer, a DropZone that receives the card records itself in
 * draggableParent, and OnEndDrag reads that to throw the card, move it to another group or put it
 * back. The zone has to be recorded before OnEndDrag runs, or the card goes home.
 */
#include "game/cards/Draggable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/cards/Card.h"
#include "game/motion/Tween.h"

engine::RectTransform* Draggable::parentRect() {
    engine::Transform* parent = transform().parent();
    return parent ? &parent->gameObject().rectTransform() : nullptr;
}

void Draggable::Awake() {
    parentToReturnTo = parentRect();
}

void Draggable::savePreviousParrent() {
    parentToReturnTo = parentRect();
}

void Draggable::letPointerThrough(bool through) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = !through;
}

CardHolder* Draggable::holder() const {
    auto* card = GetComponent<Card>();
    return card ? card->holder.get() : nullptr;
}

void Draggable::OnBeginDrag(engine::PointerEventData&) {
    // A zone recorded by an earlier drag must not decide where this one lands.
    draggableParent = nullptr;
    // Read before the move to the drag layer, after which it would be the card's place in that
    // layer.
    siblingIndex = transform().GetSiblingIndex();
    CardHolder* hand = holder();
    if (engine::RectTransform* layer = hand ? hand->dragLayer() : nullptr) transform().SetParent(layer);
    if (auto* e = GetComponent<engine::LayoutElement>())
        e->ignoreLayout = true;
    else
        gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    // The card sits under the pointer, so its own raycasts would hide the drop zone beneath it.
    letPointerThrough(true);
    if (hand) hand->cardDragStarted();
}

void Draggable::OnDrag(engine::PointerEventData& e) {
    transform().setPosition({e.position.x, e.position.y, 0});
}

// Beginning a drag does not save the parent, so a card that has changed group needs
// savePreviousParrent before it can return there.
void Draggable::returnHome() {
    if (auto* home = parentToReturnTo.get()) {
        transform().SetParent(home, false);
        transform().SetSiblingIndex(siblingIndex);
    }
}

void Draggable::OnEndDrag(engine::PointerEventData&) {
    CardHolder* hand = holder();
    if (hand) hand->cardDragEnded();
    if (auto* e = GetComponent<engine::LayoutElement>()) e->ignoreLayout = false;
    Card* card = GetComponent<Card>();
    bool onDiscard = hand && draggableParent && hand->isDiscardArea(*draggableParent);
    auto rebuildHome = [&] {
        if (auto* home = parentToReturnTo.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*home);
        // Both ways out of OnEndDrag come through here, as a card that still let raycasts through
        // could not be picked up again.
        letPointerThrough(false);
    };

    // A refused throw falls through to returnHome, because the next branch leaves out the discard
    // area.
    if (onDiscard && hand && card && hand->throwDroppedCard(*card)) {
        rebuildHome();
        return;
    }
    if (canDrop() && !onDiscard) {
        engine::Transform* target = draggableParent.get();
        transform().SetParent(target, false);
        if (hand && card) hand->dropCard(*card, target->gameObject());
    } else {
        returnHome();
    }
    if (hand) hand->removeAllSelectedCards();
    rebuildHome();
}

void Draggable::GrowCard() {
    StartCoroutine(motion::ScaleTo(&transform(), {1.3f, 1.3f, 1}, 0.2f, 0));
}

void Draggable::ShrinkCard() {
    StartCoroutine(motion::ScaleTo(&transform(), {1, 1, 1}, 0.2f, 0));
}

void DropZone::OnDrop(engine::PointerEventData& e) {
    if (auto* card = e.pointerDrag.get()) OnDrop(*card);
}

void DropZone::OnDrop(engine::GameObject& card) {
    if (auto* drag = card.GetComponent<Draggable>()) drag->draggableParent = &transform();
}
