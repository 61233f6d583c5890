// The player's name as it is kept: trimmed, at most twenty characters without tearing a
// syllable, control characters and broken UTF-8 dropped, and "Guest" for nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/profile/UserProfileManager.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(PlayerName, TypedTextIsKeptAsAName) {
    const std::string ki = "\u0915\u093F"; // "कि": a consonant and its vowel sign, two characters
    struct Case {
        const char* what;
        std::string typed, kept;
    };
    const Case cases[] = {
        {"spaces at both ends", "  Asha  ", "Asha"},
        {"inner spaces stay", "Asha  Rani", "Asha  Rani"},
        {"forty letters", std::string(40, 'a'), std::string(20, 'a')},
        {"twenty letters", std::string(20, 'b'), std::string(20, 'b')},
        {"a Hindi name", "अनन्या शर्मा", "अनन्या शर्मा"},
        {"a Gujarati name", "હેતલ પટેલ", "હેતલ પટેલ"},
        {"twenty-two Devanagari characters", Repeat(ki, 11), Repeat(ki, 10)},
        {"a cut inside a syllable goes back", "a" + Repeat(ki, 10), "a" + Repeat(ki, 9)},
        {"a space before the cut", std::string(19, 'c') + " dd", std::string(19, 'c')},
        {"empty", "", "Guest"},
        {"only spaces", " \t\u00A0 ", "Guest"},
        {"only control characters", "\x01\x02\x1b[0m", "[0m"},
        {"a bell and a line break", "A\asha\n", "Asha"},
        {"bytes that are no UTF-8", "\xff\xfeRaj", "Raj"},
        {"a truncated character", "Ra\xc3", "Ra"},
        {"an overlong slash",
         "a\xc0\xaf"
         "b",
         "ab"},
        {"a direction override", "Ravi\u202Eevil", "Ravievil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserProfileManager::CleanName(c.typed), c.kept) << c.what;
}

} // namespace
