/*
 * Keeps one push connection for the game and turns what arrives into a log line, a toast and a
 * desktop notification. Awake settles which instance stays, Start builds the client from the
 * checked address and the stored token, and Update drives it. The client calls back into this
 * object through its handlers, so OnDestroy releases the client first.
 */
#include "game/online/Notif.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNotification.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PushClient.h"
#include "game/ui/Toast.h"

// Defined here rather than in the header: PushClient is only forward declared there, and the
// unique_ptr needs the complete type to destroy it.
Notif::Notif() = default;
Notif::~Notif() = default;

void Notif::ResetStatics() {
    _instance = nullptr;
}

// Cuts out what lies between "://" and the first '/', '?' or '#': of u:p@host:81/x only host:81 is
// kept, behind its scheme.
std::string Notif::SenderOf(const std::string& server) {
    size_t scheme = server.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t hostEnd = server.find_first_of("/?#", hostStart);
    std::string authority =
        server.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // user:password@ never reaches the log.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return server.substr(0, hostStart) + authority;
}

void Notif::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Notif::Start() {
    // A duplicate that Awake turned away must not open a second connection.
    if (_instance.get() != this) return;
    if (pushServer.empty()) {
        engine::Debug::Log("push messages are off: no push server is set");
        return;
    }
    if (!engine::Application::IsOpenableURL(pushServer)) {
        engine::Debug::Log("push messages are off: the push server address is not http or https");
        return;
    }
    engine::PushClient::Handlers handlers;
    handlers.onToken = [this](const std::string& token) { OnTokenReceived(token); };
    handlers.onMessage = [this](const engine::PushMessage& message) { OnMessageReceived(message); };
    handlers.onProblem = [](const std::string& problem) { engine::Debug::Log(problem); };
    client_ = std::make_unique<engine::PushClient>(pushServer, engine::PlayerPrefs::GetString(kTokenKey),
                                                   std::move(handlers));
}

void Notif::Update() {
    // Unscaled time keeps the client's clock independent of the game's time scale.
    if (client_) client_->Update(engine::Time::unscaledTime());
}

void Notif::OnDestroy() {
    client_.reset();
    // A duplicate being destroyed must leave the surviving instance's reference alone.
    if (_instance.get() == this) _instance = nullptr;
}

void Notif::OnTokenReceived(const std::string& token) {
    // The next run's Start hands this token back to the client. The log line below leaves its
    // value out.
    engine::PlayerPrefs::SetString(kTokenKey, token);
    engine::Debug::Log("Received Reg Token:");
}

void Notif::OnMessageReceived(const engine::PushMessage& message) {
    engine::Debug::Log("Received a new Message from:" + SenderOf(pushServer));
    // Title "A" with body "B" gives "A: B"; when one is empty the other stands alone.
    std::string line = message.title.empty()  ? message.body
                       : message.body.empty() ? message.title
                                              : message.title + ": " + message.body;
    // Remote words: shown as they are, no colour tags read.
    Toast::ShowToast(line, Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM, true);
    // Without a title the body moves up into its place and the second field stays empty, so the
    // text does not appear twice.
    engine::DesktopNotification::Show({message.title.empty() ? message.body : message.title,
                                       message.title.empty() ? std::string() : message.body});
}
