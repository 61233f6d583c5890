#pragma once
// The velmora command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Enums.h"
#include "game/online/OnlineSettings.h"
#include "game/table/GameSpeed.h"

namespace velmora_app {

struct CommandLine {
    bool headless = false;
    std::optional<uint64_t> frames;
    std::string screenshot;
    std::optional<uint64_t> seed;
    std::string dataDir;
    bool debugLog = false;
    bool adsReady = true;
    int width = 1280, height = 720;
    bool help = false;
    std::string script;                  // scripted input, run before the frames
    bool title = false;                  // the engine's title scene instead of a table
    std::optional<Enums::GameMode> play; // a quick-play table from the menu
    bool autoplay = false;               // play whole tables headless and report them
    uint64_t tables = 1;
    std::string report;                              // the autoplay's JSON report
    Enums::GameMode mode = Enums::GameMode::Classic; // the autoplay's mode
    bool network = false;                            // a run that ends by itself may use the network
    // The online settings over settings.json and the environment; empty: not given.
    std::string networkCheck; // the connectivity check's address
    std::string backend, catalogue, sheet, store, push;
    bool frameStats = false; // the autoplay times its longest frame
    bool watch = false;      // the plain player against the bot in the window, table after table
    std::optional<GameSpeed::Speed> speed; // the tables' speed this run, over the stored setting
    bool stats = false;                    // `velmora stats`: the statistics written out, then exit
    std::string statsCsv;                  // where `stats --csv` writes them
};

// A game played in person uses the network; a run that ends by itself (autoplay, --frames,
// --script) only with --network, so soak runs, benchmarks and tests send nothing.
bool UsesNetwork(const CommandLine& c);

// Null with `error` set when the arguments make no sense.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

// The online options given on the command line over `settings` (the file's and the
// environment's); each was checked as it was read.
OnlineSettings ApplyOnlineOptions(OnlineSettings settings, const CommandLine& c);

} // namespace velmora_app
