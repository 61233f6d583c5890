/*
 * Checks, normalises and holds the addresses of the online services. Text from the settings file
 * or the environment goes through Set, which sends addresses to ParseWebAddress or, for the
 * backend, to ParseBackendAddress, and stores a value only once it has passed. FromJson fills a
 * fresh object and gives it up at the first bad entry, while ApplyEnvironment works on an existing
 * object and switches off just the setting whose variable is invalid. So the file has to be read
 * before the environment is applied, and the result becomes visible to other code through
 * SetCurrent.
 */
#include "game/online/OnlineSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"

namespace {

// Checked before the characters are scanned, so an overlong text is refused at once.
constexpr size_t kMaxAddress = 2048;
// The message in Set spells out the number 200 itself; change both together.
constexpr size_t kMaxSheetId = 200;

// The settings' names in settings.json, with the environment variable over each.
struct Entry {
    const char* name;
    const char* variable;
};
// Each name here must be one that Set knows, otherwise its variable is refused with a log line
// whenever it is present.
constexpr Entry kEntries[] = {
    {"backend", "VELMORA_BACKEND"}, {"catalogue", "VELMORA_CATALOGUE"}, {"sheet", "VELMORA_SHEET"},
    {"check", "VELMORA_CHECK"},     {"store", "VELMORA_STORE"},         {"push", "VELMORA_PUSH"},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool alnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A name of dot-separated labels of letters, digits and inner hyphens, or an IPv6 literal.
bool validHost(std::string_view host) {
    // 253 characters for the whole name and 63 for a label are the DNS limits.
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        // The shortest literal is "[::]", four characters. Only the character set is checked
        // inside the brackets, not the grouping.
        if (host.size() < 4 || host.back() != ']') return false;
        return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
    }
    size_t start = 0;
    // The test is <= so that a trailing dot is seen: for "a.b." the last round starts at 4, the
    // size, finds an empty label and refuses the name.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == host.npos ? host.npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return alnum(c) || c == '-'; }))
            return false;
        if (dot == host.npos) break;
        start = dot + 1;
    }
    return true;
}

} // namespace

// Port 0 is left out, so the text relies on the scheme's own port just as the input did.
std::string WebAddress::text() const {
    if (empty()) return {};
    return scheme + "://" + host + (port ? ":" + std::to_string(port) : "") + path;
}

// Works from the outside in: characters, scheme, fragment, authority, port, host. Each step relies
// on the earlier ones having passed, and `error` is written only on failure.
std::optional<WebAddress> ParseWebAddress(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "the address is empty";
        return std::nullopt;
    }
    if (text.size() > kMaxAddress) {
        error = "the address is longer than " + std::to_string(kMaxAddress) + " characters";
        return std::nullopt;
    }
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // The byte is compared unsigned, so values from 0x80 up land above 0x7f instead of turning
        // negative. A backslash is refused because some URL readers take it for '/', which would
        // move the end of the host.
        if (byte <= 0x20 || byte >= 0x7f || c == '\\') {
            error = "the address holds a space, a control character, a backslash or a byte outside ASCII";
            return std::nullopt;
        }
    }
    WebAddress address;
    std::string_view rest = text;
    // The scheme is lowered before it is compared, so "HTTPS" is accepted and stored as "https".
    if (size_t sep = rest.find("://"); sep != rest.npos) {
        address.scheme = lower(rest.substr(0, sep));
        rest.remove_prefix(sep + 3);
    } else {
        address.scheme = "https"; // a host alone goes over https
    }
    if (address.scheme != "http" && address.scheme != "https") {
        error = "the address is not http or https";
        return std::nullopt;
    }
    if (rest.find('#') != rest.npos) {
        error = "the address has a fragment";
        return std::nullopt;
    }
    // npos is the largest size_t, so min picks whichever delimiter exists, or npos when neither
    // does; substr then takes the whole rest as the authority.
    size_t end = std::min(rest.find('/'), rest.find('?'));
    std::string_view authority = rest.substr(0, end);
    std::string_view path = end == rest.npos ? std::string_view() : rest.substr(end);
    // Only the authority is searched; an '@' in the path or the query is accepted.
    if (authority.find('@') != authority.npos) {
        error = "the address carries credentials";
        return std::nullopt;
    }
    std::string_view host = authority, port;
    bool hasPort = false;
    // An IPv6 literal has colons of its own, so it is cut at ']' before a port is looked for:
    // "[::1]:80" gives host "[::1]" and port "80". With no ']' the whole authority becomes the
    // host, and validHost refuses it.
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        host = authority.substr(0, close == authority.npos ? authority.npos : close + 1);
        std::string_view after = authority.substr(host.size());
        hasPort = after.starts_with(':');
        if (!after.empty() && !hasPort) host = {}; // something other than a port after the literal
        if (hasPort) port = after.substr(1);
    } else if (size_t colon = authority.rfind(':'); colon != authority.npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        hasPort = true;
    }
    if (hasPort) {
        int number = 0;
        // from_chars stops at the first character that is not part of a number, so p must reach
        // the end: "80x" fails there, "70000" fails the range test, and a number too big for int
        // comes back in ec. A colon with nothing after it fails as an empty port.
        auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || ec != std::errc{} || p != port.data() + port.size() || number < 1 ||
            number > 65535) {
            error = "the address's port is not a number from 1 to 65535";
            return std::nullopt;
        }
        address.port = number;
    }
    if (!validHost(host)) {
        error = "the address has no valid host";
        return std::nullopt;
    }
    address.host = lower(host);
    // A query directly after the host gets the root path in front, keeping the rule that a path
    // starts with '/': "host?x=1" yields "/?x=1".
    if (path.starts_with('?')) address.path = "/";
    address.path += path;
    return address;
}

// Fills in the defaults on top of the general parse: "Host/api/" becomes https, host "host", port
// 3333 and path "/api".
std::optional<WebAddress> ParseBackendAddress(std::string_view text, std::string& error) {
    auto address = ParseWebAddress(text, error);
    if (!address) return std::nullopt;
    if (address->path.find('?') != std::string::npos) {
        error = "the backend address has a query";
        return std::nullopt;
    }
    if (address->port == 0) address->port = 3333;
    // The default goes in before the trailing slashes are trimmed, so a text ending in a lone '/'
    // counts as giving a path and ends up with an empty one.
    if (address->path.empty()) address->path = "/brindlev1";
    while (address->path.ends_with('/'))
        address->path.pop_back();
    return address;
}

bool ValidSheetId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxSheetId &&
           std::all_of(id.begin(), id.end(), [](char c) { return alnum(c) || c == '-' || c == '_'; });
}

bool OnlineSettings::Set(std::string_view name, std::string_view value, std::string& error) {
    // The callers below pass `error` itself as `why`; this works because the new text is built
    // completely before it is assigned.
    auto fail = [&](const std::string& why) {
        error = "the " + std::string(name) + " setting: " + why;
        return false;
    };
    if (name == "backend") {
        if (value.empty()) {
            backend = {};
            return true;
        }
        // Parsed into a local first, so a refused value leaves the earlier backend in place.
        auto address = ParseBackendAddress(value, error);
        if (!address) return fail(error);
        backend = *address;
        return true;
    }
    // An empty id skips the check and is assigned like any other, which clears the setting.
    if (name == "sheet") {
        if (!value.empty() && !ValidSheetId(value))
            return fail("a sheet id is letters, digits, '-' and '_', at most 200 of them");
        sheet = value;
        return true;
    }
    // The remaining settings share one rule and are stored as normalised text; an unknown name
    // leaves the pointer null.
    std::string* field = name == "catalogue" ? &catalogue
                         : name == "check"   ? &check
                         : name == "store"   ? &store
                         : name == "push"    ? &push
                                             : nullptr;
    if (!field) {
        error = "there is no setting named '" + std::string(name) + "'";
        return false;
    }
    if (value.empty()) {
        field->clear();
        return true;
    }
    auto address = ParseWebAddress(value, error);
    if (!address) return fail(error);
    // Package names are appended to it and opened in the browser: never in the clear.
    if (field == &store && address->scheme != "https") return fail("the store page prefix must be https");
    *field = address->text();
    return true;
}

std::optional<OnlineSettings> OnlineSettings::FromJson(const engine::Json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the settings are not a JSON object";
        return std::nullopt;
    }
    OnlineSettings settings;
    // One entry that is not a string, has an unknown name or holds an invalid value rejects the
    // whole document, since `settings` is local and is dropped on return.
    for (const auto& [name, value] : document.items()) {
        if (!value.is_string()) {
            error = "the " + name + " setting is not a string";
            return std::nullopt;
        }
        if (!settings.Set(name, value.get_ref<const std::string&>(), error)) return std::nullopt;
    }
    return settings;
}

OnlineSettings OnlineSettings::FromFile() {
    auto document = Assets::Load("settings"); // logs its own line when missing or not JSON
    if (!document) return {};
    std::string error;
    auto settings = FromJson(*document, error);
    // `error` is filled by FromJson and only has content on this branch.
    if (!settings) {
        engine::Debug::LogError("the content file " + Assets::PathOf("settings").string() + " is broken (" +
                                error + "); the online services are off");
        return {};
    }
    return *settings;
}

void OnlineSettings::ApplyEnvironment() {
    for (const Entry& e : kEntries) {
        const char* value = std::getenv(e.variable);
        if (!value || !*value) continue;
        std::string error;
        // A failing Set keeps the previous value, which is why a second call with an empty value
        // is needed to switch the setting off.
        if (!Set(e.name, value, error)) {
            engine::Debug::LogError(std::string(e.variable) + " is not used: " + error);
            Set(e.name, "", error); // what was asked for cannot be had: off, not the file's
        }
    }
}

namespace {
OnlineSettings g_current;
}

// Hands out a reference to the one shared object, so a caller that keeps it sees later SetCurrent
// and ResetStatics calls; a view into one of its strings does not survive them.
const OnlineSettings& OnlineSettings::current() {
    return g_current;
}

void OnlineSettings::SetCurrent(OnlineSettings settings) {
    g_current = std::move(settings);
}

void OnlineSettings::ResetStatics() {
    g_current = {};
}
