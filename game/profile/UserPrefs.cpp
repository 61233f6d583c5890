/*
 * Turns loosely typed stored values into the whole numbers and texts the game asks for. Getters
 * fetch the raw value, convert it through a few shared readers and report any unusual reading,
 * while setters write straight to the store. Ranges are therefore applied on reading, except for
 * the coins, which are clamped both ways. The only state kept here is the set of lines already
 * logged.
 */
#include "game/profile/UserPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/Constants.h"

using engine::PlayerPrefs;
using Value = engine::PrefsStore::Value;

namespace {

// What has been said about the stored values this run: a value read every table is said once.
std::set<std::string>& said() {
    // Built on the first call, so a preference read while other globals are still being
    // initialised finds it ready.
    static std::set<std::string> lines;
    return lines;
}

void say(std::string_view key, const Value& value, const std::string& reading) {
    std::string shown;
    if (auto* i = std::get_if<int>(&value)) {
        shown = "the integer " + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
        char text[32];
        // Nine significant digits tell any two different floats apart, so different stored values
        // give different lines.
        std::snprintf(text, sizeof text, "%.9g", double(*f));
        shown = std::string("the float ") + text;
    } else {
        shown = "the text \"" + std::get<std::string>(value) + "\"";
    }
    std::string line = "preference \"" + std::string(key) + "\" holds " + shown + "; " + reading;
    // The whole line is what is remembered: the same key is logged again if its value or its
    // reading changes.
    if (said().insert(line).second) engine::Report::Warning(line);
}

// Left on disk for whoever wrote it; this run goes on with the default.
void keep(std::string_view key, const Value& value, const std::string& defaultText) {
    PlayerPrefs::KeepStored(key);
    say(key, value, "it is not read, but left as it is, and this run uses " + defaultText);
}

// A number in decimal digits, with a sign and a fraction at most: no spaces, exponents or
// words, so the text means that number and nothing else.
std::optional<double> numberInText(const std::string& text) {
    size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    size_t digits = 0, points = 0;
    for (size_t k = start; k < text.size(); ++k) {
        // A point needs a digit before it and may come once: "12.5" passes, ".5" and "1.2.3" do
        // not.
        if (text[k] == '.' && points == 0 && digits > 0)
            ++points;
        else if (text[k] >= '0' && text[k] <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    // The digit count is tested first, so an empty text returns before back() or text[0] is used
    // on it.
    if (digits == 0 || text.back() == '.') return std::nullopt;
    double number = 0;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), number);
    if (ec != std::errc{} && ec != std::errc::result_out_of_range) return std::nullopt;
    if (ec == std::errc::result_out_of_range) number = text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return end == text.data() + text.size() ? std::optional<double>(number) : std::nullopt;
}

// A double holds every int and every float exactly, so range and fraction tests on the result lose
// nothing.
std::optional<double> numberIn(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return *f;
    return numberInText(std::get<std::string>(value));
}

// A whole number of lo to hi from an integer, a float without a fraction or a text of digits.
int readWhole(std::string_view key, int lo, int hi) {
    std::optional<Value> value = PlayerPrefs::Get(key);
    // A missing key is not logged. It reads as 0, moved into the range if 0 lies outside it.
    if (!value) return std::clamp(0, lo, hi);
    std::optional<double> number = numberIn(*value);
    // A fraction, an infinity or a NaN is no whole number, so 12.5 is kept in the store and the
    // default used, not rounded to 12.
    if (!number || !std::isfinite(*number) || *number != std::trunc(*number)) {
        keep(key, *value, std::to_string(std::clamp(0, lo, hi)));
        return std::clamp(0, lo, hi);
    }
    // Compared as doubles before the cast below, since casting a double beyond int's range is
    // undefined. With a range of 10 to 250, a stored 300 is logged and reads as 250; the store is
    // not rewritten.
    if (*number < lo || *number > hi) {
        int clamped = *number < lo ? lo : hi;
        say(key, *value,
            "out of " + std::to_string(lo) + " to " + std::to_string(hi) + ", read as " +
                std::to_string(clamped));
        return clamped;
    }
    // Index 0 is the integer, the expected type. A float 50 or a text "50" gives the same number
    // but is logged.
    if (value->index() != 0) say(key, *value, "read as " + std::to_string(int(*number)));
    return int(*number);
}

std::string readText(std::string_view key) {
    std::optional<Value> value = PlayerPrefs::Get(key);
    if (!value) return "";
    // Nothing is converted here: a number stored under a text key is kept and reads as empty.
    if (auto* text = std::get_if<std::string>(&*value)) return *text;
    keep(key, *value, "an empty text");
    return "";
}

int readTarget(std::string_view key) {
    std::optional<Value> value = PlayerPrefs::Get(key);
    // A missing key and the integer 0 both mean never chosen, and are answered here because
    // readWhole would log the 0 as out of range. A text "0" does go there and comes back as 10
    // with a log line.
    if (!value || (value->index() == 0 && std::get<int>(*value) == 0)) return UserPrefs::kMinPoints;
    return readWhole(key, UserPrefs::kMinPoints, UserPrefs::kMaxPoints);
}

} // namespace

// Defines a getter and setter pair of one name. Only the getter uses lo and hi; the setter stores
// v as given.
#define VELMORA_INT_PREF(Name, key, lo, hi)                                                                  \
    int UserPrefs::Name() {                                                                                  \
        return readWhole(key, lo, hi);                                                                       \
    }                                                                                                        \
    void UserPrefs::Name(int v) {                                                                            \
        PlayerPrefs::SetInt(key, v);                                                                         \
    }

// The full int range leaves an integer unclamped. The two counters start at 0 instead, so a stored
// -5 reads as 0 games.
VELMORA_INT_PREF(CardFace, Constants::cardFace, INT_MIN, INT_MAX)
VELMORA_INT_PREF(CardBack, Constants::cardBack, INT_MIN, INT_MAX)
VELMORA_INT_PREF(Background, Constants::background, INT_MIN, INT_MAX)
VELMORA_INT_PREF(Tabel, Constants::table, INT_MIN, INT_MAX)
VELMORA_INT_PREF(Sound, Constants::sound, INT_MIN, INT_MAX)
VELMORA_INT_PREF(Notification, Constants::notification, INT_MIN, INT_MAX)
VELMORA_INT_PREF(GamesPlayed, Constants::gamesPlayed, 0, INT_MAX)
VELMORA_INT_PREF(GamesWon, Constants::gamesWon, 0, INT_MAX)
VELMORA_INT_PREF(RateUs, Constants::rate, INT_MIN, INT_MAX)
#undef VELMORA_INT_PREF

#define VELMORA_TARGET_PREF(Name, key)                                                                       \
    int UserPrefs::Name() {                                                                                  \
        return readTarget(key);                                                                              \
    }                                                                                                        \
    void UserPrefs::Name(int v) {                                                                            \
        PlayerPrefs::SetInt(key, v);                                                                         \
    }

VELMORA_TARGET_PREF(ClassicPoints, Constants::classic)
VELMORA_TARGET_PREF(StraightPoints, Constants::straight)
VELMORA_TARGET_PREF(OklahomaPoints, Constants::oklahoma)
#undef VELMORA_TARGET_PREF

void UserPrefs::CountGamePlayed() {
    // Adding 1 to INT_MAX would overflow a signed int, which is undefined, so a full counter is
    // left unwritten.
    if (int n = GamesPlayed(); n < INT_MAX) GamesPlayed(n + 1);
}
void UserPrefs::CountGameWon() {
    if (int n = GamesWon(); n < INT_MAX) GamesWon(n + 1);
}

int UserPrefs::Coins() {
    const std::string& key = Constants::coin;
    std::optional<Value> value = PlayerPrefs::Get(key);
    if (!value) return 0;
    std::optional<double> number = numberIn(*value);
    if (!number) {
        keep(key, *value, "0 coins");
        return 0;
    }
    // Truncated before the sign test: 99.9 gives 99 coins, and -0.5 becomes a negative zero, which
    // is not below 0 and reads as 0.
    double whole = std::trunc(*number);
    // NaN needs a test of its own, since it compares false with everything and would reach the
    // cast to int.
    if (std::isnan(whole) || whole < 0) {
        say(key, *value, "read as 0 coins");
        return 0;
    }
    if (whole > double(kMaxCoins)) {
        say(key, *value, "above the largest balance kept, read as " + std::to_string(kMaxCoins) + " coins");
        return int(kMaxCoins);
    }
    if (value->index() != 1) say(key, *value, "read as " + std::to_string(int64_t(whole)) + " coins");
    return int(whole);
}

void UserPrefs::Coins(int64_t v) {
    // Every whole number up to kMaxCoins rounds to a float no larger than kMaxCoins.
    PlayerPrefs::SetFloat(Constants::coin, float(std::clamp<int64_t>(v, 0, kMaxCoins)));
}

int UserPrefs::AddCoins(int64_t change) {
    // The change is cut to twice the largest balance either way, so the 64-bit sum cannot overflow
    // yet can still carry any balance to either end. The largest int64_t becomes 4294967040, and
    // the setter then clamps the sum to kMaxCoins.
    Coins(int64_t(Coins()) + std::clamp<int64_t>(change, -2 * kMaxCoins, 2 * kMaxCoins));
    // Read back instead of returning the sum, because a float cannot hold every whole number above
    // 2^24: 16777216 plus 1 is stored as 16777216.
    return Coins();
}

std::string UserPrefs::UserName() {
    return readText(Constants::userName);
}
void UserPrefs::UserName(const std::string& v) {
    PlayerPrefs::SetString(Constants::userName, v);
}
std::string UserPrefs::Language() {
    return readText(Constants::language);
}
void UserPrefs::Language(const std::string& v) {
    PlayerPrefs::SetString(Constants::language, v);
}

std::string UserPrefs::GameSpeed() {
    return readText(Constants::gameSpeed);
}
void UserPrefs::GameSpeed(const std::string& v) {
    PlayerPrefs::SetString(Constants::gameSpeed, v);
}

int UserPrefs::ReadInt(std::string_view key, int lo, int hi) {
    return readWhole(key, lo, hi);
}

// Forgets only what has been logged; stored values stay, and their warnings can appear again.
void UserPrefs::ResetStatics() {
    said().clear();
}
