#include "app/Script.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/app/App.h"
#include "engine/core/RectTransform.h"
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

// What an expectation reads off the table, in the notation the script writes it in.
std::optional<std::string> observe(const std::string& what) {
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

} // namespace

bool RunScript(engine::App& app, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream in(line);
        std::string command, a, b;
        in >> command >> a >> b;
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "velmora: %s:%d: %s: %s\n", path.c_str(), number, why.c_str(), line.c_str());
            return false;
        };
        if (command.empty() || command[0] == '#') continue;
        if (app.quitting()) return true;
        if (command == "wait") {
            int frames = std::atoi(a.c_str());
            if (frames <= 0) return fail("wait needs a number of frames");
            app.Run(uint64_t(frames));
        } else if (command == "click") {
            auto p = point(a);
            if (!p) return fail("no such point");
            app.Click(*p);
            app.Run(2);
        } else if (command == "drag") {
            auto p = point(a), q = point(b);
            if (!p || !q) return fail("no such point");
            app.Drag(*p, *q);
            app.Run(12);
        } else if (command == "expect") {
            // The expected text is the rest of the line, spaces and all.
            std::istringstream words(line);
            std::string expected;
            words >> command >> a;
            std::getline(words >> std::ws, expected);
            expected.erase(expected.find_last_not_of(" \t\r") + 1);
            auto found = observe(a);
            if (!found) return fail("expect needs top, groups or deadwood");
            if (*found != expected) return fail(a + " is \"" + *found + "\", not as expected");
        } else if (command == "shot") {
            auto frame = app.Screenshot();
            if (a.empty() || !frame || !engine::ImageCodec::SavePNG(*frame, a))
                return fail("cannot save the frame");
        } else {
            return fail("unknown command");
        }
    }
    return true;
}

} // namespace velmora_app
