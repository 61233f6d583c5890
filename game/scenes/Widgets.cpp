#include "game/scenes/Widgets.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/UiArt.h"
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
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& caption, Vec2 size, Vec3 at,
                   Color top, Color bottom, int fontSize) {
    Image& face =
        Picture(parent, name, size, at,
                UiArt::Panel(size, size.y * 0.28f, top, bottom, Color::Rgba8(255, 255, 255, 90), 3));
    Label(face.transform(), "Caption", caption, fontSize, size, {}, TextAnchor::MiddleCenter, Color::White())
        .bold = true;
    return face.gameObject().AddComponent<Button>();
}

Image& Backdrop(Transform& canvas) {
    Image& bg = Picture(canvas, "Background", {kCanvasWidth, kCanvasHeight}, {}, nullptr);
    bg.gameObject().setTag(SceneController::BackTag);
    bg.raycastTarget = false;
    return bg;
}

Image& MakePanel(Transform& parent, const std::string& name, Vec2 size, Vec3 at, Color colour, float radius) {
    return Picture(parent, name, size, at, UiArt::Panel(size, radius, colour, colour), Color::White());
}

namespace {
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

void OnClick(Button& button, std::function<void()> action) {
    auto& c = button.gameObject().AddComponent<ClickAction>();
    c.button = &button;
    c.action = std::move(action);
}

} // namespace widgets
