#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/ScreenCapture.h"
#include "engine/log/Log.h"
#include "platform/admediation/NetworkSettings.h"

namespace app {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out, T min) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min) {
        return false;
    }
    out = value;
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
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
    const std::size_t authorityEnd = std::min(rest.find('/'), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view path = rest.substr(authorityEnd);
    // The host ends at the last ':' that is not inside an IPv6 [...] host.
    const std::size_t colon = authority.rfind(':');
    const bool hasPort =
        colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
    const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
    const bool ipv6 = host.size() > 2 && host.front() == '[' && host.back() == ']';
    const std::string_view allowed = ipv6
                                         ? "0123456789abcdefABCDEF:.[]"
                                         : "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
    if (host.empty() || host.find_first_not_of(allowed) != std::string_view::npos ||
        (ipv6 && host.substr(1, host.size() - 2).find_first_of("[]") != std::string_view::npos)) {
        return "its host is not a name, an IPv4 address or an IPv6 address in brackets";
    }
    int port = 0;
    if (hasPort && (!ParseNumber(std::string(authority.substr(colon + 1)), port, 1) || port > 65535)) {
        return "its port is not a number from 1 to 65535";
    }
    for (const char c : path) {
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return "its path holds a query, a fragment, a blank or a control character";
        }
    }
    return std::nullopt;
}

std::string UsageText() {
    return "Usage: twofold [options]\n"
           "  --data-dir DIR          persistent data folder (default: the per-user data folder)\n"
           "  --assets DIR            packaged resources (default: the game's assets folder)\n"
           "  --seed N                seed every random draw\n"
           "  --size WxH              screen size in pixels (default 540x960)\n"
           "  --headless              no window; fixed 1/30 s frames, as fast as possible\n"
           "  --frames N              stop after N frames (with --autoplay: at the latest)\n"
           "  --screenshot FILE       write the last frame as PNG (with --autoplay: also the\n"
           "                          game-over captures into the data folder)\n"
           "  --autoplay N            play N games as a player would, then quit\n"
           "  --mode shooter|classic  the game autoplay plays (default shooter)\n"
           "  --server URL            base address of every service: configuration, cash servers, reports\n"
           "  --ad-fill PERCENT       chance that an advert load fills, 0 to 100 (default 100)\n"
           "  --ad-latency SECONDS    time from an advert load to its answer (default 0.5)\n"
           "  --record FILE           write the session to FILE: options, the saved progress, every input\n"
           "  --replay FILE           play a recorded session back, without a window (its options are the\n"
           "                          recording's; give it an empty --data-dir)\n"
           "  --dump-state FILE       at exit, write the board, the scores and the saved progress as JSON\n"
           "  --log-level LEVEL       debug, info, warning or error: the least level of the log lines shown\n"
           "                          on standard error (default warning; with --autoplay, error); the\n"
           "                          log file twofold.log in the data folder keeps every line\n"
           "  --help                  show this text\n";
}

std::optional<std::string> AdSettingsProblem(int fillPercent, double latencySeconds) {
    platform_admediation::NetworkSettings settings;
    settings.fillPercent = fillPercent;
    settings.latencySeconds = latencySeconds;
    return platform_admediation::CheckSettings(settings);
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    bool played = false;  // an option that says how to play, which a replay takes from its recording
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "Option " + arg + " needs a value.";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;  // a replay is headless anyway
        } else if (arg == "--data-dir") {
            if (!value(v))
                return std::nullopt;
            options.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v))
                return std::nullopt;
            options.assetsDir = v;
        } else if (arg == "--screenshot") {
            if (!value(v))
                return std::nullopt;
            options.screenshot = v;
        } else if (arg == "--server") {
            if (!value(v))
                return std::nullopt;
            if (const auto problem = BaseUrlProblem(v)) {
                error = "--server takes a base address such as http://127.0.0.1:8787, not '" + v +
                        "': " + *problem + ".";
                return std::nullopt;
            }
            options.server = v;
            played = true;
        } else if (arg == "--record") {
            if (!value(v))
                return std::nullopt;
            options.record = v;
            played = true;
        } else if (arg == "--replay") {
            if (!value(v))
                return std::nullopt;
            options.replay = v;
        } else if (arg == "--dump-state") {
            if (!value(v))
                return std::nullopt;
            options.dumpState = v;
        } else if (arg == "--log-level") {
            if (!value(v))
                return std::nullopt;
            options.logLevel = engine::ParseLogLevel(v);
            if (!options.logLevel) {
                error = "--log-level is debug, info, warning or error, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<std::uint64_t>(v, options.seed, 0)) {
                error = "--seed takes a whole number, not '" + v + "'.";
                return std::nullopt;
            }
            played = true;
        } else if (arg == "--frames") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, options.frames, 1)) {
                error = "--frames takes a positive whole number, not '" + v + "'.";
                return std::nullopt;
            }
            played = true;
        } else if (arg == "--autoplay") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, options.autoplay, 1)) {
                error = "--autoplay takes a positive whole number, not '" + v + "'.";
                return std::nullopt;
            }
            played = true;
        } else if (arg == "--size") {
            if (!value(v))
                return std::nullopt;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to " +
                        std::to_string(engine::kMaxScreenSide) + " each), not '" + v + "'.";
                return std::nullopt;
            }
            played = true;
        } else if (arg == "--mode") {
            if (!value(v))
                return std::nullopt;
            if (v != "shooter" && v != "classic") {
                error = "--mode is shooter or classic, not '" + v + "'.";
                return std::nullopt;
            }
            options.mode = v;
            played = true;
        } else if (arg == "--ad-fill" || arg == "--ad-latency") {
            if (!value(v))
                return std::nullopt;
            const bool fill = arg == "--ad-fill";
            const bool read = fill ? ParseNumber(v, options.adFill, std::numeric_limits<int>::min())
                                   : ParseNumber(v, options.adLatency, std::numeric_limits<double>::lowest());
            if (!read) {
                error = arg + (fill ? " takes a whole percentage" : " takes a number of seconds") +
                        ", not '" + v + "'.";
                return std::nullopt;
            }
            if (const auto problem = AdSettingsProblem(options.adFill, options.adLatency)) {
                error = arg + ": the advert " + *problem + ".";
                return std::nullopt;
            }
            played = true;
        } else {
            error = "Unknown option '" + arg + "'.";
            return std::nullopt;
        }
    }
    if (!options.replay.empty() && played) {
        error =
            "--replay plays the session as it was recorded: give it only --data-dir, --assets, --screenshot, "
            "--dump-state, --log-level and --headless.";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
