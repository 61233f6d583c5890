// settings.json as the game reads it: either settings whose every address reads back as
// itself and keeps to its rules, or an error that says why, never both or neither.
#include "engine/core/Debug.h"
#include "game/online/OnlineSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class OnlineSettingsTarget : public fuzz::Target {
public:
    OnlineSettingsTarget() { engine::Debug::setLogEnabled(false); }

    void Run(std::span<const uint8_t> input) override {
        // The last argument turns exceptions off, so text that is not JSON gives a discarded value
        // and is skipped. Valid JSON of any shape, a bare number or an array included, still goes
        // to FromJson.
        engine::Json document = engine::Json::parse(fuzz::Text(input), nullptr, false);
        if (document.is_discarded()) return;
        std::string error;
        auto settings = OnlineSettings::FromJson(document, error);
        // Fails both for settings that come with an error text and for a refusal without one.
        fuzz::Check(settings.has_value() == error.empty(), "settings are read, or refused with a reason");
        if (!settings) return;
        const OnlineSettings& s = *settings;
        if (!s.backend.empty()) {
            std::string again;
            // Compares the parsed addresses, while the loop below compares texts: there the stored
            // string must already be spelled as text() writes it.
            auto reread = ParseBackendAddress(s.backend.text(), again);
            fuzz::Check(reread && *reread == s.backend, "the backend address reads back as itself");
            // An empty path passes, a lone "/" does not.
            fuzz::Check(s.backend.port != 0 && !s.backend.path.ends_with('/'),
                        "the backend has a port, no end slash");
        }
        for (const std::string* address : {&s.catalogue, &s.check, &s.store, &s.push}) {
            if (address->empty()) continue;
            std::string again;
            auto reread = ParseWebAddress(*address, again);
            fuzz::Check(reread && reread->text() == *address, "an address reads back as itself");
        }
        // Of the four addresses above, only the store is held to https here.
        fuzz::Check(s.store.empty() || s.store.starts_with("https://"), "the store is https");
        fuzz::Check(s.sheet.empty() || ValidSheetId(s.sheet), "the sheet id is plain");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("online-settings", OnlineSettingsTarget);
