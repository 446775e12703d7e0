#include "foundation/GameReport.h"

#include <nlohmann/json.hpp>

namespace foundation {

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
    return line.dump();
}

}  // namespace foundation
