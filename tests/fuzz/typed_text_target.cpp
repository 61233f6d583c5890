// What a text field does with typed text (LineEdit, CleanTypedText): whatever arrives and
// whatever keys come between, the text stays well-formed UTF-8 without control characters,
// within its limit in code points, the caret and the anchor on code-point boundaries, and
// each edit changes exactly what it says; the caret's place measures like the line.
//
// Input: the first byte is the limit (its value modulo 32; 0 for none), then operations:
// t TEXT\xff types TEXT, s TEXT\xff sets it, b Backspace, d Delete, l r h e Left, Right,
// Home, End (capitals with Shift), a select all, p N places the caret at byte N, c N sets the
// limit to N modulo 32. Other bytes are skipped.
#include <string>
#include <string_view>

#include "engine/render/TextRenderer.h"
#include "engine/ui/InputField.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Strict UTF-8, read here apart from the code under test.
bool WellFormed(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char lead = b(i);
        size_t n = lead < 0x80                    ? 1
                   : lead >= 0xC2 && lead <= 0xDF ? 2
                   : lead >= 0xE0 && lead <= 0xEF ? 3
                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                  : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t c = n == 1 ? lead : char32_t(lead & (0x7F >> n));
        for (size_t k = 1; k < n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return false;
            c = (c << 6) | (b(i + k) & 0x3F);
        }
        if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return false;
        i += n;
    }
    return true;
}

bool OnBoundary(std::string_view s, size_t at) {
    return at <= s.size() && (at == s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80);
}

class TypedTextTarget : public fuzz::Target {
public:
    ~TypedTextTarget() override { engine::TextRenderer::Shutdown(); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view in = fuzz::Text(input);
        std::string whole = engine::CleanTypedText(in);
        fuzz::Check(WellFormed(whole), "cleaned text is well-formed, without controls");
        fuzz::Check(engine::CleanTypedText(whole) == whole, "clean text stays as it is");
        if (in.empty()) return;

        engine::LineEdit edit;
        edit.limit = size_t(uint8_t(in[0]) % 32);
        size_t pos = 1;
        auto text = [&] { // up to the next \xff, which UTF-8 never uses
            size_t end = std::min(in.find('\xff', pos), in.size());
            std::string_view t = in.substr(pos, end - pos);
            pos = std::min(end + 1, in.size());
            return t;
        };
        auto byte = [&] { return pos < in.size() ? uint8_t(in[pos++]) : uint8_t(0); };
        while (pos < in.size()) {
            char op = in[pos++];
            const std::string before = edit.text();
            const size_t from = edit.selectionStart(), to = edit.selectionEnd();
            const bool selected = edit.hasSelection();
            switch (op) {
            case 't': {
                std::string typed = engine::CleanTypedText(text());
                bool changed = edit.Type(typed);
                const std::string& now = edit.text();
                if (typed.empty()) {
                    fuzz::Check(!changed && now == before, "typing nothing keeps the text");
                    break;
                }
                std::string head = before.substr(0, from), tail = before.substr(to);
                bool framed =
                    now.size() >= head.size() + tail.size() && now.starts_with(head) && now.ends_with(tail);
                fuzz::Check(framed, "typing replaces only the selection");
                if (framed)
                    fuzz::Check(
                        typed.starts_with(now.substr(head.size(), now.size() - head.size() - tail.size())),
                        "what goes in is the start of what was typed");
                fuzz::Check(edit.caret() == now.size() - tail.size(), "the caret follows what went in");
                break;
            }
            case 's': {
                std::string set = engine::CleanTypedText(text());
                edit.SetText(set);
                fuzz::Check(set.starts_with(edit.text()), "a set text is the start of what was given");
                fuzz::Check(edit.caret() == edit.text().size() && !edit.hasSelection(),
                            "the caret goes to the end");
                break;
            }
            case 'b':
            case 'd': {
                bool changed = op == 'b' ? edit.Backspace() : edit.Delete();
                size_t lost = engine::CodePointCount(before) - engine::CodePointCount(edit.text());
                if (selected)
                    fuzz::Check(edit.text() == before.substr(0, from) + before.substr(to),
                                "the selection goes");
                else
                    fuzz::Check(lost == (changed ? 1u : 0u), "one code point goes, or none");
                break;
            }
            case 'l':
            case 'L':
                edit.Left(op == 'L');
                break;
            case 'r':
            case 'R':
                edit.Right(op == 'R');
                break;
            case 'h':
            case 'H':
                edit.Home(op == 'H');
                break;
            case 'e':
            case 'E':
                edit.End(op == 'E');
                break;
            case 'a':
                edit.SelectAll();
                break;
            case 'p':
                edit.PlaceCaret(byte(), false);
                break;
            case 'c':
                edit.limit = byte() % 32;
                edit.ApplyLimit();
                break;
            default:
                continue;
            }
            if (op != 't' && op != 's' && op != 'b' && op != 'd' && op != 'c')
                fuzz::Check(edit.text() == before, "moving the caret keeps the text");
            const std::string& now = edit.text();
            fuzz::Check(WellFormed(now), "the text is well-formed, without controls");
            fuzz::Check(edit.limit == 0 || engine::CodePointCount(now) <= edit.limit,
                        "the text keeps its limit");
            fuzz::Check(OnBoundary(now, edit.caret()) && OnBoundary(now, edit.anchor()),
                        "the caret and the anchor sit between code points");
        }

        // The caret's place as the field measures it: nowhere before the line's start, and at
        // the end as far as the whole line measures. Short texts only: shaping is slow.
        const std::string& line = edit.text();
        if (line.size() > 64) return;
        engine::TextStyle style;
        style.size = 24;
        style.richText = false;
        float end = engine::TextRenderer::CaretX(line, style, line.size());
        fuzz::Check(end == engine::TextRenderer::Measure(line, style).x,
                    "the caret at the end is the line's width");
        fuzz::Check(engine::TextRenderer::CaretX(line, style, edit.caret()) >= 0,
                    "the caret is not before the line");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("typed-text", TypedTextTarget);
