#include "app/Script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "app/Outputs.h"
#include "engine/app/App.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/ImageCodec.h"
#include "game/players/human/User.h"
#include "game/table/Waste.h"

using engine::Vec2;

namespace velmora_app {
namespace {

std::optional<Vec2> point(const std::string& word) {
    if (word.empty()) return std::nullopt;
    if (word[0] == '@') {
        auto* go = engine::GameObject::Find(word.substr(1));
        if (!go) return std::nullopt;
        return go->transform().position().xy();
    }
    if (word[0] == '#') {
        if (!User::instance) return std::nullopt;
        // The index corner: the part of a card its right-hand neighbour never covers.
        for (auto& c : User::instance->cardsObj)
            if (c && c->CV.ToString() == word.substr(1)) {
                engine::Vec3 corners[4];
                c->rectTransform().GetWorldCorners(corners);
                return Vec2{corners[1].x + 22, corners[1].y - 40};
            }
        return std::nullopt;
    }
    float x, y;
    char comma;
    std::istringstream in(word);
    if (in >> x >> comma >> y && comma == ',') return Vec2{x, y};
    return std::nullopt;
}

// What an expectation reads off the screen, in the notation the script writes it in.
std::optional<std::string> observe(const std::string& what) {
    if (what == "scene") return engine::SceneManager::GetActiveScene().name();
    if (what == "top") {
        if (!Waste::instance || Waste::instance->wastePile.empty()) return "none";
        return Waste::instance->getCardValue().ToString();
    }
    if (what == "deadwood") return User::instance ? std::to_string(User::instance->points) : "none";
    if (what == "groups") {
        std::string s;
        engine::Transform* hand = User::instance ? User::instance->handCard : nullptr;
        for (int i = 0; hand && i < hand->childCount(); ++i) {
            auto& go = hand->GetChild(i)->gameObject();
            auto* g = go.GetComponent<CardGroup>();
            if (!g || go.destroyRequested()) continue;
            std::string cards;
            for (auto& c : g->group)
                if (c) cards += (cards.empty() ? "" : " ") + c->CV.ToString();
            s += (s.empty() ? "[" : " [") + cards + "]";
        }
        return s;
    }
    return std::nullopt;
}

engine::KeyCode keyNamed(const std::string& name) {
    using engine::KeyCode;
    static const std::pair<const char*, KeyCode> kKeys[] = {
        {"escape", KeyCode::Escape}, {"enter", KeyCode::Return},
        {"left", KeyCode::Left},     {"right", KeyCode::Right},
        {"up", KeyCode::Up},         {"down", KeyCode::Down},
        {"space", KeyCode::Space},   {"g", KeyCode::G},
        {"d", KeyCode::D},           {"k", KeyCode::K}};
    for (auto& [n, key] : kKeys)
        if (name == n) return key;
    return KeyCode::None;
}

// Far longer than any command: a longer line, or a NUL byte, is a file that is not a script
// (a picture, /dev/zero), not one to read to its end.
constexpr size_t kLongestLine = 4096;

enum class Read { Line, End, Failed, NotText, TooLong };

// The next line without its line break, read a byte at a time so that nothing but a line is
// ever held; a last line without a break counts.
Read readLine(std::istream& in, std::string& line) {
    line.clear();
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return Read::Line;
        if (c == '\0') return Read::NotText;
        if (line.size() == kLongestLine) return Read::TooLong;
        line.push_back(char(c));
    }
    if (in.bad()) return Read::Failed;
    return line.empty() ? Read::End : Read::Line;
}

} // namespace

std::string UnreadableScript(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec) return "cannot read the script " + path + ": " + ec.message();
    if (std::filesystem::is_directory(status)) return "the script " + path + " is a folder, not a file";
    if (::access(path.c_str(), R_OK) != 0)
        return "cannot read the script " + path + ": " + std::strerror(errno);
    return {};
}

namespace {
// Runs one command line of a script: why it failed, or nothing.
std::optional<std::string> runCommand(engine::App& app, const std::string& line,
                                      const std::vector<std::filesystem::path>& keptFolders) {
    std::istringstream in(line);
    std::string command, a, b;
    in >> command >> a >> b;
    if (command == "wait") {
        int frames = std::atoi(a.c_str());
        if (frames <= 0) return "wait needs a number of frames";
        app.Run(uint64_t(frames));
    } else if (command == "click") {
        auto p = point(a);
        if (!p) return "no such point";
        app.Click(*p);
        app.Run(2);
    } else if (command == "drag") {
        auto p = point(a), q = point(b);
        if (!p || !q) return "no such point";
        app.Drag(*p, *q);
        app.Run(12);
    } else if (command == "key") {
        // Pressed and released, as many times as the number after it says (once without):
        // Escape is the back key, Enter presses a dialog's main button, the arrows, Space and
        // G, D, K play the human's turn.
        engine::KeyCode key = keyNamed(a);
        if (key == engine::KeyCode::None)
            return "key needs escape, enter, left, right, up, down, space, g, d or k";
        int times = b.empty() ? 1 : std::atoi(b.c_str());
        if (times <= 0) return "key repeats a positive number of times";
        for (int i = 0; i < times; ++i) {
            app.Inject({engine::InputEvent::Type::KeyDown, {}, key});
            app.Run(1);
            app.Inject({engine::InputEvent::Type::KeyUp, {}, key});
            app.Run(2);
        }
    } else if (command == "type") {
        // The text is the rest of the line, as the desktop's input would commit it.
        std::string typed = line.substr(line.find("type") + 4);
        typed.erase(0, typed.find_first_not_of(" \t"));
        typed.erase(typed.find_last_not_of(" \t\r") + 1);
        if (typed.empty()) return "type needs a text";
        app.Inject({engine::InputEvent::Type::Text, {}, engine::KeyCode::None, typed});
        app.Run(2);
    } else if (command == "expect") {
        // The expected text is the rest of the line, spaces and all.
        std::istringstream words(line);
        std::string expected;
        words >> command >> a;
        std::getline(words >> std::ws, expected);
        expected.erase(expected.find_last_not_of(" \t\r") + 1);
        auto found = observe(a);
        if (!found) return "expect needs scene, top, groups or deadwood";
        if (*found != expected) return a + " is \"" + *found + "\", not as expected";
    } else if (command == "shot") {
        std::string refused = a.empty() ? "" : OutputRefusal("shot", a, keptFolders);
        if (!refused.empty()) return refused;
        auto frame = app.Screenshot();
        if (a.empty() || !frame || !engine::ImageCodec::SavePNG(*frame, a)) return "cannot save the frame";
    } else {
        return "unknown command";
    }
    return std::nullopt;
}
} // namespace

bool RunScript(engine::App& app, const std::string& path) {
    std::string unreadable = UnreadableScript(path);
    std::ifstream file;
    if (unreadable.empty()) {
        file.open(path, std::ios::binary);
        if (!file) unreadable = "cannot read the script " + path;
    }
    if (!unreadable.empty()) {
        std::fprintf(stderr, "velmora: %s\n", unreadable.c_str());
        return false;
    }
    const auto keptFolders = KeptFolders(engine::Application::dataPath());
    int commands = 0;
    std::string line;
    int number = 1;
    for (Read read; (read = readLine(file, line)) != Read::End; ++number) {
        if (read != Read::Line) {
            std::string why = read == Read::NotText ? "not a text file (a NUL byte)"
                              : read == Read::TooLong
                                  ? "not a script (a line over " + std::to_string(kLongestLine) + " bytes)"
                                  : "cannot read the script";
            std::fprintf(stderr, "velmora: %s:%d: %s\n", path.c_str(), number, why.c_str());
            return false;
        }
        std::string command;
        std::istringstream(line) >> command;
        if (command.empty() || command[0] == '#') continue;
        if (app.quitting()) return true;
        ++commands;
        if (auto failed = runCommand(app, line, keptFolders)) {
            std::fprintf(stderr, "velmora: %s:%d: %s: %s\n", path.c_str(), number, failed->c_str(),
                         line.c_str());
            return false;
        }
    }
    if (commands == 0) {
        std::fprintf(stderr, "velmora: the script %s holds no commands\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace velmora_app
