// engine::ParseJson and ParseOrderedJson: what parses comes back the same through ToJson,
// compact and indented, and both document kinds agree on what parses.
#include "engine/platform/Json.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

template <typename Document, typename Parse>
void roundTrip(const Document& doc, Parse parse) {
    for (bool indented : {false, true}) {
        auto again = parse(engine::ToJson(doc, indented));
        fuzz::Check(again.has_value(), "a written document parses");
        fuzz::Check(again && *again == doc, "a written document reads back the same");
    }
}

class JsonTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        auto sorted = engine::ParseJson(text);
        auto ordered = engine::ParseOrderedJson(text);
        fuzz::Check(sorted.has_value() == ordered.has_value(), "both document kinds parse the same texts");
        if (sorted) roundTrip(*sorted, engine::ParseJson);
        if (ordered) roundTrip(*ordered, engine::ParseOrderedJson);
    }
};

} // namespace

VELMORA_FUZZ_TARGET("json", JsonTarget);
