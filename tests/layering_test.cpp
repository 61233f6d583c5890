// The layering, read from the source tree: the engine never includes the game or the
// program, core includes no other engine folder, and no two engine folders include each
// other, however indirectly; in the game, the rules and the cards include nothing above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SourceFile {
    std::string path; // from the repository root, e.g. "engine/core/Object.h"
    std::string text;
};

struct Include {
    // The including file's path, and the target exactly as written between the quotes or angle
    // brackets.
    std::string file, target;
    int line;
    std::string where() const { return file + ":" + std::to_string(line); }
};

// "engine/ui/Text.h" -> "ui"; a file directly in engine/ counts as a folder of its own.
std::string folderOf(const std::string& path) {
    // For "engine/ui/Text.h" start is 7 and end is 9, which cuts out "ui". "engine/Version.h" has
    // no second slash, so end is npos and the result is "engine".
    size_t start = path.find('/') + 1, end = path.find('/', start);
    return end == std::string::npos ? "engine" : path.substr(start, end - start);
}

// The target of an `#include "..."` or `#include <...>` line; empty for any other line.
std::string includeTarget(std::string_view line) {
    // Works on the view itself, so each call moves the front of `line` past spaces and tabs before
    // the next token is tested.
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    // A commented-out include starts with a slash and is dropped here. Lines are judged one by one
    // without preprocessing, so an include inside an #if branch counts whichever way the condition
    // goes.
    if (!line.starts_with('#')) return "";
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return "";
    // 7 is the length of "include". What follows must open with a quote or an angle bracket, so
    // `#include_next` and an include through a macro name give an empty target.
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return "";
    // The search starts at 1 to pass over the opening mark. In `"a.h"` the closing quote is at 4,
    // and substr(1, 3) gives a.h; with no closing mark the target is empty.
    size_t end = line.find(line.front() == '"' ? '"' : '>', 1);
    return end == std::string_view::npos ? "" : std::string(line.substr(1, end - 1));
}

std::vector<Include> includesOf(const SourceFile& file) {
    std::vector<Include> out;
    std::istringstream lines(file.text);
    std::string line;
    // Counts from 1 and steps on blank and ordinary lines too, so the number matches what an
    // editor shows.
    for (int number = 1; std::getline(lines, line); ++number)
        if (std::string target = includeTarget(line); !target.empty())
            out.push_back({file.path, target, number});
    return out;
}

// Every cycle the depth-first walk meets, as "a -> b -> a", starting at its smallest folder.
std::set<std::vector<std::string>> cyclesOf(const std::map<std::string, std::set<std::string>>& graph) {
    std::set<std::vector<std::string>> cycles;
    // A folder first looked up through operator[] gets 0, so targets that include nothing
    // themselves need no entry beforehand.
    std::map<std::string, int> state; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    // A std::function rather than a plain lambda, because the walk has to call itself by name.
    std::function<void(const std::string&)> walk = [&](const std::string& at) {
        state[at] = 1;
        path.push_back(at);
        if (auto it = graph.find(at); it != graph.end())
            for (const std::string& next : it->second) {
                // An edge to a folder still on the path closes a cycle: the part of the path from
                // that folder to the end. With path core, ui, audio and an edge audio to ui, the
                // cycle is ui, audio.
                if (state[next] == 1) {
                    std::vector<std::string> cycle(std::find(path.begin(), path.end(), next), path.end());
                    // The same cycle can be met from different starting folders. Turning it to
                    // begin at its smallest name makes those copies equal, so the set keeps one:
                    // ui, audio becomes audio, ui. The closing name is added only afterwards,
                    // since rotating with it in place would break the sequence.
                    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
                    cycle.push_back(cycle.front());
                    cycles.insert(cycle);
                } else if (state[next] == 0) {
                    walk(next);
                }
            }
        path.pop_back();
        // Off the path but fully explored. A later edge to this folder is a shared dependency, not
        // a cycle, and it is not walked again, which keeps the walk finite.
        state[at] = 2;
    };
    // Each unseen folder starts a walk of its own, because the graph may fall into parts that do
    // not reach one another.
    for (const auto& [folder, targets] : graph)
        if (state[folder] == 0) walk(folder);
    return cycles;
}

// One line per problem, naming the file and line of the include at fault.
std::vector<std::string> layeringProblems(std::vector<SourceFile> files) {
    // Directory order is unspecified, so sorting the by-value copy fixes both the order of the
    // messages and which include stands as the example of an edge.
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.path < b.path; });
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> graph;
    // emplace leaves an existing key alone, so the first include in path and line order is kept.
    std::map<std::pair<std::string, std::string>, Include> example; // the first include of each edge
    for (const SourceFile& file : files) {
        std::string folder = folderOf(file.path);
        for (const Include& inc : includesOf(file)) {
            // Reported and then skipped: these targets are not engine folders and must not enter
            // the graph.
            if (inc.target.starts_with("game/") || inc.target.starts_with("app/")) {
                problems.push_back(inc.where() + ": includes " + inc.target +
                                   "; the engine never includes the game or the program");
                continue;
            }
            // Standard and third-party headers, and names given without the engine/ prefix, take
            // no part in the layering.
            if (!inc.target.starts_with("engine/")) continue;
            std::string other = folderOf(inc.target);
            // Without this, two files of one folder including each other's headers would form a
            // one-folder cycle.
            if (other == folder) continue;
            // The edge is still added to the graph below, so an include that also closes a cycle
            // is reported a second time there.
            if (folder == "core")
                problems.push_back(inc.where() + ": includes " + inc.target +
                                   "; core is the base layer and includes no other engine folder");
            graph[folder].insert(other);
            example.emplace(std::make_pair(folder, other), inc);
        }
    }
    // Runs after the loop over all files, as a cycle may be closed by the last include read.
    for (const auto& cycle : cyclesOf(graph)) {
        std::string names = cycle.front(), edges;
        // The first folder is repeated at the end, so the pairs (i - 1, i) cover every edge, the
        // closing one included. at() finds each pair because graph and example are filled
        // together.
        for (size_t i = 1; i < cycle.size(); ++i) {
            names += " -> " + cycle[i];
            const Include& inc = example.at({cycle[i - 1], cycle[i]});
            edges += (i > 1 ? "; " : "") + inc.where() + " includes " + inc.target;
        }
        problems.push_back("include cycle between engine folders " + names + " (" + edges + ")");
    }
    return problems;
}

// The game folders at the bottom and what each may include of the game besides itself;
// anything of the engine or the standard library is allowed.
std::vector<std::string> gameLayerProblems(const std::vector<SourceFile>& files) {
    // Entries are path prefixes. The trailing slash keeps "game/rules/" from matching a folder
    // such as "game/rulesets/", while "game/Enums.h" admits that one header. Files outside these
    // three folders are not checked.
    const std::map<std::string, std::vector<std::string>> allowed = {
        {"game/rules/", {"game/Enums.h"}},
        {"game/motion/", {}},
        {"game/cards/", {"game/Enums.h", "game/rules/", "game/motion/", "game/art/", "game/profile/"}},
    };
    std::vector<std::string> problems;
    for (const SourceFile& file : files)
        for (const auto& [layer, below] : allowed) {
            if (!file.path.starts_with(layer)) continue;
            for (const Include& inc : includesOf(file)) {
                auto fits = [&](const std::string& b) { return inc.target.starts_with(b); };
                // The rules are stricter than the other two layers, which may include the engine,
                // so this is tested before the general check on game/ targets.
                if (layer == "game/rules/" && inc.target.starts_with("engine/"))
                    problems.push_back(inc.where() + ": includes " + inc.target +
                                       "; the rules are plain card arithmetic, without the engine");
                else if (inc.target.starts_with("game/") && !fits(layer) &&
                         std::none_of(below.begin(), below.end(), fits))
                    problems.push_back(inc.where() + ": includes " + inc.target + "; " + layer +
                                       " includes nothing of the game above it");
            }
        }
    return problems;
}

// Paths are made relative to `root` and written with forward slashes, so they start with the
// folder's name and fit the prefix tests above. A missing folder makes the iterator throw, which
// fails the test.
std::vector<SourceFile> readTree(const fs::path& root, const char* folder) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        // An empty file copies nothing and is still listed, with empty text.
        text << in.rdbuf();
        files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
    }
    return files;
}

TEST(Layering, EachKindOfProblemIsNamedWithItsFileAndLine) {
    struct Case {
        std::string name;
        std::vector<SourceFile> files;
        // Compared in full and in order. In "layered", the commented-out include would close a
        // cycle between render and ui if it were counted; in "the game", core is expected first
        // although ui is given first, which shows the sorting.
        std::vector<std::string> problems;
    } cases[] = {
        {"layered",
         {{"engine/core/Object.h", "#pragma once\n#include <memory>\n"},
          {"engine/ui/Text.h", "#include \"engine/core/Object.h\"\n#include \"engine/render/Font.h\"\n"},
          {"engine/render/Font.h", "#include \"engine/core/Object.h\"\n// #include \"engine/ui/Text.h\"\n"}},
         {}},
        {"the game",
         {{"engine/ui/Card.cpp", "#include \"engine/ui/Card.h\"\n\n  #  include \"game/cards/Deck.h\"\n"},
          {"engine/core/Main.cpp", "#include <app/main.h>\n"}},
         {"engine/core/Main.cpp:1: includes app/main.h; the engine never includes the game or the program",
          "engine/ui/Card.cpp:3: includes game/cards/Deck.h; the engine never includes the game or the "
          "program"}},
        {"core reaching up",
         {{"engine/core/GameObject.cpp",
           "#include \"engine/core/GameObject.h\"\n#include \"engine/ui/Rect.h\"\n"},
          {"engine/ui/Rect.h", "#pragma once\n"}},
         {"engine/core/GameObject.cpp:2: includes engine/ui/Rect.h; core is the base layer and includes no "
          "other engine folder"}},
        {"a cycle through three folders",
         {{"engine/audio/Mixer.h", "#include \"engine/platform/Files.h\"\n"},
          {"engine/platform/Files.cpp",
           "#include \"engine/platform/Files.h\"\n#include \"engine/ui/Dialog.h\"\n"},
          {"engine/ui/Dialog.h", "#pragma once\n#include \"engine/audio/Mixer.h\"\n"}},
         {"include cycle between engine folders audio -> platform -> ui -> audio (engine/audio/Mixer.h:1 "
          "includes engine/platform/Files.h; engine/platform/Files.cpp:2 includes engine/ui/Dialog.h; "
          "engine/ui/Dialog.h:2 includes engine/audio/Mixer.h)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layeringProblems(c.files), c.problems) << c.name;
}

TEST(Layering, EngineTreeKeepsItsLayers) {
    std::vector<SourceFile> files = readTree(VELMORA_SOURCE_DIR, "engine");
    // With no files read there would be no problems either, and the test would pass without
    // checking anything. A known header proves that the tree was found.
    ASSERT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const SourceFile& f) { return f.path == "engine/core/GameObject.h"; }))
        << "the engine's sources are not where the test looks: " << VELMORA_SOURCE_DIR;
    // ADD_FAILURE does not end the test, so one run lists every problem.
    for (const std::string& problem : layeringProblems(files))
        ADD_FAILURE() << problem;
}

TEST(Layering, GameRulesAndCardsIncludeNothingAboveThem) {
    // Small trees come first, to show that the check accepts allowed includes and refuses
    // forbidden ones before its verdict on the real tree is relied on.
    EXPECT_EQ(
        gameLayerProblems(
            {{"game/rules/Rules.cpp", "#include \"game/rules/Rules.h\"\n#include <vector>\n"},
             {"game/cards/Card.cpp", "#include \"game/rules/Rules.h\"\n#include \"engine/ui/Text.h\"\n"}}),
        std::vector<std::string>{});
    // Nothing is sorted here: messages follow the order of the files given.
    EXPECT_EQ(
        gameLayerProblems({{"game/rules/Melds.cpp", "#include \"engine/core/Object.h\"\n"},
                           {"game/cards/Card.cpp",
                            "#include \"game/cards/Card.h\"\n#include \"game/players/human/User.h\"\n"}}),
        (std::vector<std::string>{"game/rules/Melds.cpp:1: includes engine/core/Object.h; the rules are "
                                  "plain card arithmetic, without the engine",
                                  "game/cards/Card.cpp:2: includes game/players/human/User.h; game/cards/ "
                                  "includes nothing of the game above it"}));
    std::vector<SourceFile> files = readTree(VELMORA_SOURCE_DIR, "game");
    // Guards against an empty scan, as in the engine test.
    ASSERT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const SourceFile& f) { return f.path == "game/rules/Rules.h"; }));
    for (const std::string& problem : gameLayerProblems(files))
        ADD_FAILURE() << problem;
}

} // namespace
