#pragma once
// The floating tip of the red-packet screens ("网络连接失败!", the form's hints, the server's
// refusals): it rises from below the middle of the screen to its upper quarter in 2 s and
// goes. A new tip cuts the one on screen short and starts again from below.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "redpacket/LatestInstance.h"

namespace redpacket {

class BubbleManager final : public engine::Cloneable<BubbleManager, LatestInstance<BubbleManager>> {
public:
    static constexpr float kRiseSeconds = 2;

    BubbleManager() = default;
    /// The tip's text and its background, whose child holds the text.
    BubbleManager(engine::Ref<engine::Text> text, engine::Ref<engine::Image> background)
        : tipsText(std::move(text)), tipsBG(std::move(background)) {}

    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Image> tipsBG;

    void ShowTips(const std::string& tips);
    /// "金币不足", in the player's language.
    void ShowNoEnoughMoney();

protected:
    void Awake() override;

private:
    /// The screen's size in the units of the tip's canvas.
    [[nodiscard]] engine::Vec2 ScreenSize() const;

    engine::TweenPtr tipsAnim;
};

}  // namespace redpacket
