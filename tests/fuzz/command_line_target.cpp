// velmora's command line, arguments separated by NUL bytes as the kernel hands them over:
// either a command line within its bounds, or an error that says why, never both or neither.
#include "app/CommandLine.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class CommandLineTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        std::vector<std::string> args;
        if (!input.empty()) args = fuzz::Split(fuzz::Text(input), '\0');
        std::string error;
        auto c = velmora_app::ParseCommandLine(args, error);
        fuzz::Check(c.has_value() == error.empty(), "a command line is read, or refused with a reason");
        if (!c) return;
        fuzz::Check(c->width >= 64 && c->width <= 8192 && c->height >= 64 && c->height <= 8192,
                    "the size is within its bounds");
        fuzz::Check(c->tables >= 1 && c->tables <= 1000000, "the table count is within its bounds");
        fuzz::Check(c->autoplay || (c->report.empty() && !c->frameStats), "autoplay options need --autoplay");
        (void)velmora_app::UsesNetwork(*c);
    }
};

} // namespace

VELMORA_FUZZ_TARGET("command-line", CommandLineTarget);
