/*
 * Turns the words of the command line into a CommandLine or an error text, and writes the help
 * from the same table. ParseCommandLine looks each option up in kOptions and calls that row's
 * setter, which checks the value and stores it in a shared Parsed; after the last word, Consistent
 * checks the options against each other. The first failure ends the parse, so one error is
 * reported at a time. UsageText walks the same rows, so a new row with a help text is both parsed
 * and listed. UsesNetwork and ApplyOnlineOptions work on the finished CommandLine.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/online/OnlineSettings.h"
#include "game/rules/Rules.h"

namespace velmora_app {
namespace {

// True only when the whole text is decimal digits that fit 64 bits. from_chars takes no sign or
// leading space and fails on an empty text; the end check turns away 12x, where it stops after the
// 12. In that case out already holds 12, so a caller must not use it after false.
bool number(const std::string& s, uint64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// The command line read so far, with what the checks across options need to know.
struct Parsed {
    CommandLine c;
    // Both options have defaults in CommandLine, so the value alone cannot tell --tables 1 from no
    // --tables at all; Consistent needs the difference.
    bool modeGiven = false, tablesGiven = false;
};

// Takes in one option, `name` as given and its value (empty for a switch); false with `error`
// set when the value makes no sense.
using Setter = bool (*)(Parsed&, const std::string& name, const std::string& value, std::string& error);

// One row of kOptions. The argument also steers the parsing: when it is not null, ParseCommandLine
// takes the next word as the value. The setter is a plain function pointer, so all setters share
// one signature and leave parameters they don't need unnamed.
struct Option {
    const char* name;
    const char* argument; // what the value is called in the help, null for a switch
    const char* help;     // null leaves the option out of the help; a line break continues it
    Setter set;
};

// The member to set is a template argument, so each use in the table is an ordinary function that
// fits Setter. A switch only goes on; giving it twice changes nothing.
template <bool CommandLine::*field>
bool Switch(Parsed& p, const std::string&, const std::string&, std::string&) {
    p.c.*field = true;
    return true;
}

// A file or folder to use: an empty one would quietly mean none, or the default data folder.
template <std::string CommandLine::*field>
bool Path(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = name + " needs a path, not an empty one";
        return false;
    }
    p.c.*field = value;
    return true;
}

// The field is an optional so that 0 stays apart from not given: --frames 0 counts as given in the
// later checks.
template <std::optional<uint64_t> CommandLine::*field>
bool WholeNumber(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    uint64_t n = 0;
    if (!number(value, n)) {
        error = name + " needs a whole number, not '" + value + "'";
        return false;
    }
    p.c.*field = n;
    return true;
}

// A mode into `field`, a mode or an optional one.
template <auto field>
bool Mode(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    auto mode = rules::ParseMode(value);
    if (!mode) {
        error = name + " takes classic, straight or oklahoma";
        return false;
    }
    p.c.*field = *mode;
    return true;
}

// Wraps Mode to note that --mode was given. --play can use Mode directly, because its field is an
// optional and tells that by itself.
bool AutoplayMode(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    if (!Mode<&CommandLine::mode>(p, name, value, error)) return false;
    p.modeGiven = true;
    return true;
}

// The parsed speed goes straight into the optional field, and an empty result means the word was
// not known.
bool Speed(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    p.c.speed = GameSpeed::Parse(value);
    if (!p.c.speed) {
        error = name + " takes normal, fast or fastest";
        return false;
    }
    return true;
}

bool Tables(Parsed& p, const std::string&, const std::string& value, std::string& error) {
    // number writes into the field itself, so a refused 0 or 2000000 is left there. No caller sees
    // it, because ParseCommandLine then returns null instead of the options.
    if (!number(value, p.c.tables) || p.c.tables == 0 || p.c.tables > 1000000) {
        error = "--tables needs a whole number from 1 to 1000000, not '" + value + "'";
        return false;
    }
    p.tablesGiven = true;
    return true;
}

bool Size(Parsed& p, const std::string&, const std::string& value, std::string& error) {
    size_t x = value.find('x');
    uint64_t w = 0, h = 0;
    // For 1280x720 the x is at 4, so the parts are 1280 and 720. 1280x leaves an empty second part
    // and 1280x720x2 leaves 720x2, and number refuses both. The npos test must come first, before
    // the position is used to cut the text.
    if (x == std::string::npos || !number(value.substr(0, x), w) || !number(value.substr(x + 1), h) ||
        w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT, such as 1280x720";
        return false;
    }
    // Both are within 64 to 8192 by now, so narrowing them to int loses nothing.
    p.c.width = int(w);
    p.c.height = int(h);
    return true;
}

// Compares with both words, so a typing mistake is refused rather than read as none.
bool Ads(Parsed& p, const std::string&, const std::string& value, std::string& error) {
    if (value != "ready" && value != "none") {
        error = "--ads takes ready or none";
        return false;
    }
    p.c.adsReady = value == "ready";
    return true;
}

// An online setting, checked as settings.json's value of that name is.
template <std::string CommandLine::*field, const char* setting>
bool Online(Parsed& p, const std::string& name, const std::string& value, std::string& error) {
    // A throwaway object that serves only as the checker; the text itself is kept for
    // ApplyOnlineOptions. Empty is refused before Set is asked, since an empty field means the
    // option was not given.
    OnlineSettings check;
    if (value.empty() || !check.Set(setting, value, error)) {
        error = name + " needs a valid value" + (value.empty() ? std::string() : ": " + error);
        return false;
    }
    p.c.*field = value;
    return true;
}
// Named arrays, because a string literal cannot be a template argument for Online.
// ApplyOnlineOptions uses the same arrays, so a value is checked and applied under one setting
// name.
constexpr char kBackend[] = "backend", kCatalogue[] = "catalogue", kSheet[] = "sheet", kCheck[] = "check",
               kStore[] = "store", kPush[] = "push";

// In the order of the help text.
const Option kOptions[] = {
    {"--headless", nullptr, "run without a window (no display needed)", Switch<&CommandLine::headless>},
    {"--frames", "N", "run N frames, then exit 0", WholeNumber<&CommandLine::frames>},
    {"--screenshot", "FILE", "with --frames, save the last frame as PNG", Path<&CommandLine::screenshot>},
    {"--seed", "N", "seed the random generator (deals repeat)", WholeNumber<&CommandLine::seed>},
    {"--data-dir", "DIR", "keep preferences and saves in DIR", Path<&CommandLine::dataDir>},
    {"--size", "WxH", "window or screenshot size in pixels (default 1280x720)", Size},
    {"--ads", "ready|none", "whether the house ads have videos ready (default ready)", Ads},
    {"--play", "MODE", "start a quick-play table from the main menu: classic, straight or oklahoma",
     Mode<&CommandLine::play>},
    {"--title", nullptr, "show the title scene instead of a table", Switch<&CommandLine::title>},
    {"--autoplay", nullptr,
     "play whole tables for you and check every frame (--screenshot saves\nthe first settled score board)",
     Switch<&CommandLine::autoplay>},
    {"--tables", "N", "with --autoplay, the number of tables to play (default 1)", Tables},
    {"--mode", "MODE", "with --autoplay or --watch: classic (default), straight or oklahoma", AutoplayMode},
    {"--report", "FILE", "with --autoplay, write the rounds and tables as JSON", Path<&CommandLine::report>},
    {"--frame-stats", nullptr, "with --autoplay, also report the longest frame in processor time",
     Switch<&CommandLine::frameStats>},
    {"--watch", nullptr,
     "watch the plain player against the bot in the window, table after table:\nP or Space pauses and "
     "resumes, N or Right plays the next move while paused,\nEscape quits; played on a scratch data "
     "folder, so your coins stay as\nthey are",
     Switch<&CommandLine::watch>},
    {"--speed", "SPEED",
     "the tables' speed this run: normal, fast or fastest (default: the stored\nsetting; normal for "
     "--autoplay)",
     Speed},
    {"--script", "FILE", "run scripted input (wait, click, drag, shot), then exit",
     Path<&CommandLine::script>},
    {"--network", nullptr, "with --autoplay, --frames or --script, use the network as a played game does",
     Switch<&CommandLine::network>},
    {"--network-check", "URL", "the address the connectivity check asks (no address: no check)",
     Online<&CommandLine::networkCheck, kCheck>},
    {"--backend", "URL", "the player record's backend (https, port 3333 and /brindlev1\nunless given)",
     Online<&CommandLine::backend, kBackend>},
    {"--catalogue", "URL", "the catalogue's web script", Online<&CommandLine::catalogue, kCatalogue>},
    {"--sheet", "ID", "the catalogue's sheet id", Online<&CommandLine::sheet, kSheet>},
    {"--store", "URL", "the store page prefix (https) a package name is appended to",
     Online<&CommandLine::store, kStore>},
    {"--push", "URL", "the reference server that delivers push messages", Online<&CommandLine::push, kPush>},
    {"--csv", "FILE", "with the stats command, write the statistics and the round history as CSV",
     Path<&CommandLine::statsCsv>},
    {"--debug-log", nullptr, "print the game's debug log (off otherwise)", Switch<&CommandLine::debugLog>},
    {"--help", nullptr, "show this text", Switch<&CommandLine::help>},
    {"-h", nullptr, nullptr, Switch<&CommandLine::help>},
};

const Option* Find(std::string_view name) {
    // Compares whole names by content, so --frames=10 is not found. The result points into the
    // constant table and stays valid.
    auto o = std::find_if(std::begin(kOptions), std::end(kOptions),
                          [&](const Option& k) { return name == k.name; });
    return o == std::end(kOptions) ? nullptr : o;
}

// The checks across options, once every option is read.
bool Consistent(const Parsed& p, std::string& error) {
    const CommandLine& c = p.c;
    if (!c.autoplay && (p.tablesGiven || !c.report.empty() || c.frameStats || (p.modeGiven && !c.watch))) {
        error =
            "--mode, --tables, --report and --frame-stats go with --autoplay, --mode also with --watch (a "
            "table to play yourself takes --play)";
        return false;
    }
    if (c.watch && (c.autoplay || c.title || c.play || !c.script.empty())) {
        error = "--watch takes no --autoplay, --title, --play or --script";
        return false;
    }
    if (c.autoplay && (c.title || !c.script.empty() || c.frames)) {
        error = "--autoplay takes no --title, --script or --frames";
        return false;
    }
    // True when exactly one of the two is present: stats without a file, or a file without stats.
    // c.stats then tells which half is missing and picks the message.
    if (c.stats != !c.statsCsv.empty()) {
        error = c.stats ? "stats needs --csv FILE"
                        : "--csv goes with the stats command (velmora stats --csv FILE)";
        return false;
    }
    if (c.stats &&
        (c.autoplay || c.title || c.play || c.frames || !c.script.empty() || !c.screenshot.empty())) {
        error = "stats takes only --csv, --data-dir and --debug-log";
        return false;
    }
    // A script or an autoplay can save a picture too, so only a run with none of the three is
    // refused.
    if (!c.screenshot.empty() && !c.frames && c.script.empty() && !c.autoplay) {
        error = "--screenshot needs --frames";
        return false;
    }
    return true;
}

std::string UsageText() {
    const size_t column = 20; // the option and its value, before the help
    const std::string indent(2 + column, ' ');
    std::string text =
        "Usage: velmora [options]\n"
        "       velmora stats --csv FILE [--data-dir DIR]   write the statistics and the round\n"
        "                                                   history as CSV, then exit\n"
        "       velmora verify SEED                         the fingerprint and the deal of a round's\n"
        "                                                   seed (32 hex digits, shown on the score board)\n";
    for (const Option& o : kOptions) {
        if (!o.help) continue;
        std::string left = o.argument ? std::string(o.name) + " " + o.argument : o.name;
        // Pads name and argument to 20 characters, with at least one space: --frames N has 10 and
        // gets 10 more, --network-check URL has 19 and gets 1. Capping the size at 19 also keeps
        // the unsigned subtraction from wrapping on a longer name.
        text += "  " + left + std::string(column - std::min(left.size(), column - 1), ' ');
        // A continued line starts under the first one, 22 spaces in.
        for (char ch : std::string_view(o.help))
            text += ch == '\n' ? "\n" + indent : std::string(1, ch);
        text += "\n";
    }
    text += "The online addresses are read from assets/settings.json, then VELMORA_BACKEND,\n"
            "VELMORA_CATALOGUE, VELMORA_SHEET, VELMORA_CHECK, VELMORA_STORE and VELMORA_PUSH, then\n"
            "the options above; with none set the game stays offline and sends nothing.\n";
    return text;
}

} // namespace

// Played in person is worked out by elimination, so a run with just --title or --play still counts
// as that.
bool UsesNetwork(const CommandLine& c) {
    return c.network || (!c.autoplay && !c.watch && !c.frames && c.script.empty());
}

OnlineSettings ApplyOnlineOptions(OnlineSettings settings, const CommandLine& c) {
    const std::pair<const char*, const std::string*> given[] = {
        {kBackend, &c.backend},    {kCatalogue, &c.catalogue}, {kSheet, &c.sheet},
        {kCheck, &c.networkCheck}, {kStore, &c.store},         {kPush, &c.push},
    };
    for (const auto& [name, value] : given) {
        std::string error;
        // An empty field leaves the value already in settings in place. The answer and the error
        // go unread, because Online has put the same name and value through Set during parsing.
        if (!value->empty()) settings.Set(name, *value, error);
    }
    return settings;
}

const char* Usage() {
    // Built on the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const std::string text = UsageText();
    return text.c_str();
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Parsed p;
    const std::string none;
    size_t first = 0;
    // stats is a command only as the very first word; later, where an option is expected, it is
    // refused as unknown. The list must therefore not begin with the program's name.
    if (!args.empty() && args[0] == "stats") {
        p.c.stats = true;
        first = 1;
    }
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& name = args[i];
        const Option* o = Find(name);
        if (!o) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        const std::string* value = &none;
        if (o->argument) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // The next word is the value whatever it looks like, so --report --seed names a file
            // called --seed. Advancing i here keeps the loop from reading the value as an option:
            // for --frames 10 --headless, i goes from 0 to 1 here and to 2 in the loop.
            value = &args[++i];
        }
        // A repeated option runs its setter again, so the last value wins.
        if (!o->set(p, name, *value, error)) return std::nullopt;
    }
    // This waits for the end because options come in any order: --tables 3 --autoplay must pass
    // just as the reverse does.
    if (!Consistent(p, error)) return std::nullopt;
    return p.c;
}

} // namespace velmora_app
