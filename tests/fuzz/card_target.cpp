// CardValue::Parse, as botlab lines and scripts' "#9D" points read cards: whatever it accepts
// is a real card whose short name reads back as the same card, and every card's name parses.
#include <cctype>
#include <string>

#include "game/rules/CardValue.h"
#include "game/rules/Rules.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string upper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class CardTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        if (auto card = CardValue::Parse(text)) {
            fuzz::Check(card->Suit >= 1 && card->Suit <= 4 && card->Rank >= 1 && card->Rank <= 13,
                        "a parsed card is one of the 52");
            fuzz::Check(card->ToString() == upper(text), "a parsed card's name is the text, in capitals");
        }
        // Any suit and rank a caller may hold: named and parsed back when real, never a crash.
        if (input.size() >= 2) {
            CardValue any{int8_t(input[0]), int8_t(input[1])};
            auto back = CardValue::Parse(any.ToString());
            bool real = any.Suit >= 1 && any.Suit <= 4 && any.Rank >= 1 && any.Rank <= 13;
            fuzz::Check(back.has_value() == real, "exactly the 52 cards' names parse");
            fuzz::Check(!back || back->equals(any), "a card's name parses as that card");
            (void)CardValue::FaceIndex(any.Suit, any.Rank);
            (void)CardValue::SuitName(any.Suit);
            (void)CardValue::RankName(any.Rank);
        }
        (void)rules::ParseMode(text);
    }
};

} // namespace

VELMORA_FUZZ_TARGET("card", CardTarget);
