/*
 * Turns the command line into an Options value through one table, whose rows hold both the help
 * text of an option and the function that reads its value. ParseOptions looks each argument up
 * there and runs the row's reader, while UsageText prints the same rows, so a new row shows up in
 * both. A reader returns nullopt when it accepts the value and a message when it does not, and the
 * first message ends the parsing. The checks of the base address and of the advert settings stand
 * outside the table and can be called without it.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/ScreenCapture.h"
#include "engine/log/Log.h"
#include "platform/admediation/NetworkSettings.h"

namespace app {

namespace {
// Accepts the text only when the whole of it is one number of at least min, and leaves out
// untouched otherwise.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 with end on
    // the 'x' and is refused here. Empty text, leading blanks, a leading '+' and numbers too large
    // for T fail as well.
    if (ec != std::errc{} || end != text.data() + text.size() || value < min) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is no number.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // Both sides are read into locals first, so that a bad height cannot leave a new width beside
    // the old height.
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w, 16) || !ParseNumber(text.substr(x + 1), h, 16) ||
        w > engine::kMaxScreenSide || h > engine::kMaxScreenSide) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

/// One option of the command line: how it is written, what --help says of it, and how its
/// value is read into the options (a message for the player when it is not one the game takes).
struct OptionSpec {
    const char* name;
    const char* alias;  ///< another spelling; null: none
    std::string value;  ///< what follows it in --help; empty: it takes no value
    std::string help;   ///< its lines in --help, '\n' between them
    bool played;        ///< it says how to play, which a replay takes from its recording
    std::function<std::optional<std::string>(Options&, const std::string& value)> read;
};

// Where --help's descriptions start.
constexpr std::size_t kHelpColumn = 26;

using Problem = std::optional<std::string>;

// The reader takes the text as it stands: whether the path exists or can be written is not checked
// during parsing.
std::function<Problem(Options&, const std::string&)> ReadPath(std::filesystem::path Options::*member) {
    return [member](Options& o, const std::string& v) -> Problem {
        o.*member = v;
        return std::nullopt;
    };
}

/// A whole number from min up, or else the message "OPTION takes WHAT, not 'VALUE'.".
template <class T>
std::function<Problem(Options&, const std::string&)> ReadWhole(T Options::*member, T min, const char* option,
                                                               const char* what) {
    // The captures are copies of a member pointer, a number and two char pointers, so the reader
    // stays valid after this call as long as option and what point to lasting text, as the table's
    // literals do.
    return [=](Options& o, const std::string& v) -> Problem {
        if (!ParseNumber(v, o.*member, min)) {
            return std::string(option) + " takes " + what + ", not '" + v + "'.";
        }
        return std::nullopt;
    };
}

/// The advert settings, read one at a time and checked together.
template <class T>
std::function<Problem(Options&, const std::string&)> ReadAdSetting(T Options::*member, const char* option,
                                                                   const char* what) {
    return [=](Options& o, const std::string& v) -> Problem {
        // The lowest value of T as minimum leaves the range to AdSettingsProblem, which then words
        // the refusal.
        if (!ParseNumber(v, o.*member, std::numeric_limits<T>::lowest())) {
            return std::string(option) + " takes " + what + ", not '" + v + "'.";
        }
        // The setting not given yet takes part with its default: "--ad-fill 50" alone is checked
        // as 50 percent with 0.5 seconds. Each later advert option checks the pair again.
        if (const auto problem = AdSettingsProblem(o.adFill, o.adLatency)) {
            return std::string(option) + ": the advert " + *problem + ".";
        }
        return std::nullopt;
    };
}

/// "shooter or classic", "a, b or c".
std::string ModeChoice(const foundation::GameModes& modes) {
    std::string choice;
    const auto& all = modes.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The last name is joined with " or ", the ones between with ", ". A single mode has i ==
        // 0 and gets no joiner at all.
        choice += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i].name;
    }
    return choice;
}

/// Every option, in the order --help lists them.
std::vector<OptionSpec> OptionTable(const foundation::GameModes& modes) {
    // The readers rely on the order of fields in OptionSpec: the bool before the reader decides
    // whether the option may stand beside --replay. The reader of --mode keeps a reference to
    // modes, so the table must not outlive them.
    return {
        {"--data-dir", nullptr, "DIR", "persistent data folder (default: the per-user data folder)", false,
         ReadPath(&Options::dataDir)},
        {"--assets", nullptr, "DIR", "packaged resources (default: the game's assets folder)", false,
         ReadPath(&Options::assetsDir)},
        {"--seed", nullptr, "N", "seed every random draw", true,
         ReadWhole<std::uint64_t>(&Options::seed, 0, "--seed", "a whole number")},
        {"--size", nullptr, "WxH", "screen size in pixels (default 540x960)", true,
         [](Options& o, const std::string& v) -> Problem {
             // The lower limit in the message is written out, so it has to change together with
             // the minimum in ParseSize; the upper one follows the constant.
             if (!ParseSize(v, o.width, o.height)) {
                 return "--size takes WIDTHxHEIGHT in pixels (16 to " +
                        std::to_string(engine::kMaxScreenSide) + " each), not '" + v + "'.";
             }
             return std::nullopt;
         }},
        {"--headless", nullptr, "", "no window; fixed 1/30 s frames, as fast as possible",
         false,  // a replay is headless anyway
         [](Options& o, const std::string&) -> Problem {
             o.headless = true;
             return std::nullopt;
         }},
        {"--frames", nullptr, "N", "stop after N frames (with --autoplay: at the latest)", true,
         ReadWhole(&Options::frames, 1, "--frames", "a positive whole number")},
        {"--screenshot", nullptr, "FILE",
         "write the last frame as PNG (with --autoplay: also the\ngame-over captures into the data folder)",
         false, ReadPath(&Options::screenshot)},
        {"--autoplay", nullptr, "N", "play N games as a player would, then quit", true,
         ReadWhole(&Options::autoplay, 1, "--autoplay", "a positive whole number")},
        {"--mode", nullptr, modes.Names("|"), "the game autoplay plays (default " + Options{}.mode + ")",
         true,
         [&modes](Options& o, const std::string& v) -> Problem {
             // An unknown name is refused here, so o.mode either keeps its default or names one of
             // the given modes.
             if (modes.Find(v) == nullptr) {
                 return "--mode is " + ModeChoice(modes) + ", not '" + v + "'.";
             }
             o.mode = v;
             return std::nullopt;
         }},
        {"--server", nullptr, "URL", "base address of every service: configuration, cash servers, reports",
         true,
         [](Options& o, const std::string& v) -> Problem {
             if (const auto problem = BaseUrlProblem(v)) {
                 return "--server takes a base address such as http://127.0.0.1:8787, not '" + v +
                        "': " + *problem + ".";
             }
             o.server = v;
             return std::nullopt;
         }},
        {"--ad-fill", nullptr, "PERCENT", "chance that an advert load fills, 0 to 100 (default 100)", true,
         ReadAdSetting(&Options::adFill, "--ad-fill", "a whole percentage")},
        {"--ad-latency", nullptr, "SECONDS", "time from an advert load to its answer (default 0.5)", true,
         ReadAdSetting(&Options::adLatency, "--ad-latency", "a number of seconds")},
        {"--record", nullptr, "FILE", "write the session to FILE: options, the saved progress, every input",
         true, ReadPath(&Options::record)},
        {"--replay", nullptr, "FILE",
         "play a recorded session back, without a window (its options are the\nrecording's; give it an empty "
         "--data-dir)",
         false, ReadPath(&Options::replay)},
        {"--dump-state", nullptr, "FILE",
         "at exit, write the board, the scores and the saved progress as JSON", false,
         ReadPath(&Options::dumpState)},
        {"--log-level", nullptr, "LEVEL",
         "debug, info, warning or error: the least level of the log lines shown\non standard error (default "
         "warning; with --autoplay, error); the\nlog file twofold.log in the data folder keeps every line",
         false,
         [](Options& o, const std::string& v) -> Problem {
             // The result is stored before it is tested; on a refusal ParseOptions drops the whole
             // Options value, so the emptied level goes no further.
             o.logLevel = engine::ParseLogLevel(v);
             if (!o.logLevel) {
                 return "--log-level is debug, info, warning or error, not '" + v + "'.";
             }
             return std::nullopt;
         }},
        {"--help", "-h", "", "show this text", false,
         [](Options& o, const std::string&) -> Problem {
             // Parsing goes on after this, so a bad option later on the line still ends in an
             // error instead of the help text.
             o.help = true;
             return std::nullopt;
         }},
    };
}

}  // namespace

std::optional<std::string> BaseUrlProblem(std::string_view text) {
    std::string_view rest;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (text.starts_with(scheme)) {
            rest = text.substr(scheme.size());
        }
    }
    if (rest.empty()) {
        return "it does not start with http:// or https:// and a host";
    }
    // Without a '/' find gives npos and min turns it into the full length: everything is authority
    // and the path is empty. A '?' straight after the host then lands in the authority and is
    // refused there.
    const std::size_t authorityEnd = std::min(rest.find('/'), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view path = rest.substr(authorityEnd);
    // The host ends at the last ':' that is not inside an IPv6 [...] host.
    const std::size_t colon = authority.rfind(':');
    // In "[::1]" the last ':' has a ']' after it, so it belongs to the host and there is no port.
    // In "[::1]:8787" no ']' follows the last ':', so the port is 8787.
    const bool hasPort =
        colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
    const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
    // "[]" is too short to count as IPv6 and is then refused by the name alphabet, which has no
    // brackets.
    const bool ipv6 = host.size() > 2 && host.front() == '[' && host.back() == ']';
    const std::string_view allowed = ipv6
                                         ? "0123456789abcdefABCDEF:.[]"
                                         : "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
    // The IPv6 alphabet has to include brackets for the outer pair, so a second test keeps them
    // out of the inside. Only the characters are checked, not whether the address is well formed.
    if (host.empty() || host.find_first_not_of(allowed) != std::string_view::npos ||
        (ipv6 && host.substr(1, host.size() - 2).find_first_of("[]") != std::string_view::npos)) {
        return "its host is not a name, an IPv4 address or an IPv6 address in brackets";
    }
    int port = 0;
    // A ':' with nothing after it counts as a port and fails, since empty text is no number.
    // ParseNumber's minimum of 1 refuses port 0.
    if (hasPort && (!ParseNumber(std::string(authority.substr(colon + 1)), port, 1) || port > 65535)) {
        return "its port is not a number from 1 to 65535";
    }
    for (const char c : path) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // fall under the <= ' ' test. With it they are let through.
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return "its path holds a query, a fragment, a blank or a control character";
        }
    }
    return std::nullopt;
}

// Puts the two values into otherwise default settings and lets the ad network's own check judge
// them, so the limits are not repeated here.
std::optional<std::string> AdSettingsProblem(int fillPercent, double latencySeconds) {
    platform_admediation::NetworkSettings settings;
    settings.fillPercent = fillPercent;
    settings.latencySeconds = latencySeconds;
    return platform_admediation::CheckSettings(settings);
}

std::string UsageText(const foundation::GameModes& modes) {
    std::string text = "Usage: twofold [options]\n";
    for (const OptionSpec& option : OptionTable(modes)) {
        std::string head = std::string("  ") + option.name;
        if (!option.value.empty()) {
            head += " " + option.value;
        }
        // Pads to the help column but keeps at least two blanks before the description: a head of
        // 16 characters grows to 26, one of 25 to 27.
        head.resize(std::max(head.size() + 2, kHelpColumn), ' ');
        text += head;
        for (const char c : option.help) {
            // A line break in the help text is followed by blanks up to the column, so that
            // continued lines stand under the first.
            text += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
        }
        text += '\n';
    }
    return text;
}

// Reads the arguments from left to right into a local Options, so a failure returns nothing half
// filled. When an option is repeated, the later value replaces the earlier one.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    const foundation::GameModes& modes) {
    const std::vector<OptionSpec> table = OptionTable(modes);
    Options options;
    bool played = false;  // an option that says how to play, which a replay takes from its recording
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Names must match exactly: "--seed=5" is unknown, and the value has to be an argument of
        // its own.
        const auto option = std::find_if(table.begin(), table.end(), [&arg](const OptionSpec& o) {
            return arg == o.name || (o.alias != nullptr && arg == o.alias);
        });
        if (option == table.end()) {
            error = "Unknown option '" + arg + "'.";
            return std::nullopt;
        }
        std::string value;
        // A row without a value name is a plain switch: it uses up no further argument, and its
        // reader gets an empty string.
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                error = "Option " + arg + " needs a value.";
                return std::nullopt;
            }
            // Stepping i here keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like, even with leading dashes.
            value = args[++i];
        }
        if (std::optional<std::string> problem = option->read(options, value)) {
            error = std::move(*problem);
            return std::nullopt;
        }
        played = played || option->played;
    }
    // Tested after the loop because --replay may stand before or after the options it excludes.
    // What counts is that such an option was given, even with its default value.
    if (!options.replay.empty() && played) {
        error =
            "--replay plays the session as it was recorded: give it only --data-dir, --assets, --screenshot, "
            "--dump-state, --log-level and --headless.";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
