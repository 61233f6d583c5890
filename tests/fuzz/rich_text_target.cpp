// Rich text, as every label reads it (a player's name, a localized line): the tags become
// runs, the script split covers the text exactly, UTF-8 decoding always moves on, and the
// label's layout with wrapping measures whatever comes.
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class RichTextTarget : public fuzz::Target {
public:
    ~RichTextTarget() override { engine::TextRenderer::Shutdown(); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        const engine::Color base = engine::Color::White();
        auto runs = engine::ParseRichText(text, base);
        size_t kept = 0;
        for (auto& run : runs) {
            fuzz::Check(!run.text.empty(), "no run is empty");
            fuzz::Check(run.size >= 0 && run.size <= 1000, "a run's size is within the tag's bounds");
            kept += run.text.size();
        }
        fuzz::Check(kept <= text.size(), "tags only take text away");
        if (text.find('<') == text.npos)
            fuzz::Check(text.empty() ? runs.empty() : runs.size() == 1 && runs[0].text == text,
                        "text without tags is one run as written");

        for (auto& run : runs) {
            std::string joined;
            for (auto& part : engine::SplitScripts(run.text))
                joined += part.text;
            fuzz::Check(joined == run.text, "the script runs cover the text in order");
        }

        char32_t before = 0;
        for (size_t pos = 0; pos < text.size();) {
            size_t at = pos;
            char32_t c = engine::DecodeUtf8(text, pos);
            fuzz::Check(pos > at && pos <= text.size(), "decoding moves on within the text");
            fuzz::Check(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF),
                        "a decoded character is a scalar value");
            (void)engine::IsClusterBoundary(before, c);
            before = c;
        }

        // The first byte picks a box width, as labels of every size wrap the same text.
        engine::TextStyle style;
        style.size = 24;
        float width = input.empty() ? 0 : float(input[0]) * 4;
        engine::Vec2 size = engine::TextRenderer::Measure(text, style, width);
        fuzz::Check(size.x >= 0 && size.y >= 0, "a measured text has no negative size");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("rich-text", RichTextTarget);
