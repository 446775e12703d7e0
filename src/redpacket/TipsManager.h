#pragma once
// The bubble that says no video can be shown now: it flies from point A to point B while it
// fades in, stays a second and fades out. A call while it is in flight does nothing.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "redpacket/LatestInstance.h"

namespace redpacket {

class TipsManager final : public engine::Cloneable<TipsManager, LatestInstance<TipsManager>> {
public:
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kStaySeconds = 1;
    static constexpr float kFadeOutSeconds = 0.3f;

    engine::Ref<engine::Image> bubble;
    engine::Ref<engine::GameObject> A;
    engine::Ref<engine::GameObject> B;
    bool playering = false;

    void Show();
    /// The text of the bubble's first child (found when the bubble starts).
    [[nodiscard]] engine::Text* bubblet() const { return bubblet_.Get(); }

protected:
    void Start() override;

private:
    void FadeOut();

    engine::Ref<engine::Text> bubblet_;
};

}  // namespace redpacket
