/*
 * Turns the server's command line into a Settings record and works out the defaults that depend on
 * the machine: the database file, the configuration document and the address given to the game.
 * ParseSettings looks an argument up in the table of Options(), whose readers check one value and
 * write it into the record. Limits that tie values together are checked after the loop, so the
 * order of options does not matter. The first refusal ends the reading with a text in error, and
 * the half-filled record is dropped.
 */
#include "server/Settings.h"

#include <arpa/inet.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>

namespace server {

namespace {

// from_chars skips no leading space and takes no plus sign, and it stops at the first character
// that is no digit, so the end must also be the text's end: "80x" and "" are refused. A number too
// large for T comes back as an error code and does not wrap. out changes only on success, so a
// refused value leaves the default in place.
template <class T>
bool ParseWhole(const std::string& text, T min, T max, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

/// "HOST:PORT", "[v6 address]:PORT".
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // The last colon parts host from port: "[::1]:8787" gives "[::1]" and "8787". A colon at the
    // very start is refused, so the host is not empty and front() below has a character to read.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        // Three characters are the least that leave something between the brackets; "[]" is
        // refused.
        if (h.size() < 3 || h.back() != ']') {
            return false;
        }
        h = h.substr(1, h.size() - 2);
    } else if (h.find(':') != std::string::npos) {
        // Without brackets a second colon is ambiguous: in "::1:8787" the last group could belong
        // to the address.
        return false;
    }
    if (!ParseWhole(text.substr(colon + 1), 0, 65535, port)) {
        return false;
    }
    // Kept without brackets; PublicUrl puts them back for an address that holds a colon.
    host = h;
    return true;
}

// Both variables count only when they hold an absolute path; a relative XDG_DATA_HOME is passed
// over for HOME. With neither, the path is empty, which DefaultDatabasePath hands on.
std::filesystem::path GameDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "twofold";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "twofold";
    }
    return {};
}

/// "scheme://host[:port]" with nothing after: what a browser sends as a page's Origin.
bool IsOrigin(const std::string& text) {
    const std::size_t scheme = text.find("://");
    // compare takes the whole text before "://", so "httpx" does not pass as "http", and neither
    // does "HTTP", since case counts.
    if (scheme == std::string::npos ||
        (text.compare(0, scheme, "http") != 0 && text.compare(0, scheme, "https") != 0)) {
        return false;
    }
    const std::string rest = text.substr(scheme + 3);
    return !rest.empty() && rest.find_first_of("/?#@ ") == std::string::npos;
}

using OptionReader = std::function<bool(Settings&, const std::string& value)>;

// Makes a reader for a path field from a pointer to the member, so options that differ only in
// their field share one check.
OptionReader ReadPath(std::filesystem::path Settings::*member) {
    return [member](Settings& s, const std::string& v) {
        s.*member = v;
        return !v.empty();
    };
}

// Read as whole seconds and kept as milliseconds: "5" becomes 5000 ms. Zero is refused, so a
// timeout cannot be switched off this way.
bool ReadSeconds(const std::string& value, std::chrono::milliseconds& out) {
    int seconds = 0;
    if (!ParseWhole(value, 1, 300, seconds)) {
        return false;
    }
    out = std::chrono::seconds(seconds);
    return true;
}

// inet_pton reads numeric addresses and looks up no names, so "localhost" is refused. It returns 1
// only for a well-formed address; the parsed bytes are not used.
bool IsIpAddress(const std::string& text) {
    in6_addr v6{};
    in_addr v4{};
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

bool ReadYuan(const std::string& value, Fen& out) {
    const std::optional<Fen> fen = ParseYuanText(value);
    if (!fen) {
        return false;
    }
    out = *fen;
    return true;
}

/// Every option that takes a value, with what its value must be.
const std::map<std::string, std::pair<const char*, OptionReader>>& Options() {
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid. The text beside a reader completes both messages of ParseSettings, as in "--threads
    // needs a value: a whole number (1 to 256).", and must therefore read well after "needs a
    // value:" and after "takes".
    static const std::map<std::string, std::pair<const char*, OptionReader>> options = {
        {"--listen",
         {"HOST:PORT (port 0 to 65535)",
          [](Settings& s, const std::string& v) { return ParseListen(v, s.host, s.port); }}},
        {"--db",
         {"a file name or a postgresql:// address",
          [](Settings& s, const std::string& v) {
              s.database = v;
              return !v.empty();
          }}},
        {"--config",
         {"a file name",
          [](Settings& s, const std::string& v) {
              s.configDocument = v;
              s.configGiven = true;
              return !v.empty();
          }}},
        {"--ecpm",
         {"prices such as rewarded=12,interstitial=8,banner=0.5,splash=10 (yuan per thousand impressions)",
          [](Settings& s, const std::string& v) {
              // The parser's own reason stays here; the user sees the expected form from the
              // table.
              std::string error;
              const std::optional<AdPrices> prices = ParseAdPrices(v, error);
              if (prices) {
                  s.adPrices = *prices;
              }
              return prices.has_value();
          }}},
        {"--admin-token",
         {"at least 16 letters, digits or -_.~ characters",
          [](Settings& s, const std::string& v) {
              s.adminToken = v;
              // Between 16 and 256 characters, all from the set a URL carries without escaping.
              return v.size() >= 16 && v.size() <= 256 &&
                     v.find_first_not_of(
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                         "0123456789-_.~") == std::string::npos;
          }}},
        {"--public-url",
         {"an http:// address",
          [](Settings& s, const std::string& v) {
              s.publicUrl = v;
              while (s.publicUrl.ends_with('/')) {
                  s.publicUrl.pop_back();
              }
              return v.starts_with("http://") || v.starts_with("https://");
          }}},
        {"--port-file", {"a file name", ReadPath(&Settings::portFile)}},
        {"--max-body",
         {"a size in bytes (1024 to 67108864)",
          [](Settings& s, const std::string& v) {
              // T is named because the limits are int literals while the field is a std::size_t;
              // left to deduction, the two would conflict.
              return ParseWhole<std::size_t>(v, 1024, 64 * 1024 * 1024, s.http.maxBodyBytes);
          }}},
        {"--header-timeout",
         {"seconds (1 to 300)",
          [](Settings& s, const std::string& v) { return ReadSeconds(v, s.http.headerTimeout); }}},
        {"--idle-timeout",
         {"seconds (1 to 300)",
          [](Settings& s, const std::string& v) { return ReadSeconds(v, s.http.idleTimeout); }}},
        {"--peer-connections",
         {"a whole number (0 to 100000)",
          [](Settings& s, const std::string& v) {
              return ParseWhole(v, 0, 100000, s.http.connectionsPerPeer);
          }}},
        {"--front",
         {"an IP address",
          [](Settings& s, const std::string& v) {
              // Adds to the list, so the option can be repeated. The entry is the form
              // PlainAddress returns, while the check reads the text as typed.
              s.http.uncappedPeers.push_back(PlainAddress(v));
              return IsIpAddress(v);
          }}},
        {"--threads",
         {"a whole number (1 to 256)",
          [](Settings& s, const std::string& v) { return ParseWhole(v, 1, 256, s.http.workerThreads); }}},
        {"--seed",
         {"a whole number",
          [](Settings& s, const std::string& v) {
              // The full 64-bit range is allowed, 0 included; a larger number fails inside
              // from_chars.
              std::uint64_t seed = 0;
              const bool ok = ParseWhole<std::uint64_t>(v, 0, UINT64_MAX, seed);
              s.seed = seed;
              return ok;
          }}},
        {"--grant-interval",
         {"whole seconds (0 to 86400)",
          [](Settings& s, const std::string& v) {
              return ParseWhole<std::int64_t>(v, 0, 86400, s.policy.minSecondsBetweenGrants);
          }}},
        {"--grant-chance",
         {"a percentage (0 to 100)",
          [](Settings& s, const std::string& v) { return ParseWhole(v, 0, 100, s.policy.chancePercent); }}},
        {"--grant-min",
         {"yuan with at most two decimals",
          [](Settings& s, const std::string& v) { return ReadYuan(v, s.policy.minAmount); }}},
        {"--grant-max",
         {"yuan with at most two decimals",
          [](Settings& s, const std::string& v) { return ReadYuan(v, s.policy.maxAmount); }}},
        {"--withdraw-threshold",
         {"yuan with at most two decimals",
          [](Settings& s, const std::string& v) { return ReadYuan(v, s.policy.withdrawalThreshold); }}},
        {"--play", {"a folder", ReadPath(&Settings::playFolder)}},
        {"--allow-origin",
         {"an origin such as https://games.example.org",
          [](Settings& s, const std::string& v) {
              // Gathers one origin per use of the option.
              s.allowedOrigins.push_back(v);
              return IsOrigin(v);
          }}},
        {"--turntable-spins",
         {"a whole number (0 to 1000)",
          [](Settings& s, const std::string& v) { return ParseWhole(v, 0, 1000, s.policy.turntableSpins); }}},
    };
    return options;
}

}  // namespace

// Written by hand, apart from the table in Options(): a new option needs an entry in both. The
// defaults named here are plain text too, so a changed default must also be changed in this text.
std::string UsageText() {
    return "Usage: twofold-server [options]\n"
           "  --listen HOST:PORT        address to listen on (default 127.0.0.1:8787; port 0 = any free "
           "port)\n"
           "  --db FILE|URI             SQLite database file, or a PostgreSQL database as\n"
           "                            postgresql://USER@HOST:PORT/DATABASE (default: twofold-server.sqlite "
           "in\n"
           "                            the game's data folder)\n"
           "  --config FILE             configuration document to serve, kept as a new version when it "
           "differs\n"
           "                            from the one served (default: the game's packaged copy, for a new\n"
           "                            database)\n"
           "  --public-url URL          address the served documents point the game at (default: the listen "
           "address)\n"
           "  --port-file FILE          write the port to FILE once connections are accepted\n"
           "  --max-body BYTES          largest request body accepted (default 1048576)\n"
           "  --play FOLDER             serve the browser build (scripts/web: build-web/play) at /play/\n"
           "  --allow-origin ORIGIN     answer the game of a page hosted at ORIGIN (repeatable)\n"
           "Operator's console:\n"
           "  --ecpm PRICES             what a thousand impressions earn, in yuan, for the revenue "
           "estimate:\n"
           "                            rewarded=12,interstitial=8,banner=0.5,splash=10 (any of them)\n"
           "  --admin-token TOKEN       the operator's token for changes on the page (default: a new one,\n"
           "                            printed at each start; give several servers the same one)\n"
           "Connections:\n"
           "  --header-timeout SECONDS  a request's line and headers must arrive within this (default 5)\n"
           "  --idle-timeout SECONDS    a kept-alive connection may wait this long for its next request "
           "(default 5)\n"
           "  --peer-connections N      open connections from one address (default 64; 0: no cap)\n"
           "  --front ADDRESS           a front (e.g. nginx) whose connections are not capped and through "
           "which\n"
           "                            the dashboard may be read; may be given more than once\n"
           "  --threads N               requests handled at once (default 16; also the PostgreSQL "
           "connections)\n"
           "  --seed N                  seed the red-packet draws (default: random)\n"
           "Red-packet policy:\n"
           "  --grant-interval SECONDS  least time between two red packets of one player (default 30)\n"
           "  --grant-chance PERCENT    chance that an allowed ask gets a red packet (default 60)\n"
           "  --grant-min YUAN          smallest red packet (default 0.30)\n"
           "  --grant-max YUAN          largest red packet (default 2.00)\n"
           "  --withdraw-threshold YUAN\n"
           "                            least withdrawal, which the balance must cover (default 100)\n"
           "  --turntable-spins N       turntable spins of a new player (default 3)\n"
           "  --help                    show this text\n"
           "The operator's console is at /dashboard (from this machine, or through a --front, only).\n";
}

// An option given twice keeps its last value, except --front and --allow-origin, which gather
// theirs. --help does not end the reading: the arguments after it are still checked, so "--help
// --bogus" gives an error and no settings.
std::optional<Settings> ParseSettings(const std::vector<std::string>& args, std::string& error) {
    Settings settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            settings.help = true;
            continue;
        }
        // The whole argument must match a name, so the form "--threads=4" is unknown; the value is
        // an argument of its own.
        const auto option = Options().find(arg);
        if (option == Options().end()) {
            error = "Unknown option '" + arg + "' (see --help).";
            return std::nullopt;
        }
        const auto& [expected, read] = option->second;
        if (i + 1 >= args.size()) {
            error = arg + " needs a value: " + expected + ".";
            return std::nullopt;
        }
        // Steps over the value, so the next turn of the loop starts at the following option.
        const std::string& value = args[++i];
        if (!read(settings, value)) {
            error = arg + " takes " + expected + ", not '" + value + "'.";
            return std::nullopt;
        }
    }
    // Checked on the final values, given or default. With --grant-min 3 alone, the default maximum
    // of 2.00 named in the usage text applies, and the pair is refused. Equal amounts pass.
    const GrantPolicy& policy = settings.policy;
    if (policy.minAmount <= 0 || policy.minAmount > policy.maxAmount) {
        error = "The red-packet amounts need 0 < --grant-min <= --grant-max.";
        return std::nullopt;
    }
    if (policy.withdrawalThreshold <= 0) {
        error = "--withdraw-threshold must be more than 0.";
        return std::nullopt;
    }
    return settings;
}

// An empty path tells the caller that no data folder was found. Appending the file name to it
// would instead give a relative path, and so a database in whatever folder the server was started
// from.
std::filesystem::path DefaultDatabasePath() {
    const std::filesystem::path folder = GameDataFolder();
    return folder.empty() ? folder : folder / "twofold-server.sqlite";
}

// Tries the installed place, then "assets" under the working folder, then the source folder fixed
// at build time. The last is returned without a look at the disk, so a missing document shows only
// when the caller opens it.
std::filesystem::path DefaultConfigDocument() {
    std::error_code ec;
    // Installed, the document lies at a fixed place from the server's own folder.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Steps up and down from the executable's folder are resolved as text: "/usr/bin" with
    // "../share/x" gives "/usr/share/x/GameConfig.json". If the link could not be read, executable
    // is empty and this path is relative; the test of ec below keeps it from being used.
    const std::filesystem::path installed =
        (executable.parent_path() / TWOFOLD_SERVER_DATA_FROM_EXECUTABLE / "GameConfig.json")
            .lexically_normal();
    if (!ec && std::filesystem::is_regular_file(installed, ec)) {
        return installed;
    }
    const std::filesystem::path relative = "Configs/GameConfig/GameConfig.json";
    if (std::filesystem::is_regular_file("assets" / relative, ec)) {
        // Made absolute so that it still names the same file if the working folder changes later.
        return std::filesystem::absolute("assets" / relative);
    }
    return std::filesystem::path(TWOFOLD_SOURCE_ASSETS) / relative;
}

// Takes the bound port as an argument because settings.port may be 0, where the system picks the
// real one. An address given with --public-url is returned as it is, without adding the port.
std::string PublicUrl(const Settings& settings, int boundPort) {
    if (!settings.publicUrl.empty()) {
        return settings.publicUrl;
    }
    std::string host = settings.host;
    if (host == "0.0.0.0" || host.empty()) {
        host = "127.0.0.1";
    } else if (host == "::") {
        host = "[::1]";
    } else if (host.find(':') != std::string::npos) {
        // A URL needs brackets around an IPv6 address, or its colons would run into the port:
        // "fd00::1" becomes "[fd00::1]".
        host = "[" + host + "]";
    }
    return "http://" + host + ":" + std::to_string(boundPort);
}

}  // namespace server
