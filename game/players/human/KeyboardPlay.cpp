#include "game/players/human/KeyboardPlay.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/art/UiArt.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vec2;

namespace {
constexpr float kRingPad = 10;  // the ring stands this far outside its target
constexpr float kRingWidth = 7; // stroke, reference units
constexpr float kRingRadius = 18;
const engine::Color kRingColour = engine::Color::Rgba8(110, 225, 255);

struct Box {
    Vec2 min, max;
};
Box boxOf(const engine::RectTransform& rect) {
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    Box b{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
    for (auto& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

engine::Button* buttonOf(const GameObject* go) {
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

bool pressable(const GameObject* go) {
    engine::Button* b = buttonOf(go);
    return go && !go->destroyRequested() && go->activeInHierarchy() && b && b->isActiveAndEnabled() &&
           b->IsInteractable();
}

// Where a click on it lands: a card's index corner, the part its right-hand neighbour never
// covers; a control's middle.
Vec2 clickPoint(const GameObject& go, bool card) {
    Box b = boxOf(go.rectTransform());
    if (card) return {b.min.x + 22, b.max.y - 40};
    return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
}

// What a click there would reach: nothing covers it, neither a dialog nor a card in flight.
bool reachable(const GameObject& go, bool card) {
    GameObject* hit = engine::EventSystem::Raycast(clickPoint(go, card));
    return hit && hit->transform().IsChildOf(go.transform());
}
} // namespace

bool KeyboardPlay::humanPlays() const {
    if (!user || engine::Time::effectiveTimeScale() == 0) return false;
    if (user->doneButton && user->doneButton->activeInHierarchy()) return true; // the bot declared
    return user->playerID == BoardManager::currentTurn && !user->isPlayed &&
           (user->canDrawCard || user->canDiscardCard);
}

bool KeyboardPlay::isCard(const GameObject& go) const {
    return go.GetComponent<Card>() != nullptr;
}

std::vector<GameObject*> KeyboardPlay::Targets() const {
    std::vector<GameObject*> out;
    if (!humanPlays()) return out;
    std::vector<CardGroup*> groups;
    engine::Transform* hand = user->handCard;
    for (int i = 0; hand && i < hand->childCount(); ++i) {
        GameObject& go = hand->GetChild(i)->gameObject();
        auto* group = go.GetComponent<CardGroup>();
        if (!group || go.destroyRequested() || !go.activeInHierarchy()) continue;
        groups.push_back(group);
        for (auto& c : group->group)
            if (c && pressable(&c->gameObject()) && reachable(c->gameObject(), true))
                out.push_back(&c->gameObject());
    }
    std::vector<GameObject*> controls = {user->newCardButton,     user->faceupCardButton, user->PassButton,
                                         user->discardCardButton, user->GroupCardButton,  user->BigGinButton,
                                         user->GinButton,         user->KnockButton,      user->doneButton,
                                         user->arrangeButton};
    for (CardGroup* g : groups)
        controls.push_back(g->addHereButton);
    for (GameObject* c : controls)
        if (pressable(c) && reachable(*c, false)) out.push_back(c);
    return out;
}

void KeyboardPlay::Update() {
    if (engine::Input::GetMouseButtonDown()) OnPointerPressed(engine::Input::mousePosition());
    // A held arrow walks on at the system's key repeat; the keys that act press once.
    for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})
        if (engine::Input::GetKeyRepeated(key)) OnKey(key);
    for (KeyCode key : {KeyCode::Space, KeyCode::G, KeyCode::D, KeyCode::K})
        if (engine::Input::GetKeyDown(key)) OnKey(key);
}

void KeyboardPlay::OnPointerPressed(Vec2 at) {
    keyboard_ = false;
    if (ring) ring->gameObject().SetActive(false);
    // The ring comes back where the pointer played, when that is one of the targets.
    GameObject* hit = engine::EventSystem::Raycast(at);
    if (!hit) return;
    for (GameObject* t : Targets())
        if (hit->transform().IsChildOf(t->transform())) {
            focusOn(t);
        }
}

void KeyboardPlay::OnKey(KeyCode key) {
    std::vector<GameObject*> targets = Targets();
    if (targets.empty()) return;
    // The letters press their controls wherever the ring is.
    if (key == KeyCode::G || key == KeyCode::D || key == KeyCode::K) {
        keyboard_ = true;
        if (key == KeyCode::G) press(user->GroupCardButton, targets);
        if (key == KeyCode::D) press(user->discardCardButton, targets);
        if (key == KeyCode::K) // the one declaration on offer: knock, gin or big gin
            for (GameObject* declare : {user->KnockButton, user->GinButton, user->BigGinButton})
                if (press(declare, targets)) break;
        return;
    }
    auto at = std::find(targets.begin(), targets.end(), focus_.get());
    // A ring out of sight first shows where it is: a key never acts on what the player cannot see.
    if (!keyboard_ || at == targets.end()) {
        keyboard_ = true;
        if (at == targets.end()) refocus(targets);
        return;
    }
    if (key == KeyCode::Space) {
        press(focus_.get(), targets);
        return;
    }
    move(key, targets);
}

void KeyboardPlay::move(KeyCode arrow, const std::vector<GameObject*>& targets) {
    size_t n = targets.size();
    size_t i = size_t(std::find(targets.begin(), targets.end(), focus_.get()) - targets.begin());
    auto firstControl =
        std::find_if(targets.begin(), targets.end(), [&](GameObject* t) { return !isCard(*t); });
    switch (arrow) {
    case KeyCode::Right:
        i = (i + 1) % n;
        break;
    case KeyCode::Left:
        i = (i + n - 1) % n;
        break;
    case KeyCode::Up: // from the hand up to the controls
        if (isCard(*targets[i]) && firstControl != targets.end()) i = size_t(firstControl - targets.begin());
        break;
    case KeyCode::Down: // back down to the card last focused, or the first
        if (!isCard(*targets[i]) && firstControl != targets.begin()) {
            auto last = std::find(targets.begin(), targets.end(), lastCard_.get());
            i = last != targets.end() ? size_t(last - targets.begin()) : 0;
        }
        break;
    default:
        break;
    }
    focusOn(targets[i]);
}

void KeyboardPlay::focusOn(GameObject* target) {
    focus_ = target;
    focusOnCard_ = target && isCard(*target);
    if (focusOnCard_) lastCard_ = target;
}

bool KeyboardPlay::focusGone() const {
    GameObject* go = focus_.get();
    if (!go || !pressable(go)) return true;
    Card* card = go->GetComponent<Card>();
    return card && (card->holder.get() != user || !card->groupParent); // thrown, or in flight to the pile
}

void KeyboardPlay::refocus(const std::vector<GameObject*>& targets) {
    if (targets.empty()) return;
    // A card's place goes to its neighbour; a control that went, to the first control now on
    // offer (the drawn card's Discard after the piles), the hand being a Down away.
    if (focusOnCard_) {
        focusOn(targets[std::min(index_, targets.size() - 1)]);
        return;
    }
    auto control = std::find_if(targets.begin(), targets.end(), [&](GameObject* t) { return !isCard(*t); });
    focusOn(control != targets.end() ? *control : targets.front());
}

bool KeyboardPlay::press(GameObject* control, const std::vector<GameObject*>& targets) {
    if (std::find(targets.begin(), targets.end(), control) == targets.end()) return false;
    engine::PointerEventData click;
    click.position = click.pressPosition = clickPoint(*control, isCard(*control));
    click.pointerPress = control;
    buttonOf(control)->OnPointerClick(click);
    return true;
}

void KeyboardPlay::LateUpdate() {
    if (!ring) return;
    if (!keyboard_) {
        if (ring->gameObject().activeSelf()) ring->gameObject().SetActive(false);
        return;
    }
    std::vector<GameObject*> targets = Targets();
    auto at = std::find(targets.begin(), targets.end(), focus_.get());
    // What the ring was on went (a card thrown, a control hidden): it moves on at once. What is
    // only covered for now (a card flying over it) keeps it.
    if (at == targets.end() && !targets.empty() && focusGone()) {
        refocus(targets);
        at = std::find(targets.begin(), targets.end(), focus_.get());
    }
    if (at == targets.end()) {
        ring->gameObject().SetActive(false); // another's turn, or covered for now
        return;
    }
    index_ = size_t(at - targets.begin());
    placeRing(**at);
}

void KeyboardPlay::placeRing(GameObject& target) {
    // A card's ring goes round its picture, which rises while the card is selected.
    Card* card = target.GetComponent<Card>();
    const engine::RectTransform& rect =
        card && card->cardImage ? card->cardImage->rectTransform() : target.rectTransform();
    Box b = boxOf(rect);
    Vec2 size{b.max.x - b.min.x + 2 * kRingPad, b.max.y - b.min.y + 2 * kRingPad};
    if (size.x != ringSize_.x || size.y != ringSize_.y) {
        ring->sprite = UiArt::Panel(size, kRingRadius, engine::Color::Clear(), engine::Color::Clear(),
                                    kRingColour, kRingWidth);
        ring->rectTransform().setSizeDelta(size);
        ringSize_ = size;
    }
    ring->transform().setPosition({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0});
    if (!ring->gameObject().activeSelf()) ring->gameObject().SetActive(true);
}
