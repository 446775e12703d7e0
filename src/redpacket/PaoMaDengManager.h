#pragma once
// The marquee of withdrawal notices: "用户…提现100元成功" for each name of the packaged list
// "name" (the list's last entry is shown as it is written), each line once, in a shuffled
// order. A line rises into place and stays 4 s; between lines the marquee hides for 0.5 to
// 2.2 s; after the last one it stays hidden.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "redpacket/LatestInstance.h"

namespace redpacket {

class PaoMaDengManager final : public engine::Cloneable<PaoMaDengManager, LatestInstance<PaoMaDengManager>> {
public:
    static constexpr const char* kNameResource = "name";
    static constexpr float kRiseSeconds = 0.2f;
    static constexpr float kGapMinSeconds = 0.5f;
    static constexpr float kGapMaxSeconds = 2.2f;

    PaoMaDengManager() = default;
    /// The marquee line and its container, shown while a line is up.
    PaoMaDengManager(engine::Ref<engine::Text> line, engine::Ref<engine::GameObject> container)
        : tips(std::move(line)), obj(std::move(container)) {}

    engine::Ref<engine::Text> tips;
    engine::Ref<engine::GameObject> obj;
    bool isShowPaMaDeng = false;
    int cashLimit = 100;
    std::vector<std::string> tipsStack;  ///< the top (back) is shown next
    float showInterval = 4;
    float downDis = 50;
    float alphaStart = 0.2f;
    std::string nameAsset;  ///< the names, separated by commas

    /// Builds the lines from the names and starts the marquee.
    void StartShowTips();
    /// Adds a line on top of the stack.
    void ShowTips(const std::string& str);
    void StopShowTips() { isShowPaMaDeng = false; }

protected:
    void Awake() override;

private:
    engine::Routine ShowLoop();
    void ShowCurrTips();

    engine::Vec3 tipsOldPos;
    engine::Color tipsOldColor;
};

}  // namespace redpacket
