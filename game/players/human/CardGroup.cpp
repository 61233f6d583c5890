/*
 * Holds one group of the human's cards and keeps its order, meld and points in step with its
 * contents. Cards come in through moveIn, which first takes them out of their old group, and a
 * change of contents ends in updateGroup: dead refs go, then the rest is sorted, judged and
 * counted. A group left with no cards takes itself off the User's list and is destroyed. The User
 * adds up the cached meld and points, so they must be current before it counts.
 */
#include "game/players/human/CardGroup.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/cards/MeldStripe.h"
#include "game/players/human/User.h"
#include "game/rules/Rules.h"

using Meld = Enums::Meld;

void CardGroup::OnEnable() {
    selection_ = User::OnUserSelctCard.Subscribe([this] { OnCardSelectFromThisGroup(); });
    if (addHereButton)
        if (auto* b = addHereButton->GetComponent<engine::Button>())
            addHere_ = b->onClick.Subscribe([this] { OnAddHereClick(); });
}

void CardGroup::OnDisable() {
    selection_.reset();
    addHere_.reset();
}

void CardGroup::moveIn(Card& card) {
    // A card already in this group stays where it is: taking it out first would empty a
    // one-card group and destroy the group with the card inside.
    for (auto& c : group)
        if (c == &card) return;
    // removeCard clears the card's groupParent, so the new parent is saved only after it. The old
    // group judges itself again, or goes if this was its last card.
    if (auto* old = card.groupParent.get())
        if (auto* from = old->GetComponent<CardGroup>()) from->removeCard(card);
    card.transform().SetParent(&transform(), false);
    card.saveGroupParent(&gameObject());
    group.emplace_back(card);
}

void CardGroup::addCard(Card& card) {
    moveIn(card);
    updateGroup();
    if (User::instance) User::instance->CalculatePoints();
}

void CardGroup::addCards(const std::vector<engine::Ref<Card>>& cards) {
    for (auto& c : cards)
        if (Card* card = c.get()) moveIn(*card);
    // Judged once for the whole batch. Recounting the human's hand is left to the caller, unlike
    // in addCard.
    updateGroup();
}

void CardGroup::removeCard(Card& g) {
    std::erase_if(group, [&](const engine::Ref<Card>& c) { return c == &g; });
    g.groupParent = nullptr;
    updateGroup();
}

void CardGroup::updateGroup() {
    // Dead refs must go first: sorting and values() dereference every entry without a check.
    std::erase_if(group, [](const engine::Ref<Card>& c) { return !c; });
    if (group.empty()) {
        // This changes User::groupedCards, so a loop over that list must not move cards between
        // groups.
        if (User::instance) std::erase(User::instance->groupedCards, engine::Ref<CardGroup>(this));
        // Gone from the hand's row at once: it is destroyed only at the end of the frame, and a
        // row laid out before then would keep its place and its Add Here control.
        gameObject().SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    SortCards();
    CheckMeld();
    CountPoints();
}

std::vector<CardValue> CardGroup::values() const {
    std::vector<CardValue> v;
    for (auto& c : group)
        v.push_back(c->CV);
    return v;
}

void CardGroup::SortCards() {
    std::stable_sort(group.begin(), group.end(), [](const engine::Ref<Card>& a, const engine::Ref<Card>& b) {
        return a->CV.CompareTo(b->CV) < 0;
    });
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->transform().SetSiblingIndex(int(i));
}

bool CardGroup::IsPureRun() const {
    return rules::IsRun(values());
}
bool CardGroup::IsSet() const {
    return rules::IsSet(values());
}

void CardGroup::CheckMeld() {
    meld = rules::MeldOf(values());
    if (stripe) stripe->color = MeldStripeColour(meld);
}

void CardGroup::CountPoints() {
    points = rules::Points(values());
}

// The card itself counts once, so it takes a second equal one to make a duplicate.
bool CardGroup::hasDuplicateCards(const CardValue& cv) const {
    return std::count_if(group.begin(), group.end(),
                         [&](const engine::Ref<Card>& c) { return c->CV.equals(cv); }) > 1;
}

bool CardGroup::isRequired(const Card& g) const {
    return rules::LayoffFit(meld, values(), g.CV) != rules::Fit::None;
}

void CardGroup::OnAddHereClick() {
    if (User::instance) User::instance->OnAddHereClick(*this);
}

void CardGroup::OnCardSelectFromThisGroup() {
    User* user = User::instance.get();
    if (!addHereButton || !user) return;
    if (user->selectedCards.empty()) {
        addHereButton->SetActive(false);
        return;
    }
    // Offered for a selection made in other groups; a selected card of this group's own hides it
    // again below, since that card is already here.
    addHereButton->SetActive(true);
    for (auto& c : group)
        if (user->isSelected(*c)) {
            addHereButton->SetActive(false);
            engine::Vec3 p = transform().localPosition();
            transform().setLocalPosition({p.x, p.y + rules::kSelectedCardRaise, p.z});
        }
}
