#pragma once
// Fuzz targets: one per parser of text that comes from outside the program. Each is a class
// whose constructor sets up what its parser needs (an app, a data folder) and whose Run takes
// one input. scripts/fuzz links each target alone with libFuzzer; the unit tests feed every
// target its seed corpus (tests/fuzz/<name>/), so a target that stops building or a seed that
// stops passing is caught without clang's fuzzer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class Target {
public:
    virtual ~Target() = default;
    virtual void Run(std::span<const uint8_t> input) = 0;
};

using Factory = std::unique_ptr<Target> (*)();

struct Registered {
    std::string name;
    Factory make;
};
const std::vector<Registered>& Targets();

struct Registration {
    Registration(const char* name, Factory make);
};

// A property the parser must keep for every input (a round trip, a bound); a broken one
// stops the fuzzer as a crash would, and fails the unit test that fed the input.
void Check(bool holds, std::string_view what);
using CheckFailed = void (*)(std::string_view what);
CheckFailed SetCheckFailed(CheckFailed handler); // the previous handler; the default aborts

// Inputs as text, and split into parts at a byte that a target gives a meaning to.
std::string_view Text(std::span<const uint8_t> input);
std::vector<std::string> Split(std::string_view text, char separator);

// A folder of the target's own, removed with it; in memory when /dev/shm is there, since
// some targets write a file for every input. $VELMORA_FUZZ_SCRATCH, when set, holds it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void Empty(); // removes everything inside

private:
    std::filesystem::path path_;
};

} // namespace fuzz

#define VELMORA_FUZZ_TARGET(name, Class)                                                                     \
    static const ::fuzz::Registration velmora_fuzz_registration_##Class(                                     \
        name, []() -> std::unique_ptr<::fuzz::Target> { return std::make_unique<Class>(); })
