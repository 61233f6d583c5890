/*
 * Builds a title scene in code: a computed background, a title, a column of greetings in three
 * scripts, and a button whose presses are counted on a status line. RegisterTitleScene hands build
 * to the scene manager, and build creates the objects and gives TitleButton the button to listen
 * to and the text to rewrite.
 */
#include "app/TitleScene.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace velmora_app {
namespace {

// Green baize: a soft radial light over a faint woven grain.
PixelBuffer baize(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the light's centre, which lies halfway across and 45% along y. Scaling
            // x by 1.6 makes the light fade to about 0.2 at the middle of the left edge.
            float dx = (float(x) / float(w) - 0.5f) * 1.6f, dy = float(y) / float(h) - 0.45f;
            float light = 1.0f - std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // A fixed pattern rather than a random one, so the picture is the same each time. It
            // adds 0 to 8 steps of 255: x 1, y 2 gives 33 ^ 2 = 35, and 35 % 9 = 8.
            float grain = float(((x * 7 + y * 13) ^ (x * y)) % 9) / 255.0f;
            p.at(x, y) = Color{0.04f + 0.10f * light + grain, 0.22f + 0.30f * light + grain,
                               0.12f + 0.14f * light + grain, 1}
                             .packed();
        }
    return p;
}

Text& text(Transform& parent, const char* name, std::string s, int size, Vec2 box, Vec3 at) {
    GameObject& go = GameObject::Create(name, &parent);
    go.rectTransform().setSizeDelta(box);
    go.transform().setLocalPosition(at);
    Text& t = go.AddComponent<Text>();
    t.text = std::move(s);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    // The button's label covers the whole button, so it must not catch the pointer in the button's
    // place.
    t.raycastTarget = false;
    return t;
}

// Counts presses of the title's button on its status line.
class TitleButton : public Behaviour {
public:
    // OnEnable uses button and the press handler uses status, both without a null check; build
    // fills them in.
    Button* button = nullptr;
    Text* status = nullptr;

protected:
    void OnEnable() override {
        // The handler captures this, so the subscription must not outlive the component; OnDisable
        // drops it. The count is a member and carries on after a disable and enable.
        sub_ = button->onClick.Subscribe([this] {
            ++presses_;
            status->text = "Shuffled <color=#F0C450>" + std::to_string(presses_) + "</color> time" +
                           (presses_ == 1 ? "" : "s") + " - the tables open soon";
        });
    }
    void OnDisable() override { sub_.reset(); }

private:
    Subscription sub_;
    int presses_ = 0;
};

void build() {
    Transform& canvas = Canvas::Create("Canvas").transform();

    GameObject& bg = GameObject::Create("Background", &canvas);
    bg.setTag("Background");
    bg.rectTransform().Stretch();
    bg.AddComponent<Image>().sprite = Sprite::FromPixels(baize(480, 270), "baize");

    text(canvas, "Title", "Velmora", 160, {1400, 220}, {0, 300, 0}).color = Color::Rgba8(240, 196, 80);
    GameObject& lines = GameObject::Create("Languages", &canvas);
    lines.rectTransform().setSizeDelta({1400, 300});
    lines.transform().setLocalPosition({0, 40, 0});
    auto& column = lines.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::MiddleCenter;
    column.setSpacing(8);
    // The three lines pass no position of their own, since the layout group places them.
    text(lines.transform(), "English", "Gin rummy for one player and a sharp opponent", 48, {1400, 80}, {});
    text(lines.transform(), "Hindi", "नमस्ते! जिन रम्मी खेलें", 56, {1400, 90}, {});
    text(lines.transform(), "Gujarati", "નમસ્તે! જિન રમી રમો", 56, {1400, 90}, {});

    GameObject& play = GameObject::Create("Play", &canvas);
    play.rectTransform().setSizeDelta({420, 130});
    play.transform().setLocalPosition({0, -230, 0});
    play.AddComponent<Image>().color = Color::Rgba8(196, 58, 46);
    text(play.transform(), "Label", "Shuffle", 60, {420, 130}, {});
    auto& button = play.AddComponent<Button>();

    Text& status = text(canvas, "Status", "Tap Shuffle", 40, {1400, 80}, {0, -370, 0});
    auto& title = play.AddComponent<TitleButton>();
    title.button = &button;
    title.status = &status;
}

} // namespace

void RegisterTitleScene() {
    SceneManager::RegisterScene(kTitleScene, build);
}

} // namespace velmora_app
