/*
 * Creates the objects that scenes are made of, each one a child of the transform passed in. Node
 * makes a sized and placed object, Picture and Label put an image or a text on one, and buttons,
 * panels, modals and scroll lists are put together from those. Builders return references into the
 * object tree, so callers can adjust a widget after it is made. Clicks go through a small
 * component that holds the subscription while it is enabled.
 */
#include "game/scenes/Widgets.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/UiArt.h"
#include "game/localization/LocalizedText.h"
#include "game/ui/SceneController.h"

using namespace engine;

namespace widgets {

GameObject& Node(Transform& parent, const std::string& name, Vec2 size, Vec3 at) {
    GameObject& go = GameObject::Create(name, &parent);
    go.rectTransform().setSizeDelta(size);
    go.transform().setLocalPosition(at);
    return go;
}

Image& Picture(Transform& parent, const std::string& name, Vec2 size, Vec3 at, SpritePtr sprite,
               Color color) {
    Image& i = Node(parent, name, size, at).AddComponent<Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    return i;
}

Text& Label(Transform& parent, const std::string& name, const std::string& text, int fontSize, Vec2 box,
            Vec3 at, TextAnchor align, Color color) {
    Text& t = Node(parent, name, box, at).AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    // Texts let taps through, so pressing a button's caption reaches the face below it.
    t.raycastTarget = false;
    return t;
}

// The words are looked up once here to fill the text, then the key's name is handed to Localized
// so that the text keeps its link to the table.
Text& Label(Transform& parent, const std::string& name, TextKey key, int fontSize, Vec2 box, Vec3 at,
            TextAnchor align, Color color) {
    return Localized(Label(parent, name, Localize(key), fontSize, box, at, align, color), key.name);
}

// An existing LocalizedText is reused, so a second call replaces the key instead of stacking
// another component on the object.
Text& Localized(Text& text, std::string_view key) {
    auto* localized = text.GetComponent<LocalizedText>();
    if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
    // The view is copied into a string of the component's own, so the caller's buffer may go away
    // afterwards.
    localized->key = std::string(key);
    return text;
}

Text& ShrinkToFit(Text& text, int smallest) {
    text.bestFit = true;
    text.minFontSize = smallest;
    return text;
}

namespace {
// A caption keeps clear of the button's rounded ends and shrinks rather than overflow, as a
// longer translation may.
void fitCaption(Text& caption) {
    caption.bold = true;
    caption.bestFit = true;
    // The floor is half the font size by integer division, 44 giving 22, so the caption's size has
    // to be set before this runs.
    caption.minFontSize = caption.fontSize / 2;
    Vec2 size = caption.rectTransform().sizeDelta();
    // The box loses 40% of its height in width, but at most 40: a 220 by 104 button would lose
    // 41.6 and so loses 40, leaving 180, while one 80 high loses 32.
    caption.rectTransform().setSizeDelta({size.x - std::min(size.y * 0.4f, 40.0f), size.y});
}

// The corner radius follows the height, 28% of it, so a face 100 high gets corners of 28 whatever
// its width.
Image& buttonFace(Transform& parent, const std::string& name, Vec2 size, Vec3 at, Color top, Color bottom) {
    return Picture(parent, name, size, at,
                   UiArt::Panel(size, size.y * 0.28f, top, bottom, Color::Rgba8(255, 255, 255, 90), 3));
}
} // namespace

// The face's object carries both the image and the Button, with the caption as a child centred on
// it. The parts of the look that do not depend on the caption's kind live in buttonFace and
// fitCaption, shared with the overload below.
Button& MakeButton(Transform& parent, const std::string& name, TextKey caption, Vec2 size, Vec3 at, Color top,
                   Color bottom, int fontSize) {
    Image& face = buttonFace(parent, name, size, at, top, bottom);
    fitCaption(Label(face.transform(), "Caption", caption, fontSize, size, {}, TextAnchor::MiddleCenter,
                     Color::White()));
    return face.gameObject().AddComponent<Button>();
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& caption, Vec2 size, Vec3 at,
                   Color top, Color bottom, int fontSize) {
    Image& face = buttonFace(parent, name, size, at, top, bottom);
    fitCaption(Label(face.transform(), "Caption", caption, fontSize, size, {}, TextAnchor::MiddleCenter,
                     Color::White()));
    return face.gameObject().AddComponent<Button>();
}

Image& Backdrop(Transform& canvas) {
    Image& bg = Picture(canvas, "Background", {kCanvasWidth, kCanvasHeight}, {}, nullptr);
    bg.gameObject().setTag(SceneController::BackTag);
    // The backdrop fills the canvas but takes no taps itself.
    bg.raycastTarget = false;
    return bg;
}

// Passing one colour as both ends of the gradient gives a flat face. The colour is drawn into the
// sprite, which is why the image's own colour is white.
Image& MakePanel(Transform& parent, const std::string& name, Vec2 size, Vec3 at, Color colour, float radius) {
    return Picture(parent, name, size, at, UiArt::Panel(size, radius, colour, colour), Color::White());
}

Modal MakeModal(Transform& canvas, const std::string& name, TextKey title, Vec2 size) {
    Image& shade =
        Picture(canvas, name, {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 190));
    GameObject& root = shade.gameObject();
    root.SetActive(false); // the menu opens it
    Image& panel = MakePanel(root.transform(), "Panel", size, {}, Color::Rgba8(16, 34, 26, 248), 36);
    Transform& p = panel.transform();
    // Title and Close share this line, 70 below the top edge: a panel 1000 high puts it at y =
    // 430.
    float top = size.y / 2 - 70;
    ShrinkToFit(Label(p, "Title", title, 64, {900, 100}, {0, top, 0}, TextAnchor::MiddleCenter, kGold), 40)
        .bold = true;
    Button& close =
        MakeButton(p, "Close", "menu_close"_key, {220, 104}, {size.x / 2 - 150, top, 0}, kRedTop, kRedBottom);
    // root is itself a reference, so the capture binds to the object and not to this function's
    // variable, and still holds after the return.
    OnClick(close, [&root] { root.SetActive(false); });
    return {root, p, close};
}

RectTransform& ScrollList(Transform& parent, const std::string& name, Vec2 size, Vec3 at, float spacing,
                          float padding, float sensitivity) {
    GameObject& scroll = Node(parent, name, size, at);
    auto& view = scroll.AddComponent<ScrollRect>();
    GameObject& viewport = Node(scroll.transform(), "Viewport", size);
    viewport.rectTransform().Stretch();
    viewport.AddComponent<RectMask2D>();
    viewport.AddComponent<Image>().color = Color::Clear(); // catches drags and the wheel
    // The height starts at zero because the size fitter below sets it from the column's preferred
    // height.
    GameObject& content = Node(viewport.transform(), "Content", {size.x, 0});
    RectTransform& rect = content.rectTransform();
    // Anchors and pivot at the top centre keep the content's upper edge fixed, so added rows
    // extend it downwards.
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCenter;
    column.childControlHeight = true;
    column.setSpacing(spacing);
    column.padding.top = column.padding.bottom = padding;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    view.viewport = &viewport.rectTransform();
    view.content = &rect;
    view.horizontal = false;
    view.scrollSensitivity = sensitivity;
    return rect;
}

namespace {
// Ties a click action to the component's enabled state: it subscribes on enable and drops the
// subscription on disable, so a closed panel's button holds none and gets a new one when the panel
// opens again.
class ClickAction : public Behaviour {
public:
    Button* button = nullptr;
    std::function<void()> action;

protected:
    void OnEnable() override {
        sub_ = button->onClick.Subscribe([this] { action(); });
    }
    void OnDisable() override { sub_.reset(); }

private:
    Subscription sub_;
};
} // namespace

// Each call adds a component of its own, so two calls on one button run both actions.
void OnClick(Button& button, std::function<void()> action) {
    auto& c = button.gameObject().AddComponent<ClickAction>();
    // OnEnable subscribes through button, so the fields are filled straight after the component is
    // added.
    c.button = &button;
    c.action = std::move(action);
}

} // namespace widgets
