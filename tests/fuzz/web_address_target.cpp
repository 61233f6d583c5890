// An address from outside: either http or https with a host, no credentials and nothing but
// visible ASCII, reading back as itself, or refused with a reason.
#include "game/online/OnlineSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Reads the raw input as a web address and, when one comes back, checks its parts, then its text
// form, then that parsing that text gives an equal address. Input that passes is also tried as a
// backend address, which may still be refused.
class WebAddressTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        std::string error;
        auto a = ParseWebAddress(text, error);
        // Both sides must agree, so a refusal without a reason fails, and so does a reason left
        // beside an address.
        fuzz::Check(a.has_value() == error.empty(), "an address is read, or refused with a reason");
        if (!a) return;
        fuzz::Check(a->scheme == "http" || a->scheme == "https", "http or https only");
        fuzz::Check(!a->host.empty() && a->host.find('@') == std::string::npos, "a host without credentials");
        fuzz::Check(a->port >= 0 && a->port <= 65535, "a port in range");
        fuzz::Check(a->path.empty() || a->path.front() == '/', "the path starts at the root");
        std::string out = a->text();
        // Bytes from 0x80 up fail either way: negative where char is signed, above 0x7f where it
        // is not.
        for (char c : out)
            fuzz::Check(c > 0x20 && c < 0x7f && c != '\\', "visible ASCII only");
        fuzz::Check(out.find('#') == std::string::npos, "no fragment");
        std::string again;
        auto reread = ParseWebAddress(out, again);
        fuzz::Check(reread && *reread == *a, "the address reads back as itself");
        auto backend = ParseBackendAddress(text, again);
        // Port 0 passes the range check above but not this one.
        fuzz::Check(!backend || (backend->port != 0 && backend->path.find('?') == std::string::npos),
                    "a backend address has a port and no query");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("web-address", WebAddressTarget);
