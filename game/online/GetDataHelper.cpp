/*
 * Posts a player's id to the backend and logs the answer, ending early on an empty body or the
 * word "Error" and otherwise reporting whether it parses as a JSON array.
 */
#include "game/online/GetDataHelper.h"

#include "engine/core/Debug.h"
#include "engine/platform/Json.h"
#include "game/online/DatabaseHelper.h"

void GetDataHelper::Awake() {
    instance = this;
}

void GetDataHelper::GetPlayerAllData(const std::string& fbId) {
    engine::Debug::Log("<color=green> GetPlayerAllData : is called  </color>");
    // Has to come before the call below: GETPLAYER is copied into Post's argument before Post
    // itself runs Init, and would still be empty on first use.
    DatabaseHelper::Init();
    StartCoroutine(DatabaseHelper::Post(
        DatabaseHelper::GETPLAYER, DatabaseHelper::FbIdBody(fbId), [](const engine::HttpRequest& request) {
            const std::string& body = request.body();
            if (body.empty()) return;
            engine::Debug::Log("Got PLayer All Data" + body);
            if (body == "Error") {
                engine::Debug::Log("Ther was internal server error !!!");
                return;
            }
            engine::OrderedJson data = engine::OrderedJson::parse(body, nullptr, false);
            if (data.is_discarded())
                engine::Debug::LogError("Excption : the player data is not JSON");
            else if (!data.is_array())
                engine::Debug::LogError("Excption : the player data is not a JSON array");
            else
                engine::Debug::Log(engine::ToJson(data));
        }));
}

void GetDataHelper::ResetStatics() {
    instance = nullptr;
}
