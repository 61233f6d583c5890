#pragma once
// What the platform's libdbus clients share: owners that let go of a connection, an error and
// a message, and the session bus's address.
#include <dbus/dbus.h>

#include <string>

namespace engine::dbus {

// A private connection, closed and let go of with its owner.
struct Connection {
    DBusConnection* bus = nullptr;
    ~Connection() {
        if (!bus) return;
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
};

struct Error {
    DBusError e;
    Error() { dbus_error_init(&e); }
    ~Error() { dbus_error_free(&e); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    std::string text() const;
};

struct Message {
    DBusMessage* m = nullptr;
    ~Message() {
        if (m) dbus_message_unref(m);
    }
};

// The session bus the environment names, or the usual socket in the runtime folder; empty when
// there is none. Never libdbus's own default, which may start a bus daemon through X11.
std::string SessionBusAddress();

} // namespace engine::dbus
