#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace fuzz {
namespace {

std::vector<Registered>& registry() {
    static std::vector<Registered> targets;
    return targets;
}

} // namespace

const std::vector<Registered>& Targets() {
    return registry();
}

Registration::Registration(const char* name, Factory make) {
    registry().push_back({name, make});
}

// The unit tests install their own handler, to report the broken property as a failure.
static CheckFailed g_checkFailed = [](std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
    std::abort();
};

CheckFailed SetCheckFailed(CheckFailed handler) {
    return std::exchange(g_checkFailed, handler);
}

void Check(bool holds, std::string_view what) {
    if (!holds) g_checkFailed(what);
}

std::string_view Text(std::span<const uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) return parts;
        start = end + 1;
    }
}

ScratchDir::ScratchDir() {
    // scripts/fuzz names a folder of the run's own: fuzzer jobs stopped at the end of a run never
    // reach their destructors, and it removes what they leave.
    std::error_code ec;
    const char* run = std::getenv("VELMORA_FUZZ_SCRATCH");
    std::filesystem::path base = run && *run ? run : "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("velmora fuzz: cannot make a scratch folder");
        std::abort();
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Empty() {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(path_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

} // namespace fuzz

#ifdef VELMORA_FUZZ_ENTRY
#include "engine/app/Globals.h"

// libFuzzer's entry: the one target linked into this program, set up on the first input and
// kept for the rest of the run. It is taken down at exit, before the leak check, as a program
// closes its app and its fonts.
namespace {
fuzz::Target* g_target = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_target) {
        if (fuzz::Targets().size() != 1) {
            std::fprintf(stderr, "a fuzz program links exactly one target, not %zu\n",
                         fuzz::Targets().size());
            std::abort();
        }
        g_target = fuzz::Targets().front().make().release();
        std::atexit([] {
            delete std::exchange(g_target, nullptr);
            engine::ResetGlobals();
        });
    }
    g_target->Run({data, size});
    return 0;
}
#endif
