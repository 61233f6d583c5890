/*
 * Decides whether a file the user asked to have written would land in a folder that holds the
 * game's data, and words the refusal; RefusedOutputs puts each output option through OutputRefusal
 * against the folders from KeptFolders.
 */
#include "app/Outputs.h"

#include <utility>

#include "app/CommandLine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

namespace velmora_app {

std::vector<std::filesystem::path> KeptFolders(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> folders{engine::Application::DefaultDataPath()};
    if (!dataDir.empty()) folders.push_back(dataDir);
    return folders;
}

std::string OutputRefusal(const std::string& what, const std::filesystem::path& file,
                          const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders)
        if (engine::FileSystem::IsInside(file, folder))
            return what + " " + file.string() + " is inside the data folder " + folder.string() +
                   ", where the game keeps its store and saves; write it elsewhere";
    return {};
}

std::string RefusedOutputs(const CommandLine& c) {
    auto folders = KeptFolders(c.dataDir);
    // An output that was not asked for is empty and skipped. The first refusal is returned, so a
    // second bad path shows only once the first is changed.
    for (const auto& [what, file] :
         {std::pair{"--report", c.report}, {"--screenshot", c.screenshot}, {"stats --csv", c.statsCsv}})
        if (!file.empty())
            if (std::string why = OutputRefusal(what, file, folders); !why.empty()) return why;
    return {};
}

} // namespace velmora_app
