// The player's profile: the picture, the name (renamed through a text field), the balance and
// the counters, and the avatar list with the custom photo and the add-photo entry.
#include "game/scenes/ProfilePanel.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/art/FaceArt.h"
#include "game/art/UiArt.h"
#include "game/localization/LocalizedText.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/PictureListPanel.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {

namespace {

// Builds the profile modal and wires three components that share it: the UserProfileManager passed
// in, a MediaSelector and a UserDP list. The manager gets plain pointers to the texts, pictures
// and input field, while the list gets the row and two templates for its entries. A photo's path
// travels from the picture list to MediaSelector::MediaPickCallback, and onPictureChanged then has
// the avatar row set up again. The callbacks hold references and pointers to these objects, so the
// manager and both panels must live as long as the controls can be used.
constexpr Vec2 kEntry{150, 150};
constexpr float kPortrait = 124;
constexpr Color kCaption = Color::Rgba8(190, 210, 196);

// A rounded light frame (the part the selection tints) with a picture in it and a button.
GameObject& EntryFrame(GameObject& root) {
    // The size is given twice: sizeDelta for the frame itself, the preferred size for the layout
    // group that places the entry in the row.
    root.rectTransform().setSizeDelta(kEntry);
    auto& fit = root.AddComponent<LayoutElement>();
    fit.preferredWidth = kEntry.x;
    fit.preferredHeight = kEntry.y;
    auto& frame = root.AddComponent<Image>();
    frame.sprite = UiArt::Panel(kEntry, 30, Color::Rgba8(236, 240, 236), Color::Rgba8(190, 200, 192));
    root.AddComponent<Button>();
    return root;
}

// The builder captures nothing, so the template can be kept after this call returns. AvatarItem is
// added last, when the frame, the button and the picture are already there.
Template AvatarTemplate() {
    return Template("AvatarItem", [](GameObject& root) {
        EntryFrame(root);
        Picture(root.transform(), "Picture", {kPortrait, kPortrait}, {}, nullptr).raycastTarget = false;
        root.AddComponent<AvatarItem>();
    });
}

// The custom photo's entry and the add-photo button share it; the list fills in the rest.
Template AddPictureTemplate() {
    return Template("AddPicture", [](GameObject& root) {
        EntryFrame(root);
        // The picture lies over the frame, so it must let taps through to the button on the root.
        Picture(root.transform(), "Picture", {kPortrait, kPortrait}, {}, nullptr).raycastTarget = false;
        Label(root.transform(), "Plus", "+", 96, {kEntry.x, kEntry.y - 30}, {0, 14, 0},
              TextAnchor::MiddleCenter, Color::Rgba8(40, 110, 70))
            .bold = true;
        Label(root.transform(), "Caption", "profile_add_photo"_key, 24, {kEntry.x - 10, 36}, {0, -52, 0},
              TextAnchor::MiddleCenter, Color::Rgba8(40, 60, 48))
            .bestFit = true;
    });
}

} // namespace

GameObject& BuildProfilePanel(Transform& canvas, UserProfileManager& profile,
                              std::vector<GameObject*>& panels) {
    Modal modal = MakeModal(canvas, "UserProfile", "profile_title"_key, {1600, 940});
    Transform& p = modal.panel;
    profile.userProfile = &modal.root;

    // Left: who plays.
    constexpr float left = -470;
    // Made before the picture so that it lies behind it; 292 against 270 leaves 11 units of ring
    // on each side.
    Picture(p, "Ring", {292, 292}, {left, 190, 0}, UiArt::Disc(292, Color::Rgba8(40, 90, 66), kGold, 8))
        .raycastTarget = false;
    profile.myProfileImage = &Picture(p, "Picture", {270, 270}, {left, 190, 0}, nullptr);
    profile.myProfileImage->raycastTarget = false;

    profile.nameText = &Label(p, "Name", "", 52, {520, 80}, {left, -10, 0}, TextAnchor::MiddleCenter, kGold);
    profile.nameText->bold = true;
    profile.nameText->bestFit = true;
    // The field sits on the same spot as the name label, so it starts inactive and the name can be
    // read until editing begins.
    InputField& input = InputField::Create("NameInput", p, {520, 84}, Localize("profile_name_hint"_key));
    input.transform().setLocalPosition({left, -10, 0});
    // The limit is the manager's own constant, which keeps the field and the manager at one name
    // length.
    input.characterLimit = UserProfileManager::kNameLength;
    input.textComponent->fontSize = input.placeholder->fontSize = 44;
    Localized(*input.placeholder);
    input.gameObject().SetActive(false);
    profile.nameInput = &input;
    UserProfileManager* owner = &profile;
    Button& edit = MakeButton(p, "EditName", "profile_edit_name"_key, {260, 84}, {left, -110, 0}, kBlueTop,
                              kBlueBottom, 36);
    OnClick(edit, [owner] { owner->OnClickNameEdit(); });

    Picture(p, "Coin", {56, 56}, {left - 120, -210, 0}, CoinPicture()).raycastTarget = false;
    // The coin ends at x -562 and this text starts at -550; being left aligned, a longer balance
    // grows away from the coin.
    profile.totalCoins =
        &Label(p, "Coins", "", 46, {300, 60}, {left + 70, -210, 0}, TextAnchor::MiddleLeft, kCream);
    Label(p, "PlayedCaption", "menu_rounds_played"_key, 34, {330, 50}, {left - 70, -290, 0},
          TextAnchor::MiddleLeft, kCaption);
    profile.gamesPlayed =
        &Label(p, "Played", "", 34, {120, 50}, {left + 190, -290, 0}, TextAnchor::MiddleLeft, kCream);
    Label(p, "WonCaption", "menu_games_won"_key, 34, {330, 50}, {left - 70, -350, 0}, TextAnchor::MiddleLeft,
          kCaption);
    profile.gamesWon =
        &Label(p, "Won", "", 34, {120, 50}, {left + 190, -350, 0}, TextAnchor::MiddleLeft, kCream);

    // Right: the avatar list, in a row that grows with its entries.
    constexpr float right = 300;
    Label(p, "AvatarsCaption", "profile_choose_avatar"_key, 44, {900, 70}, {right, 140, 0},
          TextAnchor::MiddleCenter, kCream);
    // The row spans x -190 to 790, between the name's right edge at -210 and the panel's edge at
    // 800. Six entries of 150 with 14 between them take 970 of its 980 units; a seventh would need
    // 1134.
    GameObject& row = Node(p, "Avatars", {980, kEntry.y}, {right, 10, 0});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.setSpacing(14);

    auto& media = modal.root.AddComponent<MediaSelector>();
    media.builtInAvatar = [](int i) { return UserDP::getSprite(i); };
    profile.mediaSelector = &media;
    auto& list = modal.root.AddComponent<UserDP>();
    list.content = &row.rectTransform();
    list.avatarTemplate = AvatarTemplate();
    list.addPictureTemplate = AddPictureTemplate();
    list.media = &media;

    // Set only now because it needs the list; without it the row would not follow a newly picked
    // photo.
    media.onPictureChanged = [&list] { list.SetupAvatars(); };

    // The callback gets the chosen row's path, or an empty one after Cancel, so MediaPickCallback
    // has to take both.
    GameObject& pictures =
        BuildPictureList(canvas, [&media](const std::string& path) { media.MediaPickCallback(path); });
    media.openPictureList = [&pictures] { pictures.SetActive(true); };
    // Opening the photo list leaves the profile active beneath it, so both can be open at once and
    // each needs its own entry.
    panels.push_back(&modal.root);
    panels.push_back(&pictures);
    return modal.root;
}

} // namespace scenes
