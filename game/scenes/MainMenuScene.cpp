// The main menu "MainMenu": the profile strip, the title, quick play, the ways to the custom
// table and the rules, free coins, rate us, the notice, the exit popup and the coin burst.
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/UiArt.h"
#include "game/localization/LocalizationManager.h"
#include "game/online/MoreAppsData.h"
#include "game/online/MoreGames.h"
#include "game/online/OnlineSettings.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/DailyQuest.h"
#include "game/scenes/AchievementsPanel.h"
#include "game/scenes/ChestPanel.h"
#include "game/scenes/MenuSettingsPanel.h"
#include "game/scenes/ProfilePanel.h"
#include "game/scenes/QuestsPanel.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SharingButton.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/Templates.h"
#include "game/scenes/WheelPanel.h"
#include "game/scenes/Widgets.h"
#include "game/stats/StatisticsPanel.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Color kPanel = Color::Rgba8(18, 38, 29, 235);

// Top left: who plays, the balance and the counters; a tap opens the profile.
UserProfileManager& buildProfileStrip(Transform& canvas) {
    // The strip is centred at -540 and 780 wide, so it runs from -930 to -150. Everything placed
    // on it below is measured from its own centre, not from the canvas.
    Image& strip = MakePanel(canvas, "Profile", {780, 190}, {-540, 425, 0}, kPanel, 30);
    Transform& s = strip.transform();
    Picture(s, "Ring", {160, 160}, {-290, 0, 0}, UiArt::Disc(160, Color::Rgba8(40, 90, 66), kGold, 6))
        .raycastTarget = false;
    // The component sits on the strip itself and is handed pointers to the picture and labels as
    // they are made. The labels start with empty text, and the same component is returned because
    // the profile and language panels are tied to it later in the build.
    auto& profile = strip.gameObject().AddComponent<UserProfileManager>();
    profile.mainCanvas_myProfile_image = &Picture(s, "Avatar", {146, 146}, {-290, 0, 0}, nullptr);
    // The pictures on the strip take no taps, so a tap on the avatar or the coin lands on the
    // strip, which carries the button.
    profile.mainCanvas_myProfile_image->raycastTarget = false;
    // The handler runs long after this function has returned, so it keeps a copy of this pointer.
    UserProfileManager* owner = &profile;
    OnClick(strip.gameObject().AddComponent<Button>(), [owner] {
        // The strip is built before the profile panel, so userProfile is looked up at the tap and
        // not here. While it is null a tap does nothing.
        if (owner->userProfile) owner->userProfile->SetActive(true);
    });
    profile.mainCanvas_userName_text =
        &Label(s, "Name", "", 52, {520, 70}, {80, 50, 0}, TextAnchor::MiddleLeft, kGold);
    profile.mainCanvas_userName_text->bold = true;
    Picture(s, "Coin", {56, 56}, {-155, -12, 0}, CoinPicture()).raycastTarget = false;
    profile.mainCanvas_totalCoins_text =
        &Label(s, "Coins", "", 46, {460, 60}, {110, -12, 0}, TextAnchor::MiddleLeft, kCream);
    // The caption changes length with the language while the counter beside it stays put: this box
    // ends at 35 (-75 plus half of 220) and the counter's box starts at 40. That is why the
    // captions are fitted to their boxes and the counters are not.
    ShrinkToFit(Label(s, "PlayedCaption", "menu_rounds_played"_key, 30, {220, 52}, {-75, -64, 0},
                      TextAnchor::MiddleLeft, Color::Rgba8(190, 210, 196)),
                18);
    profile.mainCanvas_gamesPlayed_text =
        &Label(s, "Played", "", 30, {90, 44}, {85, -64, 0}, TextAnchor::MiddleLeft, kCream);
    ShrinkToFit(Label(s, "WonCaption", "menu_games_won"_key, 30, {180, 52}, {200, -64, 0},
                      TextAnchor::MiddleLeft, Color::Rgba8(190, 210, 196)),
                18);
    profile.mainCanvas_gamesWon_text =
        &Label(s, "Won", "", 30, {80, 44}, {350, -64, 0}, TextAnchor::MiddleLeft, kCream);
    return profile;
}

// The game's name is a name, the same in every language.
void buildTitle(Transform& canvas) {
    Text& title =
        Label(canvas, "Title", "Velmora", 190, {1200, 230}, {0, 238, 0}, TextAnchor::MiddleCenter, kGold);
    title.bold = true;
    Label(canvas, "Subtitle", "menu_subtitle"_key, 54, {800, 70}, {0, 118, 0}, TextAnchor::MiddleCenter,
          kCream);
}

// The three quick-play tables, and what each plays to under its button.
void buildQuickPlay(Transform& canvas, MenuBehavior& menu) {
    // One row for each button. The name becomes the object's name, with "Rule" added for the line
    // under it; the two keys are the words the player reads.
    struct Table {
        const char* name;
        TextKey caption;
        TextKey rule;
    };
    // The position in this table is the number the menu receives on a tap, 0 for Classic to 2 for
    // Oklahoma. Reordering the rows changes which table a button starts, unless
    // MenuBehavior::OnClick changes with them.
    const Table tables[] = {{"Classic", "menu_mode_classic"_key, "menu_rule_classic"_key},
                            {"Straight", "menu_mode_straight"_key, "menu_rule_straight"_key},
                            {"Oklahoma", "menu_mode_oklahoma"_key, "menu_rule_oklahoma"_key}};
    for (int i = 0; i < 3; ++i) {
        // The middle button stands at 0 and the others at -470 and 470. At 420 wide, they leave
        // gaps of 50.
        float x = float(i - 1) * 470;
        Button& play = MakeButton(canvas, tables[i].name, tables[i].caption, {420, 150}, {x, -80, 0},
                                  kGreenTop, kGreenBottom, 62);
        // i is copied, since the loop variable is gone by the time of the tap; menu is a reference
        // to the component on the canvas object.
        OnClick(play, [&menu, i] { menu.OnClick(i); });
        ShrinkToFit(Label(canvas, std::string(tables[i].name) + "Rule", tables[i].rule, 32, {440, 50},
                          {x, -185, 0}, TextAnchor::MiddleCenter, kCream),
                    20);
    }
    // This line is empty when built and is given to the menu to write in. It stands between the
    // subtitle at 118 and the buttons at -80.
    menu.bootText =
        &Localized(Label(canvas, "Boot", "", 38, {1000, 56}, {0, 46, 0}, TextAnchor::MiddleCenter, kCream));
}

// Bottom row: the custom table and the rules; top right: free coins and rate us; bottom right: exit.
void buildSideButtons(Transform& canvas, MenuBehavior& menu, GameObject& setup, GameObject& rules) {
    Button& custom = MakeButton(canvas, "CustomTableButton", "menu_custom_table"_key, {440, 120},
                                {-250, -330, 0}, kBlueTop, kBlueBottom, 48);
    // The panel already exists and is only switched on here, so it has to be built before this
    // function is called. The same holds for the rules below.
    OnClick(custom, [&setup] { setup.SetActive(true); });
    Button& howTo = MakeButton(canvas, "HowToPlayButton", "menu_how_to_play"_key, {440, 120}, {250, -330, 0},
                               kBlueTop, kBlueBottom, 48);
    OnClick(howTo, [&rules] { rules.SetActive(true); });

    Button& free = MakeButton(canvas, "FreeCoins", "menu_free_coins"_key, {330, 104}, {470, 445, 0}, kGoldTop,
                              kGoldBottom, 44);
    // The notice's own free coins button makes the same call with the same argument; keep the two
    // alike.
    OnClick(free, [&menu] { menu.ShowRewardedAd(2); });
    Button& rate = MakeButton(canvas, "RateUs", "menu_rate_us"_key, {260, 104}, {790, 445, 0}, kBlueTop,
                              kBlueBottom, 44);
    OnClick(rate, [&menu] { menu.RateUs(); });
    Button& exit =
        MakeButton(canvas, "Exit", "menu_exit"_key, {260, 104}, {790, -460, 0}, kRedTop, kRedBottom, 44);
    // Exit shares OnClick with the quick-play buttons, which use 0 to 2, so a fourth table there
    // would collide with this 3.
    OnClick(exit, [&menu] { menu.OnClick(3); });
}

// Left column: the rewards and the statistics, each opening its panel.
void buildRewards(Transform& canvas, MenuBehavior& menu) {
    // Each row pairs a button with the function that builds its panel. The function puts the panel
    // under the canvas and returns its root, which is the object the button switches on.
    struct Reward {
        const char* name;
        TextKey caption;
        GameObject& (*build)(Transform&);
    };
    // The order sets both the column and the order of building. Quests must stay ahead of the
    // chest: StartDay is called in the quests turn of the loop, three turns before the chest panel
    // is built.
    const Reward rewards[] = {{"ShopButton", "menu_shop"_key, BuildShopPanel},
                              {"QuestsButton", "menu_quests"_key, BuildQuestsPanel},
                              {"AchievementsButton", "menu_rewards"_key, BuildAchievementsPanel},
                              {"WheelButton", "menu_wheel"_key, BuildWheelPanel},
                              {"ChestButton", "menu_chest"_key, BuildChestPanel},
                              {"StatisticsButton", "menu_statistics"_key, stats::BuildStatisticsPanel}};
    // The centres go down by 118 from 220: 102, -16, -134, -252 and last -370. Buttons 104 high
    // leave gaps of 14, and a seventh row would stand at -488.
    float y = 220;
    for (const Reward& r : rewards) {
        GameObject& panel = r.build(canvas);
        // The day's rule runs as the menu starts, before the chest reads the stage it may reset.
        if (auto* quests = panel.GetComponent<DailyQuest>()) quests->StartDay();
        Button& open =
            MakeButton(canvas, r.name, r.caption, {230, 104}, {-820, y, 0}, kGoldTop, kGoldBottom, 42);
        // panel is a reference, so the handler holds on to the panel object itself, not to
        // something local to this turn of the loop.
        OnClick(open, [&panel] { panel.SetActive(true); });
        // The panels were made in among the buttons, so buildMainMenu later walks this list to
        // bring them to the front. A panel left off it could be drawn under buttons made after it.
        menu.panels.push_back(&panel);
        y -= 118;
    }
}

// A modal box over the whole menu; the shade stops taps reaching what is behind it.
Transform& modal(Transform& canvas, const std::string& name, Vec2 size, TextKey title) {
    Image& shade =
        Picture(canvas, name, {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 160));
    Image& box = MakePanel(shade.transform(), "Box", size, {}, Color::Rgba8(22, 40, 32, 248), 36);
    // The title keeps 80 below the top edge whatever the height: at 170 in a box 500 high, at 320
    // in one 800 high.
    ShrinkToFit(Label(box.transform(), "Title", title, 62, {size.x - 80, 90}, {0, size.y / 2 - 80, 0},
                      TextAnchor::MiddleCenter, kGold),
                40)
        .bold = true;
    // Callers get the box to fill. The object to show or hide is the shade, which they reach as
    // the box's parent; hiding the box alone would leave the menu shaded and blocked.
    return box.transform();
}

void buildNotice(Transform& canvas, MenuBehavior& menu) {
    Transform& box = modal(canvas, "Notice", {1060, 500}, "menu_notice_title"_key);
    ShrinkToFit(Label(box, "Body", "menu_notice_body"_key, 42, {940, 150}, {0, 36, 0},
                      TextAnchor::MiddleCenter, kCream),
                28);
    GameObject* notice = &box.parent()->gameObject();
    Button& free = MakeButton(box, "FreeCoins", "menu_free_coins"_key, {330, 104}, {-190, -160, 0}, kGoldTop,
                              kGoldBottom);
    OnClick(free, [&menu, notice] {
        // The notice is put away before the ad is asked for, so it does not stay over the menu
        // whatever comes of that call.
        notice->SetActive(false);
        menu.ShowRewardedAd(2);
    });
    Button& ok = MakeButton(box, "OK", "menu_ok"_key, {260, 104}, {190, -160, 0}, kBlueTop, kBlueBottom);
    ok.isDefault = true;
    OnClick(ok, [notice] { notice->SetActive(false); });
    // It is built switched off, and the menu keeps the pointer for turning it on.
    notice->SetActive(false);
    menu.notice = notice;
}

// One app of the exit popup's list: its icon, its name as the catalogue gives it, and a tap
// that opens its store page.
Template moreAppsRowTemplate() {
    constexpr Vec2 kRow{940, 100};
    return Template("MoreAppsRow", [kRow](GameObject& root) {
        root.rectTransform().setSizeDelta(kRow);
        // The rows go into a scrolling list, so the size is also given as a preferred size for a
        // layout to read. At 940 wide a row fits the list's 960.
        auto& element = root.AddComponent<LayoutElement>();
        element.preferredWidth = kRow.x;
        element.preferredHeight = kRow.y;
        Transform& r = root.transform();
        MakePanel(r, "Back", kRow, {}, Color::Rgba8(30, 58, 44, 255), 20).raycastTarget = false;
        auto& row = root.AddComponent<MoreAppsData>();
        row.appIcon = &Picture(r, "Icon", {84, 84}, {-405, 0, 0}, nullptr);
        row.appIcon->raycastTarget = false;
        row.appIcon->preserveAspect = true;
        // The icon starts hidden, with the loading words at the same spot, so a row without its
        // picture yet does not show an empty square.
        row.appIcon->gameObject().SetActive(false);
        row.LoadingText = &ShrinkToFit(Label(r, "LoadingText", "menu_more_games_icon_loading"_key, 24,
                                             {120, 84}, {-405, 0, 0}, TextAnchor::MiddleCenter, kCream),
                                       16)
                               .gameObject();
        row.appName = &ShrinkToFit(
            Label(r, "Name", std::string(), 38, {540, 84}, {-60, 0, 0}, TextAnchor::MiddleLeft, kCream), 24);
        // The name comes from the catalogue and not from our own text, so any tags in it are shown
        // as plain characters and cannot change the label's look.
        row.appName->richText = false;
        Button& open = MakeButton(r, "Open", "menu_more_games_open"_key, {180, 76}, {350, 0, 0}, kGreenTop,
                                  kGreenBottom, 36);
        OnClick(open, [&row] { row.OnClickDetails(); });
    });
}

// The exit popup: the maker's other apps (listed once the catalogue is online) and the quit.
void buildExitPopup(Transform& canvas, MenuBehavior& menu) {
    Transform& box = modal(canvas, "TryMoreApps", {1100, 800}, "menu_exit_title"_key);
    GameObject& popup = box.parent()->gameObject();
    auto& more = popup.AddComponent<MoreGames>();
    ShrinkToFit(Label(box, "Body", "menu_exit_body"_key, 42, {960, 110}, {0, 215, 0},
                      TextAnchor::MiddleCenter, kCream),
                28);
    // The other apps, when there are any.
    RectTransform& list = ScrollList(box, "List", {960, 320}, {0, -10, 0}, 10, 6, 60);
    // This popup has a single layout, so both orientations are given the same list.
    more.landscapeContent = more.portraitContent = &list;
    // ScrollList returns the content the rows go into, and the ScrollRect is on the object two
    // levels above it. If the nesting inside ScrollList changes, this climb has to change too.
    more.scrollRect = list.parent()->parent()->gameObject().GetComponent<ScrollRect>();
    more.rowTemplate = moreAppsRowTemplate();
    more.Loader = &ShrinkToFit(Label(box, "Loader", "menu_more_games_loading"_key, 34, {900, 60}, {0, -10, 0},
                                     TextAnchor::MiddleCenter, kCream),
                               24)
                       .gameObject();
    // The loading line is centred on the same point as the list, so it starts switched off.
    more.Loader->SetActive(false);
    Button& quit =
        MakeButton(box, "Quit", "menu_quit"_key, {300, 110}, {-190, -300, 0}, kRedTop, kRedBottom, 48);
    quit.isDefault = true;
    // Quitting goes through MoreGames, while staying goes through the menu, which closes the
    // popup.
    OnClick(quit, [&more] { more.Exit(); });
    Button& stay = MakeButton(box, "Stay", "menu_keep_playing"_key, {360, 110}, {190, -300, 0}, kGreenTop,
                              kGreenBottom, 44);
    OnClick(stay, [&menu] { menu.showTryMoreAppPopUp(false); });
    // Unlike the notice, the popup is left active here, and the menu is given a CanvasGroup on its
    // root, not the object itself.
    menu.TryMoreAppsPopUp = &popup.AddComponent<CanvasGroup>();
}

// A burst of 36 coins from a little below the centre. The object is switched off once it is set
// up, so nothing flies until the menu turns it on. The coins take no taps, so the buttons under
// them keep working.
void buildCoinBurst(Transform& canvas, MenuBehavior& menu) {
    GameObject& burst = Node(canvas, "CoinExplosion", {0, 0}, {0, -80, 0});
    auto& particles = burst.AddComponent<ParticleSystem>();
    particles.sprite = CoinPicture();
    particles.count = 36;
    particles.duration = 2;
    particles.lifetime = {1.2f, 1.8f};
    particles.startSpeed = {700, 1200};
    particles.angleSpread = 100;
    particles.startSize = {50, 70};
    particles.spin = {-360, 360};
    particles.raycastTarget = false;
    burst.SetActive(false);
    menu.CoinExplosion = &burst;
}

// Builds the whole scene in an order that matters twice over: later steps use what earlier ones
// return, and siblings made later are drawn over earlier ones. The menu component comes first
// among the controls because their handlers refer to it.
void buildMainMenu() {
    EnsureSceneController();
    templates::RegisterResources();
    Canvas& canvas = Canvas::Create("Canvas");
    Transform& c = canvas.transform();
    Backdrop(c);
    GameObject& managers = Node(c, "Managers", {0, 0});
    managers.AddComponent<LocalizationManager>();
    AddSoundManager(managers);
    auto& menu = canvas.gameObject().AddComponent<MenuBehavior>();
    UserProfileManager& profile = buildProfileStrip(c);
    buildTitle(c);
    buildQuickPlay(c, menu);
    // Both panels are built ahead of the side buttons, whose handlers need them.
    GameObject& setup = BuildTableSetup(c);
    GameObject& rules = BuildHowToPlay(c);
    buildSideButtons(c, menu, setup, rules);
    BuildSharing(c, OnlineSettings::current().push);
    // This assignment replaces the whole list, so it has to come before buildRewards, which
    // appends to it.
    menu.panels = {&setup, &rules};
    buildRewards(c, menu);
    Settings& settings = BuildMenuSettings(c);
    // The profile panel is handed the list before the loop below, so a panel added to it here is
    // brought to the front with the rest.
    BuildProfilePanel(c, profile, menu.panels);
    // Over every control of the menu.
    for (GameObject* panel : menu.panels)
        panel->transform().SetAsLastSibling();
    // Made after the loop, the notice is already above the raised panels and joins the list only
    // afterwards. From here on the order of the calls is the order of drawing: notice, coins, exit
    // popup, and the language choice on top.
    buildNotice(c, menu);
    menu.panels.push_back(menu.notice);
    buildCoinBurst(c, menu);
    buildExitPopup(c, menu);
    // The language panel changes the language through the settings component, so the settings have
    // to exist by now.
    GameObject& language = BuildLanguagePanel(c, settings);
    menu.panels.push_back(&language);
    profile.languageSelcetionPanel = &language;
}

} // namespace

void BuildMainMenu() {
    buildMainMenu();
}

} // namespace scenes
