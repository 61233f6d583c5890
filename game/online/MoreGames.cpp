/*
 * Runs the exit popup from opening to filled list. Open hides the content and starts Opening,
 * which finds the catalogue manager, waits, picks the panel for the orientation, has fill make the
 * rows, and shows the content through PopupOn. SetupGames is a separate way to the same fill,
 * going through a list file. opening_ and IsCall guard against overlapping calls.
 */
#include "game/online/MoreGames.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/online/MoreAppsData.h"
#include "game/online/MoreGamesDataManager.h"

using engine::Debug;

namespace {
std::filesystem::path listFile() {
    return engine::Application::dataPath() / "App_Data.json";
}

// The list file as written by SetupGames; nothing when absent or not such a list.
std::optional<std::vector<MoreAppsGameData>> readListFile() {
    if (!engine::FileSystem::Exists(listFile())) return std::nullopt;
    auto text = engine::FileSystem::ReadFile(listFile());
    if (!text) return std::nullopt;
    auto parsed = engine::ParseJson(*text);
    // A file that holds an empty array still counts as a list and gives an empty vector, unlike a
    // missing or malformed one; records that FromJson rejects are dropped singly.
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<MoreAppsGameData> apps;
    for (const auto& record : *parsed)
        if (auto app = MoreAppsGameData::FromJson(record)) apps.push_back(std::move(*app));
    return apps;
}
} // namespace

void MoreGames::ResetStatics() {
    isLoaded = startLoading = false;
}

void MoreGames::OnEnable() {
    Open();
}

void MoreGames::OnDisable() {
    // Open returns early while this flag is set, so clearing it lets the next OnEnable start
    // afresh even when the last opening never reached its end.
    opening_ = false;
}

void MoreGames::Open() {
    if (opening_) return; // one opening at a time
    opening_ = true;
    if (Loader) Loader->SetActive(true);
    // Scale zero keeps the first child out of sight during the wait in Opening; PopupOn sets it
    // back to one.
    if (transform().childCount() > 0) transform().GetChild(0)->setLocalScale({0, 0, 0});
    StartCoroutine(Opening());
}

engine::Routine MoreGames::Opening() {
    if (engine::GameObject* api = engine::GameObject::Find(MoreGamesDataManager::ObjectName))
        moreGamesDataManager = api->GetComponent<MoreGamesDataManager>();
    co_await engine::Seconds(0.6f);
    if (portraitPanel) portraitPanel->SetActive(isGamePortrait);
    if (landscapePanel) landscapePanel->SetActive(!isGamePortrait);
    NewSettingUp();
    if (transform().childCount() > 0) PopupOn(*transform().GetChild(0), true);
    opening_ = false;
}

engine::Transform* MoreGames::container() const {
    return isGamePortrait ? portraitContent : landscapeContent;
}

void MoreGames::NewSettingUp() {
    Debug::Log("NewSetting Up More Games");
    isVisible = true;
    if (moreGamesDataManager) fill(moreGamesDataManager->moreApps);
}

void MoreGames::fill(const std::vector<MoreAppsGameData>& apps) {
    engine::Transform* into = container();
    if (!into || !rowTemplate) return;
    std::string_view own = engine::Application::identifier();
    const std::vector<engine::SpritePtr>* icons =
        moreGamesDataManager ? &moreGamesDataManager->appIcons : nullptr;
    // Counts rows made, not list positions, so the app's own entry leaves no gap. The manager's
    // list already leaves that entry out, which makes id fit appIcons when filling starts with an
    // empty container.
    int id = 0;
    for (const MoreAppsGameData& app : apps) {
        if (app.Package_Name == own) continue;
        // Rows already made for this list stay; opening again adds none.
        if (into->childCount() >= int(apps.size())) continue;
        engine::GameObject* row = engine::Instantiate(rowTemplate, into);
        auto* data = row ? row->GetComponent<MoreAppsData>() : nullptr;
        if (!data) continue;
        engine::SpritePtr icon = icons && size_t(id) < icons->size() ? (*icons)[size_t(id)] : nullptr;
        data->SetupApp(id, app.App_Name, app.Package_Name, icon);
        ++id;
    }
}

void MoreGames::PopupOn(engine::Transform& popup, bool isOn) {
    if (IsCall) return;
    IsCall = true;
    if (isOn) {
        popup.setLocalScale({1, 1, 1});
        if (scrollRect) scrollRect->setVerticalNormalizedPosition(1);
        if (Loader) Loader->SetActive(false);
    } else if (gameObject().name() == MoreGamesDataManager::ObjectName) {
        engine::Application::Quit();
        Debug::Log("GameExit");
    }
    IsCall = false;
}

void MoreGames::Close() {
    // The object stays active, so showing it again does not run OnEnable: the caller has to
    // restore these group values and call Open to refill the list.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void MoreGames::Exit() {
    engine::Application::Quit();
}

bool MoreGames::CheckAllAppsLoaded() const {
    return moreGamesDataManager && moreGamesDataManager->CheckAllAppsLoaded();
}

void MoreGames::SetupGames() {
    Debug::Log("Setting Up More Games");
    isVisible = true;
    if (isLoaded) {
        // The exit flow sets the flag before any list file may have been written.
        if (auto apps = readListFile()) {
            fill(*apps);
            return;
        }
        Debug::Log("no readable " + listFile().filename().string() + " yet: writing it from the catalogue");
    }
    const std::vector<MoreAppsGameData> none;
    // Without a manager the empty list is used, so the file is written as an empty array and no
    // rows are made.
    const auto& apps = moreGamesDataManager ? moreGamesDataManager->moreApps : none;
    Debug::Log("arrcount: " + std::to_string(apps.size()));
    engine::Json list = engine::Json::array();
    for (const auto& app : apps)
        list.push_back(app.ToJson());
    engine::FileSystem::WriteFileAtomic(listFile(), engine::ToJson(list, true));
    fill(apps);
    // From now on the file is tried first; if it cannot be read, the catalogue path above runs
    // again.
    isLoaded = true;
}
