/*
 * Describes the table's prefabs as functions that fill an empty root object. Each builder returns
 * a Template made of a name and a lambda, which adds components to the root, creates children and
 * points the components at them. RegisterResources puts the message box alone among the named
 * resources; the other templates go straight to their callers.
 */
#include "game/scenes/Templates.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/cards/Card.h"
#include "game/cards/Draggable.h"
#include "game/players/human/CardGroup.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace templates {

Template Card() {
    return Template("Card", [](GameObject& root) {
        root.rectTransform().setSizeDelta({CardArt::kCardWidth, CardArt::kCardHeight});
        root.AddComponent<CanvasGroup>();
        Image& picture =
            Picture(root.transform(), "CardImage", {CardArt::kCardWidth, CardArt::kCardHeight}, {}, nullptr);
        Button& tap = root.AddComponent<Button>();
        // The root has no picture of its own, so the button is given the child's.
        tap.targetGraphic = &picture;
        root.AddComponent<Draggable>();
        // The leading colons name the component; within this namespace plain Card is the function
        // above.
        root.AddComponent<::Card>().cardImage = &picture;
    });
}

Template CardGroupTemplate() {
    return Template("Group", [](GameObject& root) {
        root.rectTransform().setSizeDelta({CardArt::kCardWidth, CardArt::kCardHeight});
        // A clear picture catches drops between the cards.
        root.AddComponent<Image>().color = Color::Clear();
        auto& row = root.AddComponent<HorizontalLayoutGroup>();
        // Negative spacing overlaps the cards: each starts 0.42 of a card's width after the one
        // before, so three cards take 1.84 widths.
        row.setSpacing(-CardArt::kCardWidth * 0.58f);
        row.childAlignment = TextAnchor::LowerCenter;
        auto& fit = root.AddComponent<ContentSizeFitter>();
        // The root grows and shrinks with its cards, and the clear drop picture and the stripe
        // follow it.
        fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

        Image& stripe = Picture(root.transform(), "Stripe", {0, 14}, {},
                                UiArt::Panel({60, 14}, 7, Color::White(), Color::White()));
        // Anchored to both bottom corners with no extra width, the stripe spans the group at any
        // number of cards. Its pivot is its top edge, so the offset of -10 hangs it 10 units below
        // the cards.
        stripe.rectTransform().setAnchors({0, 0}, {1, 0});
        stripe.rectTransform().setPivot({0.5f, 1});
        stripe.rectTransform().setAnchoredPosition({0, -10});
        stripe.raycastTarget = false;
        // Without this the row would place the stripe like another card and count it in the
        // group's width. The add-here control needs the same.
        stripe.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;

        // Narrower than a one-card group, so neighbours' controls never touch.
        Button& add = MakeButton(root.transform(), "AddHere", "table_add_here"_key, {124, 58}, {},
                                 Color::Rgba8(70, 150, 230), Color::Rgba8(30, 90, 170), 24);
        add.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
        add.rectTransform().setAnchoredPosition({0, 46});
        add.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
        add.gameObject().SetActive(false);

        auto& group = root.AddComponent<CardGroup>();
        group.stripe = &stripe;
        group.addHereButton = &add.gameObject();
        root.AddComponent<DropZone>();
    });
}

Template Chip() {
    return Template("Chip", [](GameObject& root) {
        root.rectTransform().setSizeDelta({120, 120});
        Image& chip = root.AddComponent<Image>();
        // ChipPicture keeps one sprite for each window scale, so further chips do not draw it
        // again.
        chip.sprite = scenes::ChipPicture();
        chip.raycastTarget = false;
        Label(root.transform(), "Amount", "", 30, {110, 50}, {}, TextAnchor::MiddleCenter, kInk).bold = true;
    });
}

Template DeclareLabel() {
    return Template("DeclareLabel", [](GameObject& root) {
        // Sized for the gap between the piles, where it shows.
        root.rectTransform().setSizeDelta({250, 76});
        Image& back = root.AddComponent<Image>();
        back.sprite = UiArt::Panel({250, 76}, 26, Color::Rgba8(30, 30, 40, 235),
                                   Color::Rgba8(10, 10, 16, 235), kGold, 3);
        back.raycastTarget = false;
        // The seat's word, put in from the table when it shows; a longer translation shrinks.
        Text& word = Localized(
            Label(root.transform(), "Text", "", 44, {236, 70}, {}, TextAnchor::MiddleCenter, kGold));
        word.bold = true;
        word.bestFit = true;
        // Best fit may take the word from 44 down to this size, no smaller.
        word.minFontSize = 28;
    });
}

Template Message() {
    return Template("Message", [](GameObject& root) {
        auto& canvas = root.AddComponent<Canvas>();
        // A canvas of its own with a high order draws the toast over canvases of a lower order.
        canvas.sortingOrder = 800;
        Image& box = MakePanel(root.transform(), "Box", {1100, 110}, {}, Color::Rgba8(20, 20, 24, 225), 36);
        box.raycastTarget = false;
        // A toast's words come from the table through whoever shows it.
        Localized(Label(box.transform(), "Text", "", 40, {1060, 100}, {}, TextAnchor::MiddleCenter,
                        Color::White()));
    });
}

// Has to run before anything asks for the message box by its resource name.
void RegisterResources() {
    Resources::Register(Message());
}

} // namespace templates
