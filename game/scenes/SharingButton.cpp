/*
 * Adds a menu button whose tap shares text through a component on the button itself, and creates
 * the push messages' object when no instance exists.
 */
#include "game/scenes/SharingButton.h"

#include "game/localization/LocalizationManager.h"
#include "game/online/Notif.h"
#include "game/online/ShareApp.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {

void BuildSharing(Transform& canvas, const std::string& pushServer) {
    // Bottom right, beside Exit.
    Button& share = MakeButton(canvas, "Share", "menu_share"_key, {260, 104}, {510, -460, 0}, kGreenTop,
                               kGreenBottom, 44);
    ShareApp& app = share.gameObject().AddComponent<ShareApp>();
    OnClick(share, [&app] { app.shareText(); });

    // A later call finds the existing instance and leaves it as it is, so its pushServer argument
    // has no effect.
    if (Notif::instance()) return;
    GameObject& holder = GameObject::Create("Notif");
    Notif& notif = holder.AddComponent<Notif>();
    notif.pushServer = pushServer;
}

} // namespace scenes
