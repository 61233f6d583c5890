#pragma once
// What the program writes on request (--report, --screenshot, a script's shot) stays out of
// the data folders: written over the store or a save file it would destroy it, and the next
// start would set the store aside and begin afresh.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora_app {

struct CommandLine;

// The folders outputs keep out of: the run's own data folder (empty: none) and the player's,
// which the environment names, so an autoplay in a scratch folder cannot write over it either.
std::vector<std::filesystem::path> KeptFolders(const std::filesystem::path& dataDir);

// Empty when `file` may be written; otherwise why not, naming `what` (an option or a command).
std::string OutputRefusal(const std::string& what, const std::filesystem::path& file,
                          const std::vector<std::filesystem::path>& folders);

// The same for every output the command line names, checked before anything runs.
std::string RefusedOutputs(const CommandLine& c);

} // namespace velmora_app
