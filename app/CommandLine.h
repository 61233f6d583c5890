#pragma once
// The velmora command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::string script;           // scripted input, run before the frames
    bool title = false;           // the engine's title scene instead of a table
    std::string play = "classic"; // quick-play mode: classic, straight or oklahoma
    bool autoplay = false;        // play whole tables headless and report them
    uint64_t tables = 1;
    std::string report;           // the autoplay's JSON report
    std::string mode = "classic"; // the autoplay's mode
};

// Null with `error` set when the arguments make no sense.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

} // namespace velmora_app
