/*
 * Delivers desktop notifications from a background thread. Show records each note and, when the
 * desktop is reachable, queues it under the worker's mutex and starts the thread if none runs. The
 * thread takes one note at a time and calls Send without the lock; Send opens a connection for
 * that note alone, asks whether the service reads markup, and makes the Notify call. The record
 * has no lock, so Show, shown and Reset belong on one thread. Shutdown joins the thread but leaves
 * the worker usable.
 */
#include "engine/platform/DesktopNotification.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/DBus.h"

namespace engine {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Limits each of the two method calls made to the service, so a note for which both time out
// spends about two seconds on them.
constexpr int kCallMs = 1000;

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DesktopNote> queue;
    std::thread thread;
    bool stop = false;
    bool toldUnreachable = false;
};

// Destroying a std::thread that is still joinable ends the process, so once a note has been queued
// Shutdown must run before static objects are destroyed.
Worker& worker() {
    static Worker w;
    return w;
}

std::vector<DesktopNote>& record() {
    static std::vector<DesktopNote> notes;
    return notes;
}

using dbus::Connection;
using dbus::Error;
using dbus::Message;

// Any failure reads as no markup, and the body then goes out unescaped; a failed question does not
// stop the note.
bool readsMarkup(DBusConnection* bus) {
    Message call{dbus_message_new_method_call(kService, kPath, kService, "GetCapabilities")};
    if (!call.m) return false;
    Error error;
    Message reply{dbus_connection_send_with_reply_and_block(bus, call.m, kCallMs, &error.e)};
    if (!reply.m) return false;
    DBusMessageIter it, list;
    if (!dbus_message_iter_init(reply.m, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
        return false;
    dbus_message_iter_recurse(&it, &list);
    while (dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING) {
        const char* capability = nullptr;
        dbus_message_iter_get_basic(&list, &capability);
        if (capability && std::string_view(capability) == "body-markup") return true;
        dbus_message_iter_next(&list);
    }
    return false;
}

void run() {
    Worker& w = worker();
    for (;;) {
        DesktopNote note;
        {
            std::unique_lock lock(w.mutex);
            // `stop` is looked at before the queue, so a shutdown does not work through waiting
            // notes.
            w.wake.wait(lock, [&] { return w.stop || !w.queue.empty(); });
            if (w.stop) return;
            note = std::move(w.queue.front());
            w.queue.pop_front();
        }
        // The lock is released by now: Send may block on the bus, and Show must not wait for it on
        // the game's thread.
        std::string error;
        if (!DesktopNotification::Send({}, Application::identity().title, note, &error)) {
            std::lock_guard lock(w.mutex);
            // Told once a run: a desktop without the service stays without it.
            if (!w.toldUnreachable) Debug::Log("desktop notifications: " + error);
            w.toldUnreachable = true;
        }
    }
}

} // namespace

// One pass over the input, so the ampersands it writes are not escaped again; text that is already
// escaped gains a second layer.
std::string DesktopNotification::EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool DesktopNotification::Send(const std::string& busAddress, const std::string& appName,
                               const DesktopNote& note, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string address = busAddress.empty() ? dbus::SessionBusAddress() : busAddress;
    if (address.empty()) return fail("no session bus");
    Error e;
    Connection connection{dbus_connection_open_private(address.c_str(), &e.e)};
    if (!connection.bus) return fail("cannot reach the session bus: " + e.text());
    // Losing the bus must not let libdbus end the whole process.
    dbus_connection_set_exit_on_disconnect(connection.bus, false);
    if (!dbus_bus_register(connection.bus, &e.e)) return fail("cannot join the session bus: " + e.text());
    // Only a service already running counts. A method call to an absent name could make the bus
    // start one.
    if (!dbus_bus_name_has_owner(connection.bus, kService, &e.e))
        return fail("no notification service is running");

    bool markup = readsMarkup(connection.bus);
    std::string summary = note.summary;
    std::string body = markup ? EscapeMarkup(note.body) : note.body;
    Message call{dbus_message_new_method_call(kService, kPath, kService, "Notify")};
    if (!call.m) return fail("out of memory");
    // libdbus takes the address of a value, for strings the address of a char pointer, hence these
    // named locals.
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summaryText = summary.c_str();
    const char* bodyText = body.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t expire = -1; // the service's own default
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.m, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    // Order and types must match the signature of Notify. The two arrays are empty but still have
    // to be opened with their element types.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    Message reply{dbus_connection_send_with_reply_and_block(connection.bus, call.m, kCallMs, &e.e)};
    if (!reply.m) return fail("the notification service did not take the note: " + e.text());
    return true;
}

void DesktopNotification::Show(DesktopNote note) {
    // A copy, because the note itself is moved into the queue further down.
    record().push_back(note);
    if (!Application::desktopReachable()) return;
    Worker& w = worker();
    std::lock_guard lock(w.mutex);
    // True only while Shutdown is at work; a note arriving then stays recorded but is not sent.
    if (w.stop) return;
    // Libdbus and the bus reject text that is not UTF-8; the caller hands clean text.
    w.queue.push_back(std::move(note));
    // Starting under the lock is fine: the new thread waits for the mutex, then finds the note
    // already queued.
    if (!w.thread.joinable()) w.thread = std::thread(run);
    w.wake.notify_one();
}

const std::vector<DesktopNote>& DesktopNotification::shown() {
    return record();
}

void DesktopNotification::Shutdown() {
    Worker& w = worker();
    {
        std::lock_guard lock(w.mutex);
        w.stop = true;
        w.queue.clear();
        w.wake.notify_one();
    }
    // Joined without the lock, since the thread needs the mutex to see `stop`.
    if (w.thread.joinable()) w.thread.join();
    std::lock_guard lock(w.mutex);
    // Lets a later Show queue again; the joined thread is no longer joinable, so Show starts a new
    // one.
    w.stop = false;
}

void DesktopNotification::Reset() {
    Shutdown();
    record().clear();
    // Needs no lock: Shutdown has joined the only other thread that touches the flag.
    worker().toldUnreachable = false;
}

} // namespace engine
