#include "app/Options.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/ScreenCapture.h"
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

/// Why the local ad network refuses the settings; none when it takes them.
std::optional<std::string> AdSettingsProblem(int fillPercent, double latencySeconds) {
    platform_admediation::NetworkSettings settings;
    settings.fillPercent = fillPercent;
    settings.latencySeconds = latencySeconds;
    return platform_admediation::CheckSettings(settings);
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
           "  --server URL            base address of a local server for configuration, red packets and "
           "reports\n"
           "  --ad-fill PERCENT       chance that an advert load fills, 0 to 100 (default 100)\n"
           "  --ad-latency SECONDS    time from an advert load to its answer (default 0.5)\n"
           "  --help                  show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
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
            options.headless = true;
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
            options.server = v;
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<std::uint64_t>(v, options.seed, 0)) {
                error = "--seed takes a whole number, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, options.frames, 1)) {
                error = "--frames takes a positive whole number, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, options.autoplay, 1)) {
                error = "--autoplay takes a positive whole number, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v))
                return std::nullopt;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to " +
                        std::to_string(engine::kMaxScreenSide) + " each), not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--mode") {
            if (!value(v))
                return std::nullopt;
            if (v != "shooter" && v != "classic") {
                error = "--mode is shooter or classic, not '" + v + "'.";
                return std::nullopt;
            }
            options.mode = v;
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
        } else {
            error = "Unknown option '" + arg + "'.";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace app
