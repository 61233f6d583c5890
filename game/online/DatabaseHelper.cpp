/*
 * Builds the backend's addresses, turns player records into JSON bodies and posts them. Init fills
 * the static addresses once, and Post asks configured before it sends, so an unset backend stops a
 * request there. Since Post takes its url by value, a caller that passes one of the static
 * addresses has to run Init first.
 */
#include "game/online/DatabaseHelper.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/platform/Http.h"
#include "engine/platform/Json.h"
#include "game/online/OnlineSettings.h"
#include "game/profile/PlayerData.h"

void DatabaseHelper::Init() {
    if (built) return;
    // Set before the address is checked, so an empty setting is remembered too; a later change of
    // the setting is picked up only after ResetStatics.
    built = true;
    SERVER = OnlineSettings::current().backend.text();
    if (SERVER.empty()) {
        ADDPLAYER = GETPLAYER = UPDATEPLAYER = "";
        return;
    }
    ADDPLAYER = SERVER + "/gameaddplayer";
    GETPLAYER = SERVER + "/gamegetplayer";
    UPDATEPLAYER = SERVER + "/gameupdateplayer";
}

bool DatabaseHelper::configured() {
    Init();
    return !SERVER.empty();
}

std::string DatabaseHelper::PlayerBody(const PlayerData& data) {
    engine::OrderedJson record = engine::OrderedJson::object();
    record["GAME"] = data.GAME;
    record["NAME"] = data.NAME;
    record["FBID"] = data.FBID;
    record["EMAIL"] = data.EMAIL;
    return engine::ToJson(record);
}

std::string DatabaseHelper::FbIdBody(std::string_view fbId) {
    engine::OrderedJson record = engine::OrderedJson::object();
    record["FBID"] = std::string(fbId);
    return engine::ToJson(record);
}

engine::Routine DatabaseHelper::Post(std::string url, std::string body,
                                     std::function<void(const engine::HttpRequest&)> answered) {
    if (!configured()) {
        engine::Debug::Log("The player record service is off: no backend address is set, nothing is sent");
        co_return;
    }
    auto request = engine::Http::Post(std::move(url), body, {{"Content-Type", "application/json"}}, options);
    co_await engine::Completion(request);
    if (!request->succeeded()) {
        engine::Debug::LogError(request->error());
        co_return;
    }
    // Reached only for a successful request, so the callback needs no check of its own; an empty
    // callback is skipped.
    if (answered) answered(*request);
}

void DatabaseHelper::ResetStatics() {
    built = false;
    SERVER = ADDPLAYER = GETPLAYER = UPDATEPLAYER = "";
    options = DefaultOptions();
}

engine::HttpOptions DatabaseHelper::DefaultOptions() {
    engine::HttpOptions o;
    o.timeout = std::chrono::seconds(10);
    o.connectTimeout = std::chrono::seconds(5);
    o.maxResponseBytes = 64 * 1024;
    return o;
}
