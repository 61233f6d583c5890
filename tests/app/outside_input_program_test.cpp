// velmora and velmora-botlab given what a careless or hostile user gives them: a data folder
// another copy is using, outputs aimed at the store, empty paths, a script that is no script,
// an unusable TMPDIR, a damaged font file, blank lines and a byte-order mark.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/FolderLock.h"
#include "engine/render/FontLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using State = engine::FolderLock::State;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status;
    std::string out, errors;
};

// Runs `program args` from the folder `dir` with `env` before it (shell words), stdin from
// `input`; the status, stdout and stderr.
Outcome RunProgram(const fs::path& dir, const std::string& args, const std::string& env = "",
                   const char* program = VELMORA_BINARY, const std::string& input = "/dev/null") {
    std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + program + "' " + args + " <'" + input +
                      "' >out.txt 2>errors.txt";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out.txt"), Slurp(dir / "errors.txt")};
}

// What a data folder holds, file by file; the lock file aside, as taking a lock writes nothing.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path() != engine::FolderLock::FilePath(folder))
            files[fs::relative(entry.path(), folder).string()] = Slurp(entry.path());
    return files;
}

// A data folder "data" in `dir` holding a store after a first launch.
fs::path MakeStore(const fs::path& dir) {
    EXPECT_EQ(RunProgram(dir, "--headless --frames 1 --data-dir data").status, 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
    return dir / "data";
}

std::string InUse(const std::string& folder) {
    return "velmora: the data folder " + folder + " is in use by another copy of the game\n";
}

// ---- One game per data folder

// The lock is taken before anything else, so a second copy leaves every byte of the store alone,
// whichever way it was started.
TEST(DataFolderInUse, ASecondCopyExitsWithStatus1AndWritesNothing) {
    TempDir dir;
    fs::path data = MakeStore(dir.path());
    std::ofstream(dir.path() / "turn.txt") << "wait 1\n";
    auto before = Contents(data);
    engine::FolderLock first(data); // another holder, as a game playing on the folder is
    ASSERT_EQ(first.state(), State::Held);
    struct Case {
        const char* args;
        const char* env;
    } cases[] = {
        {"--headless --frames 5 --data-dir data", ""},
        {"--headless --title --frames 1 --data-dir data", ""},
        {"--headless --autoplay --tables 1 --seed 4 --data-dir data", ""},
        {"--headless --script turn.txt --data-dir data", ""},
        {"--headless --frames 5", "VELMORA_DATA_DIR=data"}, // the folder the environment names
    };
    for (const Case& c : cases) {
        Outcome second = RunProgram(dir.path(), c.args, c.env);
        EXPECT_EQ(second.status, 1) << c.args;
        EXPECT_EQ(second.errors, InUse("data")) << c.args;
        EXPECT_EQ(second.out, "") << c.args;
        EXPECT_EQ(Contents(data), before) << c.args;
    }
}

// A real game holds its folder while it plays: one waits for its script from a pipe, and a second
// copy started meanwhile is turned away; once the first has ended the folder is free.
TEST(DataFolderInUse, AGameHoldsItsFolderUntilItEnds) {
    TempDir dir;
    fs::path data = MakeStore(dir.path());
    fs::path pipe = dir.path() / "script";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string cmd = "cd '" + dir.path().string() +
                      "' && '" VELMORA_BINARY "' --headless --data-dir data --script script 2>&1";
    std::FILE* game = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(game);
    // Opening the pipe to write waits for the game to open it to read, which it does holding the
    // lock; should the game end before, a reader opened here ends the wait.
    std::atomic<bool> ended = false;
    std::atomic<int> stopgap = -1;
    std::string output;
    std::thread watch([&] {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, game))
            output.append(buffer, n);
        ended = true;
        stopgap = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    });
    int writer = ::open(pipe.c_str(), O_WRONLY);
    EXPECT_FALSE(ended) << output;
    if (writer >= 0 && !ended) {
        EXPECT_EQ(engine::FolderLock(data).state(), State::InUse);
        auto before = Contents(data);
        Outcome second = RunProgram(dir.path(), "--headless --frames 5 --data-dir data");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.errors, InUse("data"));
        EXPECT_EQ(Contents(data), before);
        EXPECT_EQ(::write(writer, "wait 2\n", 7), 7);
    }
    if (writer >= 0) ::close(writer);
    watch.join();
    int status = ::pclose(game);
    if (stopgap >= 0) ::close(stopgap);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, "");
    EXPECT_EQ(engine::FolderLock(data).state(), State::Held);
}

// Where no lock can be taken the store cannot be kept either: the game says both and plays on
// from memory, as it did before there was a lock.
TEST(DataFolderInUse, AFolderThatCannotBeLockedIsSaidAndPlayGoesOn) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "not a folder";
    Outcome run = RunProgram(dir.path(), "--headless --frames 2 --data-dir file");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.starts_with("velmora: warning: cannot open file/instance.lock: Not a directory; "
                                       "another copy of the game could use the same folder\n"))
        << run.errors;
    EXPECT_NE(run.errors.find("preferences are kept in memory only"), std::string::npos) << run.errors;
    EXPECT_EQ(Slurp(dir.path() / "file"), "not a folder");
}

// ---- Outputs stay out of the data folders

// Refused before anything runs, with status 2, whichever way the path reaches the folder. The
// layout: data/ (the store, and sub/), data2/ beside it, a folder link to data and, in out/, a
// link to the store.
TEST(OutputsAndTheStore, AnOutputInsideTheDataFolderIsRefusedAndTheStoreIsUntouched) {
    TempDir dir;
    const fs::path root = dir.path();
    fs::path data = MakeStore(root);
    fs::create_directories(data / "sub");
    fs::create_directories(root / "data2");
    fs::create_directories(root / "out");
    fs::create_directory_symlink("data", root / "linked");
    fs::create_symlink("../data/prefs.sqlite3", root / "out" / "store.json");
    auto before = Contents(data);
    const std::string autoplay = "--headless --autoplay --tables 1 --seed 4 ";
    struct Case {
        std::string args, env;
        const char* option;
        const char* file;   // as given
        const char* folder; // as given, or as the environment names it
    } cases[] = {
        {autoplay + "--data-dir data --report data/prefs.sqlite3", "", "--report", "data/prefs.sqlite3",
         "data"},
        {"--headless --frames 1 --data-dir data --screenshot data/prefs.sqlite3", "", "--screenshot",
         "data/prefs.sqlite3", "data"},
        {autoplay + "--data-dir data --report data/sub/../prefs.sqlite3", "", "--report",
         "data/sub/../prefs.sqlite3", "data"},
        {autoplay + "--data-dir data --report linked/prefs.sqlite3", "", "--report", "linked/prefs.sqlite3",
         "data"},
        {autoplay + "--data-dir data --report out/store.json", "", "--report", "out/store.json", "data"},
        {autoplay + "--data-dir data --report data/report.json", "", "--report", "data/report.json", "data"},
        {autoplay + "--data-dir ./linked/ --report data/prefs.sqlite3", "", "--report", "data/prefs.sqlite3",
         "./linked/"},
        // An autoplay plays in a scratch folder; the player's own store is kept all the same.
        {autoplay + "--report data/prefs.sqlite3", "VELMORA_DATA_DIR=data", "--report", "data/prefs.sqlite3",
         "data"},
        {"--headless --frames 1 --screenshot data/shot.png", "VELMORA_DATA_DIR=data", "--screenshot",
         "data/shot.png", "data"},
    };
    for (const Case& c : cases) {
        Outcome run = RunProgram(root, c.args, c.env);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.errors, std::string("velmora: ") + c.option + " " + c.file +
                                  " is inside the data folder " + c.folder +
                                  ", where the game keeps its store and saves; write it elsewhere\n")
            << c.args;
        EXPECT_EQ(run.out, "") << c.args << ": nothing ran";
        EXPECT_EQ(Contents(data), before) << c.args;
    }
    // Beside the folder, under a name it begins, is elsewhere.
    EXPECT_EQ(RunProgram(root, autoplay + "--data-dir data --report data2/r.json").status, 0);
    EXPECT_TRUE(fs::exists(root / "data2" / "r.json"));
    EXPECT_EQ(RunProgram(root, "--headless --frames 1 --data-dir data --screenshot out/shot.png").status, 0);
    EXPECT_TRUE(fs::exists(root / "out" / "shot.png"));
}

TEST(OutputsAndTheStore, AScriptsShotInsideTheDataFolderStopsTheScript) {
    TempDir dir;
    const fs::path root = dir.path();
    fs::path data = MakeStore(root);
    fs::create_directory_symlink("data", root / "linked");
    auto before = Contents(data);
    for (std::string file : {"data/prefs.sqlite3", "linked/prefs.sqlite3", "data/shot.png"}) {
        std::ofstream(root / "shots.txt") << "shot " << file << "\nshot never.png\n";
        Outcome run = RunProgram(root, "--headless --data-dir data --script shots.txt");
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.errors,
                  "velmora: shots.txt:1: shot " + file +
                      " is inside the data folder data, where the game keeps its store and saves; "
                      "write it elsewhere: shot " +
                      file + "\n");
        EXPECT_EQ(Contents(data), before) << file;
        EXPECT_FALSE(fs::exists(root / "never.png")) << "the script went on";
    }
}

// ---- Paths and files that make no sense

TEST(OutsidePaths, AnEmptyPathIsRefused) {
    for (const char* option : {"--data-dir", "--report", "--screenshot", "--script"}) {
        std::string error;
        std::vector<std::string> args{"--headless", option, ""};
        if (std::string(option) == "--report") args.insert(args.begin(), "--autoplay");
        EXPECT_FALSE(velmora_app::ParseCommandLine(args, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a path, not an empty one");
    }
    // It once meant the default folder: nothing may be written there.
    TempDir dir;
    Outcome run = RunProgram(dir.path(), "--headless --frames 5 --data-dir ''", "VELMORA_DATA_DIR=default");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.starts_with("velmora: --data-dir needs a path, not an empty one\n")) << run.errors;
    EXPECT_FALSE(fs::exists(dir.path() / "default"));
}

// A script that cannot be read, is no text or holds no command stops the run with status 1 and
// says why; the ones found before the start leave the data folder unmade.
TEST(OutsidePaths, AScriptThatIsNoScriptStopsTheRunAndSaysWhy) {
    TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "folder");
    std::ofstream(root / "empty.txt");
    std::ofstream(root / "comments.txt") << "# nothing to do\n\n   \n";
    std::ofstream(root / "long.txt") << std::string(5000, 'x');
    std::ofstream(root / "binary.txt") << std::string("wait 1\nwa\0it 1\n", 15);
    struct Case {
        const char* script;
        const char* error;
        bool beforeTheStart;
    } cases[] = {
        {"folder", "velmora: the script folder is a folder, not a file\n", true},
        {"missing.txt", "velmora: cannot read the script missing.txt: No such file or directory\n", true},
        {"/dev/zero", "velmora: /dev/zero:1: not a text file (a NUL byte)\n", false},
        {"binary.txt", "velmora: binary.txt:2: not a text file (a NUL byte)\n", false},
        {"long.txt", "velmora: long.txt:1: not a script (a line over 4096 bytes)\n", false},
        {"empty.txt", "velmora: the script empty.txt holds no commands\n", false},
        {"comments.txt", "velmora: the script comments.txt holds no commands\n", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(root / "data");
        Outcome run = RunProgram(root, std::string("--headless --data-dir data --script ") + c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(run.errors, c.error) << c.script;
        EXPECT_EQ(fs::exists(root / "data"), !c.beforeTheStart) << c.script;
    }
}

// An autoplay makes its scratch folder, and the lab its own, in TMPDIR; one that names no folder
// is said once and /tmp serves.
TEST(OutsidePaths, AnUnusableTmpdirFallsBackToTmp) {
    TempDir dir;
    const fs::path root = dir.path();
    std::ofstream(root / "file") << "not a folder";
    std::ofstream(root / "hand.txt") << "3H 4H 5H 9H 7C 7D KS 2S JD QD\n";
    for (std::string tmpdir : {(root / "missing").string(), (root / "file").string()}) {
        const std::string env = "TMPDIR='" + tmpdir + "'";
        const std::string warning = "warning: TMPDIR is not a folder (" + tmpdir + "); using /tmp\n";
        Outcome play = RunProgram(root, "--headless --autoplay --tables 1 --seed 4", env);
        EXPECT_EQ(play.status, 0) << tmpdir;
        EXPECT_EQ(play.errors, warning);
        EXPECT_TRUE(play.out.starts_with("autoplay: 1 tables, ")) << play.out;
        Outcome lab = RunProgram(root, "", env, VELMORA_BOTLAB, (root / "hand.txt").string());
        EXPECT_EQ(lab.status, 0) << tmpdir;
        EXPECT_EQ(lab.errors, warning);
        EXPECT_TRUE(lab.out.starts_with("{\"groups\":[")) << lab.out;
    }
}

// ---- A damaged font file

// fontconfig keeps listing a file that was damaged after it was scanned. Such a Noto Sans is
// named in an error line, and the title then draws exactly as with no Noto Sans at all (DejaVu
// Sans stands in for it). Each damage keeps the start of the file: the first cuts into its
// tables, so it does not open; the second cuts off its glyphs, so it opens and draws nothing.
TEST(DamagedFont, IsNamedAndTheFallbackDrawsInItsPlace) {
    const std::string noto = engine::FontLibrary::Find("Noto Sans", false).file;
    const std::string dejavu = engine::FontLibrary::Find("DejaVu Sans", false).file;
    engine::FontLibrary::Reset();
    ASSERT_TRUE(noto.ends_with("NotoSans-Regular.ttf")) << noto;
    ASSERT_TRUE(dejavu.ends_with("DejaVuSans.ttf")) << dejavu;
    const std::string intact = Slurp(noto);
    TempDir dir;
    const fs::path root = dir.path();
    // The title with the fonts of `folder` only: the picture and what went to stderr.
    auto title = [&](const std::string& folder) {
        fs::create_directories(root / folder / "fonts");
        fs::copy_file(dejavu, root / folder / "fonts" / "DejaVuSans.ttf", fs::copy_options::skip_existing);
        std::ofstream(root / folder / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>"
            << (root / folder / "fonts").string() << "</dir>\n  <cachedir>"
            << (root / folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
        Outcome run = RunProgram(
            root, "--headless --title --frames 30 --size 640x360 --data-dir data --screenshot shot.png",
            "FONTCONFIG_FILE='" + (root / folder / "fonts.conf").string() + "'");
        EXPECT_EQ(run.status, 0) << run.errors;
        return std::pair{Slurp(root / "shot.png"), run.errors};
    };
    const std::string withoutNoto = title("dejavu").first;
    ASSERT_FALSE(withoutNoto.empty());

    const fs::path copy = root / "noto" / "fonts" / "NotoSans-Regular.ttf";
    fs::create_directories(copy.parent_path());
    std::ofstream(copy, std::ios::binary) << intact;
    auto [withNoto, clean] = title("noto"); // fontconfig scans the intact file here
    EXPECT_NE(withNoto, withoutNoto) << "the fonts should draw differently";
    struct Damage {
        size_t kept; // bytes of the file left
        std::string error;
    } damages[] = {
        {20000, "error: font cannot be opened: " + copy.string() + ": "},
        {intact.size() / 5, "error: font cannot be used: " + copy.string() +
                                ": its glyphs do not load (is the file damaged?)\n"},
    };
    for (const Damage& d : damages) {
        // In place: the folder does not change, so fontconfig keeps what it scanned.
        std::fstream(copy, std::ios::binary | std::ios::in | std::ios::out)
            .write(intact.data(), intact.size());
        fs::resize_file(copy, d.kept);
        auto [picture, errors] = title("noto");
        EXPECT_NE(errors.find(d.error), std::string::npos) << errors;
        EXPECT_EQ(picture, withoutNoto) << d.kept << " bytes kept";
    }
}

} // namespace
