// velmora-server: a reference server for the game's online services on one machine. It keeps
// the players' records (SQLite in the data folder), serves the cross-promotion catalogue, the
// advertising switch list and the icons from files in the data folder, and queues push
// messages for registered tokens, delivered by long poll.
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

#include "tools/server/PlayerStore.h"
#include "tools/server/PushQueue.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json; // answers keep the order their members were written in
using velmora_server::Player;
using velmora_server::PlayerStore;
using velmora_server::PushQueue;

namespace {

const char* kUsage =
    "usage: velmora-server --port P --data DIR [--host H]\n"
    "  --port P    the port to listen on; 0 takes a free one\n"
    "  --data DIR  the data folder: players.sqlite (made when missing), apps.json, apps2.json,\n"
    "              switch.json and icons/\n"
    "  --host H    the address to listen on (127.0.0.1 unless given)\n"
    "The first line on stdout is \"listening on H:P\"; one line per request goes to stderr.\n";

constexpr size_t kMaxRequestBody = 64 * 1024;
constexpr uintmax_t kMaxServedFile = 64 * 1024 * 1024;
constexpr int kMaxPollSeconds = 30;
constexpr size_t kMaxIconName = 128;

struct Options {
    std::string host = "127.0.0.1";
    std::optional<int> port;
    fs::path data;
};

std::optional<Options> ParseOptions(int argc, char** argv, int& status) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            status = 0;
            return std::nullopt;
        } else if (a == "--port" && hasValue) {
            char* end = nullptr;
            errno = 0;
            long port = std::strtol(argv[++i], &end, 10);
            if (errno || *end || end == argv[i] || port < 0 || port > 65535) break;
            o.port = int(port);
        } else if (a == "--data" && hasValue) {
            o.data = argv[++i];
        } else if (a == "--host" && hasValue) {
            o.host = argv[++i];
        } else {
            o.port.reset();
            break;
        }
    }
    if (o.port && !o.data.empty() && !o.host.empty()) return o;
    std::fputs(kUsage, stderr);
    status = 2;
    return std::nullopt;
}

void Answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}

void AnswerJson(httplib::Response& res, int status, const json& value) {
    res.status = status;
    res.set_content(value.dump(), "application/json");
}

// Request paths come from anyone: control bytes would forge log lines.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// The members of an object that must be strings, exactly these and no others (`optional`
// may be left out). Empty when `body` is not such an object, with the reason in `why`.
std::optional<json> ParseRecord(const std::string& body, std::initializer_list<const char*> required,
                                std::initializer_list<const char*> optional, std::string& why) {
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        why = "the body is not a JSON object";
        return std::nullopt;
    }
    size_t known = 0;
    for (const char* key : required) {
        auto it = value.find(key);
        if (it == value.end() || !it->is_string()) {
            why = std::string("\"") + key + "\" must be a string";
            return std::nullopt;
        }
        ++known;
    }
    for (const char* key : optional) {
        auto it = value.find(key);
        if (it == value.end()) continue;
        if (!it->is_string()) {
            why = std::string("\"") + key + "\" must be a string";
            return std::nullopt;
        }
        ++known;
    }
    if (known != value.size()) {
        why = "the body has members it should not";
        return std::nullopt;
    }
    return value;
}

std::optional<Player> ParsePlayer(const std::string& body, std::string& why) {
    auto value = ParseRecord(body, {"GAME", "NAME", "FBID", "EMAIL"}, {}, why);
    if (!value) return std::nullopt;
    return Player{(*value)["GAME"], (*value)["NAME"], (*value)["FBID"], (*value)["EMAIL"]};
}

void AddPlayerRoutes(httplib::Server& server, PlayerStore& store) {
    // The game reads these answers as plain text: "Exist" and "Error" have meanings of their
    // own, so a failure of the store is "Error" with status 200 where the game would only
    // see a transport error otherwise.
    server.Post("/brindlev1/gameaddplayer", [&store](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        auto player = ParsePlayer(req.body, why);
        if (!player) return Answer(res, 400, why);
        switch (store.Add(*player)) {
        case PlayerStore::Outcome::AlreadyThere:
            return Answer(res, 200, "Exist");
        case PlayerStore::Outcome::Failed:
            return Answer(res, 200, "Error");
        default:
            return Answer(res, 200, "Registered");
        }
    });
    server.Post("/brindlev1/gameupdateplayer", [&store](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        auto player = ParsePlayer(req.body, why);
        if (!player) return Answer(res, 400, why);
        switch (store.Update(*player)) {
        case PlayerStore::Outcome::NotFound:
            return Answer(res, 200, "Not Found");
        case PlayerStore::Outcome::Failed:
            return Answer(res, 200, "Error");
        default:
            return Answer(res, 200, "Updated");
        }
    });
    // A player nobody registered is an empty answer; otherwise an array of the records.
    server.Post("/brindlev1/gamegetplayer", [&store](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        auto query = ParseRecord(req.body, {"FBID"}, {"GAME"}, why);
        if (!query) return Answer(res, 400, why);
        std::optional<std::string> game;
        if (query->contains("GAME")) game = (*query)["GAME"].get<std::string>();
        auto found = store.Find((*query)["FBID"], game);
        if (!found) return Answer(res, 200, "Error");
        if (found->empty()) return Answer(res, 200, "");
        json records = json::array();
        for (const Player& p : *found)
            records.push_back(json{{"GAME", p.game}, {"NAME", p.name}, {"FBID", p.fbid}, {"EMAIL", p.email}});
        Answer(res, 200, records.dump());
    });
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxServedFile) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in.read(text.data(), std::streamsize(size))) return std::nullopt;
    return text;
}

// "{server}" in the lists' strings stands for this server's own address, so icon addresses
// can be written before the port is known.
void FillServer(json& value, const std::string& self) {
    if (value.is_string()) {
        std::string text = value;
        for (size_t at = 0; (at = text.find("{server}", at)) != std::string::npos; at += self.size())
            text.replace(at, 8, self);
        value = text;
    } else if (value.is_structured()) {
        for (auto& item : value)
            FillServer(item, self);
    }
}

// The web-script address: "id" names the sheet (any), "rf" 1 or 2 the app catalogue, "tId"
// 1 the advertising switch list. A list file holding an array is answered as {"records": it};
// any other content is answered as it is, so a data folder can also stand for a faulty feed.
void AddCatalogueRoutes(httplib::Server& server, const fs::path& data, const std::string& listening) {
    server.Get("/macros/exec", [data, listening](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("id").empty()) return Answer(res, 400, "\"id\" names the sheet");
        fs::path file;
        std::string rf = req.get_param_value("rf"), tId = req.get_param_value("tId");
        if (tId == "1" && rf.empty()) {
            file = data / "switch.json";
        } else if ((rf == "1" || rf == "2") && tId.empty()) {
            file = data / "apps.json";
            std::error_code ec;
            if (rf == "2" && fs::exists(data / "apps2.json", ec)) file = data / "apps2.json";
        } else {
            return Answer(res, 400, "\"rf\" (1 or 2) or \"tId\" (1) names the list");
        }
        auto text = ReadFile(file);
        if (!text) return Answer(res, 404, "no readable " + file.filename().string() + " in the data folder");
        json list = json::parse(*text, nullptr, false);
        if (list.is_discarded() || !list.is_array()) {
            res.status = 200;
            res.set_content(*text, "application/json");
            return;
        }
        std::string host = req.get_header_value("Host");
        FillServer(list, "http://" + (host.empty() ? listening : host));
        AnswerJson(res, 200, json{{"records", list}});
    });
}

// Plain file names only: no separators, no leading dot (so neither ".." nor hidden files).
bool PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxIconName || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

void AddIconRoutes(httplib::Server& server, const fs::path& data) {
    server.Get(R"(/icons/(.*))", [data](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (!PlainFileName(name)) return Answer(res, 400, "an icon is named by a plain file name");
        std::error_code ec;
        fs::path folder = fs::weakly_canonical(data / "icons", ec);
        fs::path file = fs::weakly_canonical(folder / name, ec);
        // A link inside icons/ must not lead out of it either.
        if (ec || file.parent_path() != folder)
            return Answer(res, 400, "an icon is named by a plain file name");
        auto bytes = ReadFile(file);
        if (!bytes) return Answer(res, 404, "no such icon");
        bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        res.status = 200;
        res.set_content(*bytes, png ? "image/png" : "application/octet-stream");
    });
}

void AddPushRoutes(httplib::Server& server, PushQueue& push) {
    server.Post("/push/register", [&push](const httplib::Request&, httplib::Response& res) {
        auto token = push.Register();
        if (!token) return Answer(res, 503, "too many tokens");
        AnswerJson(res, 200, json{{"token", *token}});
    });
    server.Get("/push/poll", [&push](const httplib::Request& req, httplib::Response& res) {
        std::string token = req.get_param_value("token");
        if (token.empty()) return Answer(res, 400, "\"token\" is missing");
        int wait = 0;
        if (req.has_param("wait")) {
            std::string text = req.get_param_value("wait");
            char* end = nullptr;
            errno = 0;
            long seconds = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || errno || seconds < 0)
                return Answer(res, 400, "\"wait\" is whole seconds");
            wait = int(std::min<long>(seconds, kMaxPollSeconds));
        }
        auto messages = push.Poll(token, std::chrono::seconds(wait));
        if (!messages) return Answer(res, 404, "unknown token");
        json list = json::array();
        for (const auto& m : *messages)
            list.push_back(json{{"title", m.title}, {"body", m.body}});
        AnswerJson(res, 200, json{{"messages", list}});
    });
    server.Post("/push/send", [&push](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        auto message = ParseRecord(req.body, {"token", "title", "body"}, {}, why);
        if (!message) return Answer(res, 400, why);
        switch (push.Send((*message)["token"], {(*message)["title"], (*message)["body"]})) {
        case PushQueue::Sent::UnknownToken:
            return Answer(res, 404, "unknown token");
        case PushQueue::Sent::Full:
            return Answer(res, 429, "too many messages wait for that token");
        default:
            return AnswerJson(res, 200, json{{"queued", true}});
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    auto options = ParseOptions(argc, argv, status);
    if (!options) return status;

    // Blocked before any thread starts, so every thread inherits the mask and only the
    // waiting thread below takes these signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::error_code ec;
    fs::create_directories(options->data, ec);
    if (!fs::is_directory(options->data, ec)) {
        std::fprintf(stderr, "velmora-server: %s is not a folder it can use\n", options->data.c_str());
        return 1;
    }
    PlayerStore store(options->data / "players.sqlite");
    if (!store.ok()) {
        std::fprintf(stderr, "velmora-server: cannot open the players' file: %s\n", store.error().c_str());
        return 1;
    }
    PushQueue push;

    httplib::Server server;
    // Long polls hold a thread each for up to 30 seconds.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_payload_max_length(kMaxRequestBody);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d\n", Printable(req.method).c_str(), Printable(req.path).c_str(),
                     res.status);
    });

    int port = *options->port;
    if (port == 0) {
        port = server.bind_to_any_port(options->host);
    } else if (!server.bind_to_port(options->host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "velmora-server: cannot listen on %s:%d\n", options->host.c_str(),
                     *options->port);
        return 1;
    }
    std::string listening = options->host + ":" + std::to_string(port);
    AddPlayerRoutes(server, store);
    AddCatalogueRoutes(server, options->data, listening);
    AddIconRoutes(server, options->data);
    AddPushRoutes(server, push);

    std::atomic<bool> ended = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        push.Shutdown();
        // A stop before the loop is up would be lost, and the loop would never end.
        while (!ended && !server.is_running())
            std::this_thread::yield();
        server.stop();
    });

    std::printf("listening on %s\n", listening.c_str());
    std::fflush(stdout);
    bool ok = server.listen_after_bind();
    ended = true;
    pthread_kill(stopper.native_handle(), SIGTERM); // when listening ended on its own
    stopper.join();
    return ok ? 0 : 1;
}
