/*
 * Turns the report of a finished game into one line of JSON. The ordered JSON type keeps keys in
 * the order they are assigned, so the order of the statements is the order in the output.
 */
#include "foundation/GameReport.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace foundation {

namespace {
/// The double nearest the float's shortest text, so that 0.3f is written 0.3.
double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Widening 0.3f directly would print as 0.30000001192092896; its shortest text "0.3" is parsed
    // back as a double instead.
    double out = value;
    std::from_chars(text, written.ptr, out);
    return out;
}
}  // namespace

std::string ToJsonLine(const GameReport& report) {
    const bool shooter = report.mode == GameReport::Mode::Shooter;
    nlohmann::ordered_json line;
    line["game"] = report.game;
    line["mode"] = shooter ? "shooter" : "classic";
    line["score"] = report.score;
    line["best"] = report.best;
    line[shooter ? "shots" : "moves"] = report.moves;
    line["maxValue"] = report.maxValue;
    line["frames"] = report.frames;
    line["continues"] = report.continues;
    line["adverts"] = report.adverts;
    line["redPackets"] = report.redPackets;
    line["cash"] = ShortestDouble(report.cash);
    // An indent of -1 keeps the output on a single line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace foundation
