// The desktop portal's file chooser over libdbus: OpenFile on org.freedesktop.portal.Desktop
// answers at once with a request object, and the choice comes later as that object's Response
// signal. Everything here runs on the chooser's thread, on a private connection of its own.
#include <atomic>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DBus.h"
#include "engine/platform/FileChooser.h"

namespace engine {
namespace {

using Kind = FileChooserBackend::Result::Kind;
using Result = FileChooserBackend::Result;

// Both the match rule in listenFor and the method calls in Pick and closeDialog address this bus
// name, so signals are taken from the same service that was asked.
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr int kLookMs = 100; // how often `stop` is looked at

using dbus::Connection;
using dbus::Error;
using dbus::Message;

// The request object's path is made from our name on the bus and a token of our choosing, so
// its signal can be listened for before the call that makes it.
std::string requestPath(DBusConnection* bus, const std::string& token) {
    std::string sender = dbus_bus_get_unique_name(bus);
    // A unique name such as ":1.42" with the token "pick1" becomes
    // "/org/freedesktop/portal/desktop/request/1_42/pick1": the colon goes and dots turn into
    // underscores, since neither character may stand in an object path.
    if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Asks the bus to pass on the Response signal of one request. Because an error object is given,
// dbus_bus_add_match waits for the bus to reply, so a false result means the rule was refused and
// a true one that it is already in force when the caller goes on.
bool listenFor(DBusConnection* bus, const std::string& path) {
    std::string rule = std::string("type='signal',sender='") + kPortal + "',interface='" + kRequest +
                       "',member='Response',path='" + path + "'";
    Error error;
    dbus_bus_add_match(bus, rule.c_str(), &error.e);
    return !dbus_error_is_set(&error.e);
}

// Building the options, a{sv}.
void openEntry(DBusMessageIter* dict, DBusMessageIter* entry, DBusMessageIter* variant, const char* key,
               const char* signature) {
    // Opens a dictionary entry, writes its key and opens the variant for its value. libdbus does
    // not allow a parent iterator to be used while a container inside it is open, so the caller
    // writes through `variant` alone until closeEntry.
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, entry);
    // append_basic takes the address of the value, which for a string means the address of the
    // pointer and not the pointer itself.
    dbus_message_iter_append_basic(entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(entry, DBUS_TYPE_VARIANT, signature, variant);
}
// Closes in the reverse order of openEntry, the variant before the entry that holds it; libdbus
// requires this nesting.
void closeEntry(DBusMessageIter* dict, DBusMessageIter* entry, DBusMessageIter* variant) {
    dbus_message_iter_close_container(entry, variant);
    dbus_message_iter_close_container(dict, entry);
}
void addString(DBusMessageIter* dict, const char* key, const std::string& value) {
    DBusMessageIter entry, variant;
    openEntry(dict, &entry, &variant, key, "s");
    const char* text = value.c_str();
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
    closeEntry(dict, &entry, &variant);
}
void addBool(DBusMessageIter* dict, const char* key, bool value) {
    DBusMessageIter entry, variant;
    openEntry(dict, &entry, &variant, key, "b");
    // D-Bus booleans are read through a dbus_bool_t, which is 32 bits wide; the address of a C++
    // bool would make libdbus read past it.
    dbus_bool_t flag = value;
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
    closeEntry(dict, &entry, &variant);
}

struct Filter {
    const char* name;
    std::vector<const char*> types; // MIME types: the portal matches them by content, in any case
};
// The first entry is also the one addFilters preselects, so the order matters: the filter that
// takes all three formats has to stay in front.
const std::vector<Filter>& filters() {
    static const std::vector<Filter> list = {{"Pictures", {"image/png", "image/jpeg", "image/webp"}},
                                             {"PNG", {"image/png"}},
                                             {"JPEG", {"image/jpeg"}},
                                             {"WebP", {"image/webp"}}};
    return list;
}
// Writes one filter as the structure (sa(us)): its name, then an array of pairs of a kind and a
// pattern. It serves both as an element of the filter list and as the whole value of
// "current_filter", so the signatures given in addFilters must change together with it.
void appendFilter(DBusMessageIter* into, const Filter& f) {
    DBusMessageIter item, patterns;
    dbus_message_iter_open_container(into, DBUS_TYPE_STRUCT, nullptr, &item);
    dbus_message_iter_append_basic(&item, DBUS_TYPE_STRING, &f.name);
    dbus_message_iter_open_container(&item, DBUS_TYPE_ARRAY, "(us)", &patterns);
    for (const char* type : f.types) {
        DBusMessageIter pattern;
        // This number marks the string after it as a MIME type. It is a 32-bit unsigned value
        // because the signature says "u".
        dbus_uint32_t mime = 1;
        dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &mime);
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &type);
        dbus_message_iter_close_container(&patterns, &pattern);
    }
    dbus_message_iter_close_container(&item, &patterns);
    dbus_message_iter_close_container(into, &item);
}
void addFilters(DBusMessageIter* dict) {
    DBusMessageIter entry, variant, list;
    openEntry(dict, &entry, &variant, "filters", "a(sa(us))");
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &list);
    for (const Filter& f : filters())
        appendFilter(&list, f);
    dbus_message_iter_close_container(&variant, &list);
    closeEntry(dict, &entry, &variant);
    // The preselected filter is written from the same table entry as the first in the list, so the
    // portal can recognise it as one of those offered. Its variant holds the structure directly,
    // with no array around it.
    openEntry(dict, &entry, &variant, "current_filter", "(sa(us))");
    appendFilter(&variant, filters().front());
    closeEntry(dict, &entry, &variant);
}
// The folder goes as bytes and not as a D-Bus string, because those must be valid UTF-8 and a
// Linux path need not be.
void addFolder(DBusMessageIter* dict, const std::filesystem::path& folder) {
    // A byte string with its terminating zero.
    DBusMessageIter entry, variant, bytes;
    openEntry(dict, &entry, &variant, "current_folder", "ay");
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "y", &bytes);
    const std::string& text = folder.native();
    // The loop runs one step past the text to add the zero: "/a" is sent as three bytes, '/', 'a'
    // and 0.
    for (size_t i = 0; i <= text.size(); ++i) {
        unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        dbus_message_iter_append_basic(&bytes, DBUS_TYPE_BYTE, &byte);
    }
    dbus_message_iter_close_container(&variant, &bytes);
    closeEntry(dict, &entry, &variant);
}

// Response signals as they come, whichever request they are for.
struct Responses {
    // Holds one reference to each message, taken in onSignal and dropped in the destructor.
    std::vector<std::pair<std::string, DBusMessage*>> got;
    ~Responses() {
        for (auto& [path, message] : got)
            dbus_message_unref(message);
    }
    // The message returned still belongs to this object, so the caller must not unref it.
    DBusMessage* find(const std::string& path) const {
        for (auto& [p, message] : got)
            if (p == path) return message;
        return nullptr;
    }
};
// Called by libdbus from within read_write_dispatch, hence on the chooser's thread, so the list
// needs no lock. Signals are kept under their path instead of being compared with a handle here,
// because a Response may be dispatched before the reply to OpenFile has told which handle is the
// right one.
DBusHandlerResult onSignal(DBusConnection*, DBusMessage* message, void* data) {
    if (!dbus_message_is_signal(message, kRequest, "Response")) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* path = dbus_message_get_path(message);
    // The extra reference keeps the message alive after the handler returns, when libdbus lets go
    // of its own.
    static_cast<Responses*>(data)->got.emplace_back(path ? path : "", dbus_message_ref(message));
    return DBUS_HANDLER_RESULT_HANDLED;
}

// The first of the "uris" in the results, a{sv}.
std::string firstUri(DBusMessageIter* results) {
    // Results of an unexpected shape, or without the key, give an empty string. PathFromFileUri
    // refuses that, and Pick then answers with a cancel.
    if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return {};
    DBusMessageIter entries;
    dbus_message_iter_recurse(results, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        // The step to the next element moves from the key to its value; it fails when the entry
        // has none.
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
        // Two levels have to be entered: first the variant, then the array of strings inside it.
        // An empty array shows no string type at its start and so ends in the empty result.
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return {};
        dbus_message_iter_recurse(&variant, &uris);
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return {};
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        return uri ? uri : "";
    }
    return {};
}

// Asks through the portal in one blocking call: connect, listen for the signal, send OpenFile,
// wait for its reply, then wait for the Response. Trouble up to the reply is reported as
// Unavailable, so another way can be tried; once the dialog has been requested successfully,
// whatever goes wrong counts as a cancel, so the player is not shown a second chooser.
class PortalChooser : public FileChooserBackend {
public:
    std::string name() const override { return "the desktop portal"; }

    Result Pick(const FileChooserRequest& request, const std::atomic<bool>& stop) override {
        std::string address = dbus::SessionBusAddress();
        if (address.empty()) return {Kind::Unavailable, {}, "there is no session bus"};
        Error error;
        Connection connection;
        connection.bus = dbus_connection_open_private(address.c_str(), &error.e);
        if (!connection.bus)
            return {Kind::Unavailable, {}, "the session bus does not answer: " + error.text()};
        // Losing the bus must end this pick and not the game: with this off, libdbus does not exit
        // the process, and read_write_dispatch returns false, which the loops below handle.
        dbus_connection_set_exit_on_disconnect(connection.bus, false);
        // Registering gives the connection its unique name, which requestPath needs, so it has to
        // come first.
        if (!dbus_bus_register(connection.bus, &error.e))
            return {Kind::Unavailable, {}, "the session bus does not answer: " + error.text()};
        DBusConnection* bus = connection.bus;

        // Declared after the connection and before the remover: destruction runs backwards, so on
        // each return the filter is removed while both the list it writes to and the connection
        // still exist.
        Responses responses;
        dbus_connection_add_filter(bus, onSignal, &responses, nullptr);
        struct FilterRemover {
            DBusConnection* bus;
            Responses* responses;
            ~FilterRemover() { dbus_connection_remove_filter(bus, onSignal, responses); }
        } remover{bus, &responses};

        // Shared by all picks of the process, so each gets a token of its own, even if two run on
        // different threads.
        static std::atomic<int> counter{0};
        std::string token = "pick" + std::to_string(++counter);
        std::string handle = requestPath(bus, token);
        // This has to precede the call; a signal sent before the rule is in place could be missed,
        // and the wait for the choice would not end by itself.
        if (!listenFor(bus, handle))
            return {Kind::Unavailable, {}, "the session bus refuses to pass signals"};

        Message call;
        call.m = dbus_message_new_method_call(kPortal, kPortalPath, "org.freedesktop.portal.FileChooser",
                                              "OpenFile");
        if (!call.m) return {Kind::Unavailable, {}, "out of memory"};
        const char* parent = "";
        const char* title = request.title.c_str();
        DBusMessageIter args, dict;
        dbus_message_iter_init_append(call.m, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
        // Must be the token that went into requestPath, or the portal would create the request
        // under a path other than the one listened for.
        addString(&dict, "handle_token", token);
        addBool(&dict, "modal", true);
        addBool(&dict, "multiple", false);
        addFilters(&dict);
        if (!request.startFolder.empty()) addFolder(&dict, request.startFolder);
        dbus_message_iter_close_container(&args, &dict);

        // The portal may first have to be started by the bus: up to half a minute.
        DBusPendingCall* pending = nullptr;
        // The send can report success and still leave `pending` null when the connection is
        // already closed, so both are checked. When the time runs out libdbus completes the call
        // with an error reply, which the error branch below turns into Unavailable.
        if (!dbus_connection_send_with_reply(bus, call.m, &pending, 30000) || !pending)
            return {Kind::Unavailable, {}, "the call is not sent"};
        // Waits in short slices instead of blocking for the reply, so `stop` is noticed after
        // about 100 ms. Signals dispatched meanwhile land in `responses` and are not lost.
        while (!dbus_pending_call_get_completed(pending)) {
            if (stop || !dbus_connection_read_write_dispatch(bus, kLookMs)) {
                dbus_pending_call_cancel(pending);
                dbus_pending_call_unref(pending);
                // A stop is a cancel, so no further way is opened while the game is leaving; a
                // lost bus is Unavailable and lets the next way try.
                return stop ? Result{Kind::Cancelled, {}, {}}
                            : Result{Kind::Unavailable, {}, "the session bus went away"};
            }
        }
        Message reply;
        reply.m = dbus_pending_call_steal_reply(pending);
        dbus_pending_call_unref(pending);
        if (!reply.m) return {Kind::Unavailable, {}, "no answer"};
        if (dbus_message_get_type(reply.m) == DBUS_MESSAGE_TYPE_ERROR) {
            dbus_set_error_from_message(&error.e, reply.m);
            return {Kind::Unavailable, {}, error.text()};
        }
        const char* path = nullptr;
        if (!dbus_message_get_args(reply.m, &error.e, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
            return {Kind::Unavailable, {}, "an answer of another shape: " + error.text()};
        // Older portals make the path their own way.
        if (path && handle != path) {
            // The string copies the path, which points into the reply. `responses` keeps signals
            // for other paths too, so one already received under the new handle is still found.
            handle = path;
            listenFor(bus, handle);
        }

        // The dialog is up: the player may take as long as they like.
        while (true) {
            // Looked up before waiting, since the Response may have been dispatched during the
            // wait for the reply. It also comes before the look at `stop`, so a choice that has
            // already arrived wins over a stop.
            if (DBusMessage* response = responses.find(handle)) {
                DBusMessageIter it;
                // Starts as a failure, so a Response without a readable code is treated as a
                // cancel.
                dbus_uint32_t code = 2;
                if (dbus_message_iter_init(response, &it) &&
                    dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32)
                    dbus_message_iter_get_basic(&it, &code);
                // 1 is a cancel, 2 a dialog ended some other way.
                if (code != 0) return {Kind::Cancelled, {}, {}};
                // Steps from the code to the second argument, the dictionary of results that
                // firstUri reads.
                dbus_message_iter_next(&it);
                auto file = PathFromFileUri(firstUri(&it));
                if (!file) return {Kind::Cancelled, {}, {}};
                return {Kind::Chosen, *file, {}};
            }
            if (stop) {
                closeDialog(bus, handle);
                return {Kind::Cancelled, {}, {}};
            }
            // False means the connection is gone, and with it any hope of a Response.
            if (!dbus_connection_read_write_dispatch(bus, kLookMs)) return {Kind::Cancelled, {}, {}};
        }
    }

private:
    // The game is leaving: the dialog goes with it.
    static void closeDialog(DBusConnection* bus, const std::string& handle) {
        Message call;
        call.m = dbus_message_new_method_call(kPortal, handle.c_str(), kRequest, "Close");
        if (!call.m) return;
        // Nobody will dispatch this connection after Pick returns, so no reply is asked for, and
        // the flush below pushes the message out before the connection is given up.
        dbus_message_set_no_reply(call.m, true);
        dbus_connection_send(bus, call.m, nullptr);
        dbus_connection_flush(bus);
    }
};

// Returns -1 for anything but a hexadecimal digit, which lets the caller test both digits by sign.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

FileChooserBackendPtr PortalFileChooser() {
    return std::make_shared<PortalChooser>();
}

std::optional<std::filesystem::path> PathFromFileUri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != scheme[i]) return std::nullopt;
    uri.remove_prefix(scheme.size());
    // A host, if any, must be this machine.
    size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    uri.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        char c = uri[i];
        // A bare '?' or '#' starts the query or fragment, which is no part of the path; in a file
        // name they arrive as %3F and %23.
        if (c == '?' || c == '#') break;
        if (c == '%') {
            // Both digits must lie within the text, so a URI ending in "%4" is refused. So is %00,
            // because a zero byte would cut the path short in C calls.
            int high = i + 2 < uri.size() ? hexDigit(uri[i + 1]) : -1;
            int low = i + 2 < uri.size() ? hexDigit(uri[i + 2]) : -1;
            if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
            // For "%20" this is 2 * 16 + 0 = 32, a space. Characters of several UTF-8 bytes come
            // together one byte at a time.
            path += char(high * 16 + low);
            i += 2;
        } else {
            path += c;
        }
    }
    return std::filesystem::path(path);
}

} // namespace engine
