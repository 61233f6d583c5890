/*
 * Cards of a hand are kept in groups that sort, classify and score themselves. Cards enter through
 * moveIn, which takes them out of their old group first, and each change of membership ends in
 * updateGroup, which either destroys an empty group or refreshes order, meld and points. The
 * static tests work on plain card values, so they can judge cards that are in no group. The group
 * also listens to the user's selection to show or hide its Add Here button.
 */
#include "game/cards/CardGroup.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/players/human/User.h"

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
    // Leaving the old group can destroy it when this was its last card. removeCard also clears the
    // card's groupParent, so the new parent has to be saved after this step.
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
    // One update serves the whole batch. Unlike addCard, this does not have the user's points
    // calculated again.
    updateGroup();
}

void CardGroup::removeCard(Card& g) {
    std::erase_if(group, [&](const engine::Ref<Card>& c) { return c == &g; });
    g.groupParent = nullptr;
    updateGroup();
}

void CardGroup::updateGroup() {
    // References to destroyed cards go first, because the sorting, meld and point steps below use
    // each card without a check.
    std::erase_if(group, [](const engine::Ref<Card>& c) { return !c; });
    if (group.empty()) {
        // The group leaves the user's list before it is destroyed, so the list does not keep an
        // entry for it.
        if (User::instance) std::erase(User::instance->groupedCards, engine::Ref<CardGroup>(this));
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

void CardGroup::Sort(std::vector<CardValue>& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; });
}

void CardGroup::SortCards() {
    std::stable_sort(group.begin(), group.end(), [](const engine::Ref<Card>& a, const engine::Ref<Card>& b) {
        return a->CV.CompareTo(b->CV) < 0;
    });
    // The sibling order follows the sorted list, so the hierarchy and `group` agree on each card's
    // place.
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->transform().SetSiblingIndex(int(i));
}

bool CardGroup::IsPureRun(std::vector<CardValue> cards) {
    if (cards.size() < 3) return false;
    Sort(cards);
    // After sorting, each card must be one rank above its neighbour: 4, 5, 6 of a suit pass, while
    // 4, 5, 7 fail at the last step and 4, 5, 5 fail on the repeat. The ranks do not wrap round
    // from the highest to the lowest.
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].Suit != cards[i - 1].Suit || cards[i].Rank != cards[i - 1].Rank + 1) return false;
    return true;
}

bool CardGroup::IsSet(std::vector<CardValue> cards) {
    if (cards.size() < 3) return false;
    Sort(cards);
    auto held = [&](const CardValue& cv) {
        return std::count_if(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(cv); });
    };
    // Equal ranks are not enough: a card that occurs twice fails the set, so three sevens of which
    // two are the same card are no set.
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].Rank != cards[i - 1].Rank || held(cards[i]) > 1 || held(cards[i - 1]) > 1) return false;
    return true;
}

bool CardGroup::IsPureRun() const {
    return IsPureRun(values());
}
bool CardGroup::IsSet() const {
    return IsSet(values());
}

void CardGroup::CheckMeld() {
    // The order of the two tests does not matter, since a run needs rising ranks and a set needs
    // equal ones.
    if (IsPureRun()) {
        meld = Meld::Run;
        if (stripe) stripe->color = {0, 1, 0, 1};
    } else if (IsSet()) {
        meld = Meld::Set;
        if (stripe) stripe->color = engine::Color::Rgba8(0, 255, 0, 180);
    } else {
        meld = Meld::DeadWood;
        if (stripe) stripe->color = engine::Color::White();
    }
}

void CardGroup::CountPoints() {
    points = 0;
    // Melded cards count too, so `points` is the sum of the whole group whatever `meld` says.
    for (auto& c : group)
        points += c->CV.GetPoints();
}

bool CardGroup::hasDuplicateCards(const CardValue& cv) const {
    return std::count_if(group.begin(), group.end(),
                         [&](const engine::Ref<Card>& c) { return c->CV.equals(cv); }) > 1;
}

bool CardGroup::isRequired(const Card& g) const {
    if (group.empty()) return false;
    // The ends are the lowest and highest card of a run only because updateGroup sorted the group.
    // A run of 4, 5, 6 therefore takes the 3 or the 7 of its suit.
    const CardValue& first = group.front()->CV;
    const CardValue& last = group.back()->CV;
    switch (meld) {
    case Meld::Run:
        return g.CV.Suit == first.Suit && (g.CV.Rank == first.Rank - 1 || g.CV.Rank == last.Rank + 1);
    case Meld::Set:
        return g.CV.Rank == first.Rank;
    default:
        return false;
    }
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
    // The button is shown first and hidden again if a selected card is already in this group, so
    // only the other groups offer to take the selection.
    addHereButton->SetActive(true);
    for (auto& c : group)
        if (user->isSelected(*c)) {
            addHereButton->SetActive(false);
            engine::Vec3 p = transform().localPosition();
            transform().setLocalPosition({p.x, p.y + 40, p.z});
        }
}
