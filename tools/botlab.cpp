// velmora-botlab: the bot's hand analysis on text input. The first line is a hand of ten
// cards ("3H 4H 5H 9H 7C 7D KS 2S JD QD"), dealt to the bot in that order; then lines such
// as "draw 6H", "discard" and "upcard 8H". Every line is answered with one JSON line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/lab/BotLab.h"
#include "game/scenes/Scenes.h"

namespace {
const char* kUsage = "usage: velmora-botlab [--seed N]\n"
                     "  reads a hand of ten cards on the first line, then draw X, discard, upcard X;\n"
                     "  prints the bot's analysis as one JSON line after each line\n";
}

int main(int argc, char** argv) {
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fputs(kUsage, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    // A scratch data folder: the lab must not touch the player's preferences.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora-botlab-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);

    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    int status = 0;
    {
        engine::AppOptions options;
        options.seed = seed;
        options.dataDir = data;
        engine::App app(options);
        if (!app.ok()) {
            status = 1;
        } else {
            ResetGameStatics();
            scenes::RegisterAll();
            BotLab lab([&app] { app.Step(); });
            for (std::string line; std::getline(std::cin, line);) {
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                std::cout << engine::ToJson(lab.Handle(line)) << std::endl;
            }
            ResetGameStatics();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
