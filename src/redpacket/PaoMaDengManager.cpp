/*
 * Shows the marquee's lines one at a time, each rising into place while it fades in, with a random
 * gap between them. Awake notes the text's resting place and colour and loads the name list;
 * StartShowTips turns that list into lines, fills tipsStack and starts ShowLoop, which runs until
 * the stack is empty. Lines are taken from the back, so one added by ShowTips comes before those
 * already waiting.
 */
#include "redpacket/PaoMaDengManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {

// Gives one part more than there are commas: "a, b," becomes "a", "b" and an empty part, and an
// empty text gives a single empty part. Blanks inside a name stay.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The list is a text file: its line breaks are not part of a name.
        const auto blank = [](unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
        while (!part.empty() && blank(static_cast<unsigned char>(part.back()))) {
            part.pop_back();
        }
        part.erase(
            0, static_cast<std::size_t>(std::find_if_not(part.begin(), part.end(), blank) - part.begin()));
        parts.push_back(std::move(part));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

}  // namespace

void PaoMaDengManager::Awake() {
    LatestInstance::Awake();
    engine::SetShown(obj, false);
    tipsStack.clear();
    if (const engine::Text* line = tips.Get()) {
        // Kept because each showing moves and recolours the text; ShowCurrTips returns to these
        // values and not to wherever the last tween left it.
        tipsOldPos = line->gameObject().transform.localPosition;
        tipsOldColor = line->color;
    }
    if (const auto names = engine().resources().LoadText(kNameResource)) {
        nameAsset = *names;
    } else {
        engine().log().Warning(std::string("The marquee's name list \"") + kNameResource + "\" is missing");
    }
}

void PaoMaDengManager::StartShowTips() {
    std::vector<std::string> lines = SplitAtCommas(nameAsset);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        lines[i] = Said(engine(), "MarqueeLine", lines[i], cashLimit);
    }
    engine::Random& random = engine().random();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto other = static_cast<std::size_t>(random.Range(0, static_cast<int>(lines.size())));
        std::swap(lines[i], lines[other]);
    }
    // The search also covers lines still waiting from before, so a repeated name is queued once.
    for (std::string& line : lines) {
        // An empty entry (an empty list, a comma at its end) has nothing to show.
        if (!line.empty() && std::find(tipsStack.begin(), tipsStack.end(), line) == tipsStack.end()) {
            tipsStack.push_back(std::move(line));
        }
    }
    // Must be set before the routine starts, because ShowLoop ends at once when it is false.
    isShowPaMaDeng = true;
    engine::SetShown(obj, true);
    engine().routines().Start(*this, ShowLoop());
}

void PaoMaDengManager::ShowTips(const std::string& str) {
    // An empty stack with the flag set means the last line is on display; the new one follows
    // after that line's interval and a gap.
    if (tipsStack.empty() && isShowPaMaDeng) {
        engine::SetShown(obj, true);
    }
    tipsStack.push_back(str);
}

engine::Routine PaoMaDengManager::ShowLoop() {
    for (;;) {
        if (!isShowPaMaDeng) {
            co_return;
        }
        if (tipsStack.empty()) {
            isShowPaMaDeng = false;
            co_return;
        }
        ShowCurrTips();
        co_await engine::Wait(showInterval);
        engine::SetShown(obj, false);
        if (!tipsStack.empty()) {
            co_await engine::Wait(engine().random().Range(kGapMinSeconds, kGapMaxSeconds));
            // Nothing is awaited between this and the next turn's ShowCurrTips, so the previous
            // text does not reappear.
            engine::SetShown(obj, true);
        }
    }
}

void PaoMaDengManager::ShowCurrTips() {
    engine::Text* line = tips.Get();
    if (line == nullptr || tipsStack.empty()) {
        return;
    }
    line->text = std::move(tipsStack.back());
    tipsStack.pop_back();
    engine::GameObject& o = line->gameObject();
    engine::TweenManager& tweens = engine().tweens();
    // A rise still running would keep writing the position that is set next.
    tweens.Kill(o);
    // With a rest height of 10 and a downDis of 30 the line starts at -20 and climbs back to 10.
    o.transform.localPosition = tipsOldPos - engine::Vec3{0, downDis, 0};
    tweens.MoveLocal(o, tipsOldPos, kRiseSeconds);
    line->color = tipsOldColor;
    // Only the alpha differs from the resting colour, which makes the colour tween a pure fade.
    line->color.a = alphaStart;
    tweens.ColorTo(*line, tipsOldColor, kRiseSeconds);
}

}  // namespace redpacket
