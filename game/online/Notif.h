#pragma once
// Push messages while the game runs: registers with the push server once (the token is kept in
// the preference store), then shows each message as a toast and on the desktop's notification
// area. Kept across scenes; the first one made stays.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class PushClient;
struct PushMessage;
} // namespace engine

class Notif : public engine::Behaviour {
public:
    static constexpr const char* kTokenKey = "pushToken";

    // The push server's address; empty leaves push messages off.
    std::string pushServer;

    static engine::Ref<Notif> instance() { return _instance; }
    static void ResetStatics();

    Notif();
    ~Notif() override;

    // Who a message came from, as the log names it: the server's scheme, host and port.
    static std::string SenderOf(const std::string& server);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const engine::PushMessage& message);

    std::unique_ptr<engine::PushClient> client_;
    static inline engine::Ref<Notif> _instance;
};
