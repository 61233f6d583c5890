#include "app/CommandLine.h"

#include <charconv>

namespace velmora_app {
namespace {
bool number(const std::string& s, uint64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}
} // namespace

const char* Usage() {
    return "Usage: velmora [options]\n"
           "  --headless          run without a window (no display needed)\n"
           "  --frames N          run N frames, then exit 0\n"
           "  --screenshot FILE   with --frames, save the last frame as PNG\n"
           "  --seed N            seed the random generator (deals repeat)\n"
           "  --data-dir DIR      keep preferences and saves in DIR\n"
           "  --size WxH          window or screenshot size in pixels (default 1280x720)\n"
           "  --ads ready|none    whether the house ads have videos ready (default ready)\n"
           "  --play MODE         start a quick-play table: classic (default), straight or oklahoma\n"
           "  --title             show the title scene instead of a table\n"
           "  --autoplay          play whole tables for you and check every frame (--screenshot saves\n"
           "                      the first settled score board)\n"
           "  --tables N          with --autoplay, the number of tables to play (default 1)\n"
           "  --mode MODE         with --autoplay: classic (default), straight or oklahoma\n"
           "  --report FILE       with --autoplay, write the rounds and tables as JSON\n"
           "  --script FILE       run scripted input (wait, click, drag, shot), then exit\n"
           "  --debug-log         print the game's debug log (off otherwise)\n"
           "  --help              show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    bool modeGiven = false, tablesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--debug-log") {
            c.debugLog = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--tables") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!number(*v, c.tables) || c.tables == 0 || c.tables > 1000000) {
                error = "--tables needs a whole number from 1 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
            tablesGiven = true;
        } else if (a == "--frames" || a == "--seed") {
            const std::string* v = value();
            uint64_t n = 0;
            if (!v) return std::nullopt;
            if (!number(*v, n)) {
                error = a + " needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--frames" ? c.frames : c.seed) = n;
        } else if (a == "--screenshot" || a == "--data-dir" || a == "--script" || a == "--report") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            (a == "--screenshot" ? c.screenshot
             : a == "--data-dir" ? c.dataDir
             : a == "--script"   ? c.script
                                 : c.report) = *v;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !number(v->substr(0, x), w) || !number(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, such as 1280x720";
                return std::nullopt;
            }
            c.width = int(w);
            c.height = int(h);
        } else if (a == "--title") {
            c.title = true;
        } else if (a == "--play" || a == "--mode") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v != "classic" && *v != "straight" && *v != "oklahoma") {
                error = a + " takes classic, straight or oklahoma";
                return std::nullopt;
            }
            (a == "--play" ? c.play : c.mode) = *v;
            modeGiven = modeGiven || a == "--mode";
        } else if (a == "--ads") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v != "ready" && *v != "none") {
                error = "--ads takes ready or none";
                return std::nullopt;
            }
            c.adsReady = *v == "ready";
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!c.autoplay && (modeGiven || tablesGiven || !c.report.empty())) {
        error = "--mode, --tables and --report go with --autoplay (a table to play yourself takes --play)";
        return std::nullopt;
    }
    if (c.autoplay && (c.title || !c.script.empty() || c.frames)) {
        error = "--autoplay takes no --title, --script or --frames";
        return std::nullopt;
    }
    if (!c.screenshot.empty() && !c.frames && c.script.empty() && !c.autoplay) {
        error = "--screenshot needs --frames";
        return std::nullopt;
    }
    return c;
}

} // namespace velmora_app
