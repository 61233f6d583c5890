/*
 * Puts a libdbus error into words and finds the session bus, preferring the address in the
 * environment to the socket in the runtime folder.
 */
#include "engine/platform/DBus.h"

#include <cstdlib>
#include <filesystem>

namespace engine::dbus {

std::string Error::text() const {
    // Both fields are null while no error is set, which gives an empty text.
    return std::string(e.name ? e.name : "") + (e.message ? std::string(": ") + e.message : std::string());
}

std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code error;
    if (!std::filesystem::exists(socket, error)) return {};
    // The escaped copy belongs to libdbus and goes back through dbus_free.
    char* escaped = dbus_address_escape_value(socket.c_str());
    if (!escaped) return {};
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

} // namespace engine::dbus
