#pragma once
// Where the online services live. Read from assets/settings.json, then the environment, then
// the command line; every address empty by default, which keeps the game offline: a service
// without an address sends nothing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

// An http or https address taken apart. `port` 0 is the scheme's own; `path` holds the path
// and any query, empty or starting with '/'.
struct WebAddress {
    std::string scheme, host;
    int port = 0;
    std::string path;

    bool empty() const { return host.empty(); }
    std::string text() const; // empty when empty()
    bool operator==(const WebAddress&) const = default;
};

// Text from outside (a file, a variable, the command line) as an address, or none with
// `error` saying why: http or https only (https when no scheme is written), a host, no
// credentials, no fragment, no spaces, control characters or bytes outside ASCII.
std::optional<WebAddress> ParseWebAddress(std::string_view text, std::string& error);

// The backend's base address: as ParseWebAddress, with port 3333 and the path "/brindlev1"
// when the text gives none, no query, and no trailing '/' (the endpoints are appended).
std::optional<WebAddress> ParseBackendAddress(std::string_view text, std::string& error);

// A catalogue sheet id: letters, digits, '-' and '_', at most 200 of them.
bool ValidSheetId(std::string_view id);

struct OnlineSettings {
    WebAddress backend;    // the player record
    std::string catalogue; // the catalogue's web script
    std::string sheet;     // the catalogue's sheet id
    std::string check;     // the connectivity check
    std::string store;     // the store page prefix, https only; a package name is appended
    std::string push;      // the reference server that delivers push messages

    bool operator==(const OnlineSettings&) const = default;

    // One setting by its name in settings.json ("backend", "catalogue", "sheet", "check",
    // "store", "push"), checked and normalised; an empty value turns it off. False with
    // `error` set when the name is unknown or the value is not valid.
    bool Set(std::string_view name, std::string_view value, std::string& error);

    // The file's settings over empty ones. A document that is not an object of strings with
    // valid values yields none and `error`: a broken file turns every setting off.
    static std::optional<OnlineSettings> FromJson(const engine::Json& document, std::string& error);
    // assets/settings.json, one log line and all empty when it is missing or broken.
    static OnlineSettings FromFile();
    // VELMORA_BACKEND, VELMORA_CATALOGUE, VELMORA_SHEET, VELMORA_CHECK, VELMORA_STORE and
    // VELMORA_PUSH over these values; an empty variable counts as unset, an invalid one turns
    // its setting off with a log line.
    void ApplyEnvironment();

    // The settings in force; empty until the program sets them.
    static const OnlineSettings& current();
    static void SetCurrent(OnlineSettings settings);
    static void ResetStatics();
};
