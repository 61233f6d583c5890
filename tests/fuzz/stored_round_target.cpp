// A round of the history as the store's file may hold it: any text at all. A text that decodes
// as a row comes back the same through the row's encoding; a row that reads as a round comes
// back the same through the round's columns, and its CSV puts every quote in pairs.
#include <algorithm>

#include "engine/platform/PrefsStore.h"
#include "game/stats/RoundHistory.h"
#include "game/stats/StatsCsv.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::PrefsStore;

class StoredRoundTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        auto row = PrefsStore::DecodeRow(fuzz::Text(input));
        if (!row) return;
        auto again = PrefsStore::DecodeRow(PrefsStore::EncodeRow(*row));
        fuzz::Check(again && *again == *row, "an encoded row decodes the same");
        auto round = RoundHistory::FromRow(*row);
        if (!round) return;
        auto back = RoundHistory::FromRow(RoundHistory::ToRow(*round));
        fuzz::Check(back && *back == *round, "a round's row reads back as the same round");
        std::string csv = StatsCsv::Table({*round});
        fuzz::Check(std::count(csv.begin(), csv.end(), '"') % 2 == 0, "the CSV's quotes come in pairs");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("stored-round", StoredRoundTarget);
