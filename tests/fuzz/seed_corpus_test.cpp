// Every fuzz target runs its seed corpus as a unit test, so a target that no longer builds or
// a parser that starts failing a seed shows here, without clang's fuzzer (scripts/fuzz).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/app/Globals.h"
#include "game/GameStatics.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Turns each registered target into one parameterized test, fed with the files of the folder that
// bears its name. The names drive the list of tests, the lookup of seeds and the reverse check on
// folders. One instance takes all seeds of its target in path order, so state it keeps carries
// over from seed to seed. Failed checks are collected by a handler set for the test and reported
// with the seed's file name.
const fs::path kCorpora = fs::path(VELMORA_SOURCE_DIR) / "tests" / "fuzz";

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& t : fuzz::Targets())
        out.push_back(t.name);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> seeds(const std::string& target) {
    std::vector<fs::path> files;
    // Throws when the folder is missing; an empty folder gives an empty list, which the test
    // refuses.
    for (auto& entry : fs::directory_iterator(kCorpora / target))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeedCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(SeedCorpus, EverySeedPassesItsTarget) {
    auto found = std::find_if(fuzz::Targets().begin(), fuzz::Targets().end(),
                              [&](const fuzz::Registered& t) { return t.name == GetParam(); });
    ASSERT_NE(found, fuzz::Targets().end());
    auto files = seeds(GetParam());
    ASSERT_FALSE(files.empty()) << "tests/fuzz/" << GetParam() << "/ holds no seed";

    // The handler below captures nothing, so it reaches this test's list through a static pointer.
    static std::vector<std::string>* failures = nullptr;
    std::vector<std::string> broken;
    failures = &broken;
    auto previous = fuzz::SetCheckFailed([](std::string_view what) { failures->emplace_back(what); });
    engine::ResetGlobals();
    ResetGameStatics();
    {
        // The target must die inside this block: destructors such as the script target's still
        // tear down an app, which has to happen before the globals are reset.
        auto target = found->make();
        for (const fs::path& file : files) {
            std::string bytes = read(file);
            target->Run({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
            for (auto& what : broken)
                ADD_FAILURE() << file.filename().string() << ": " << what;
            broken.clear();
        }
    }
    ResetGameStatics();
    engine::ResetGlobals();
    fuzz::SetCheckFailed(previous);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SeedCorpus, ::testing::ValuesIn(names()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // GoogleTest allows no hyphen in a test name, so "rich-text" is shown
                             // as "rich_text"; GetParam() keeps the hyphen that the folder has.
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A seed folder without its target would never be fed to anything.
TEST(FuzzCorpora, EveryFolderHasItsTarget) {
    auto known = names();
    for (auto& entry : fs::directory_iterator(kCorpora)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(std::count(known.begin(), known.end(), entry.path().filename().string()))
            << "tests/fuzz/" << entry.path().filename().string() << "/ has no target";
    }
}

} // namespace
