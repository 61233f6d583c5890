/*
 * Sends the player's data to the backend as a coroutine and logs the reply, with `instance` as the
 * way for other code to reach the component.
 */
#include "game/online/AddDataHelper.h"

#include "engine/core/Debug.h"
#include "game/online/DatabaseHelper.h"
#include "game/profile/PlayerData.h"

void AddDataHelper::Awake() {
    // The component that woke last is the one found through `instance`.
    instance = this;
}

void AddDataHelper::AddNewPlayer() {
    engine::Debug::Log("<color=green> AddNewPlayer: is called  </color>");
    DatabaseHelper::Init();
    // AddNewPlayer returns before the reply arrives; the outcome goes to the log and is not handed
    // to the caller.
    StartCoroutine(DatabaseHelper::Post(DatabaseHelper::ADDPLAYER, DatabaseHelper::PlayerBody(PlayerData()),
                                        [](const engine::HttpRequest& request) {
                                            // Compared as a whole, so case and spaces in the reply
                                            // matter.
                                            const std::string& body = request.body();
                                            engine::Debug::Log("Result: " + body);
                                            if (body == "Exist")
                                                engine::Debug::Log("Updating User");
                                            else if (body == "Error") // the backend's word for a failure
                                                engine::Debug::LogError("Registering the player failed");
                                            else
                                                engine::Debug::Log("User Registered");
                                        }));
}

void AddDataHelper::ResetStatics() {
    instance = nullptr;
}
