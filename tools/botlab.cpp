// velmora-botlab: the bot's hand analysis on text input. The first line is a hand of ten
// cards ("3H 4H 5H 9H 7C 7D KS 2S JD QD"), dealt to the bot in that order; then lines such
// as "draw 6H", "discard" and "upcard 8H". Every line, a blank one too, is answered with one
// JSON line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FolderLock.h"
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
    // A scratch data folder of its own: the lab must not touch the player's preferences.
    std::filesystem::path temp = engine::FileSystem::TemporaryFolder();
    std::string pattern = (temp / "velmora-botlab-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "velmora-botlab: cannot make a scratch data folder in %s: %s\n", temp.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::filesystem::path data = pattern;

    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    int status = 0;
    {
        engine::AppOptions options;
        options.seed = seed;
        options.dataDir = data;
        engine::FolderLock lock(data); // a folder of its own, but one game per data folder all the same
        engine::App app(options);
        if (!app.ok() || lock.state() == engine::FolderLock::State::InUse) {
            status = 1;
        } else {
            ResetGameStatics();
            scenes::RegisterAll();
            BotLab lab([&app] { app.Step(); });
            lab.AnswerAll(std::cin, std::cout);
            ResetGameStatics();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
