/*
 * Posts the current player record to the backend from a coroutine and logs the reply.
 */
#include "game/online/UpdateDataHelper.h"

#include "engine/core/Debug.h"
#include "game/online/DatabaseHelper.h"
#include "game/profile/PlayerData.h"

void UpdateDataHelper::Awake() {
    instance = this;
}

void UpdateDataHelper::UpdatePlayer() {
    engine::Debug::Log("<color=green> UpdatePlayer: is called  </color>");
    DatabaseHelper::Init();
    // The reply handler captures nothing, so it does not depend on this component still existing
    // when the answer arrives.
    StartCoroutine(DatabaseHelper::Post(DatabaseHelper::UPDATEPLAYER,
                                        DatabaseHelper::PlayerBody(PlayerData()),
                                        [](const engine::HttpRequest& request) {
                                            engine::Debug::Log("Result: " + request.body());
                                            // The backend's failure is recognised by its body
                                            // being exactly "Error"; other replies are just
                                            // logged.
                                            if (request.body() == "Error")
                                                engine::Debug::LogError("Updating the player failed");
                                        }));
}

void UpdateDataHelper::ResetStatics() {
    instance = nullptr;
}
