#pragma once
// The backend's addresses, and the request sequence the three player-record helpers share.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"

class PlayerData;

class DatabaseHelper {
public:
    // Built from the settings the first time a helper asks (Init); empty while no backend
    // address is set, which keeps the player's name and e-mail at home.
    static inline std::string SERVER, ADDPLAYER, GETPLAYER, UPDATEPLAYER;
    static void Init();
    static bool configured();

    // The limits of one request: an answer is a word or a small record, so a large or slow
    // one is a fault, not a record.
    static engine::HttpOptions DefaultOptions(); // 10 s, 5 s to connect, 64 KiB
    static inline engine::HttpOptions options = DefaultOptions();

    // The bodies: the record's four fields in order, and the id alone, compact.
    static std::string PlayerBody(const PlayerData& data);
    static std::string FbIdBody(std::string_view fbId);

    // Posts `body` as JSON to `url`, waits for the answer and hands `answered` a successful
    // request; a failed one is logged with the transport's error text. With no backend set it
    // sends nothing and logs that the service is off.
    static engine::Routine Post(std::string url, std::string body,
                                std::function<void(const engine::HttpRequest&)> answered);

    static void ResetStatics();

private:
    static inline bool built = false;
};
