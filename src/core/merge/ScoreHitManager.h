#pragma once
// Floating score labels: "+score" rises from a merged brick and goes. A label that has gone is
// kept, hidden, for the next merge: a merge makes no objects once enough labels exist.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Text;
}

namespace core {

/// One floating label (a copy of the label template).
class ScoreTweener : public engine::Cloneable<ScoreTweener> {
public:
    /// The label text: the first Text of this object or below it.
    engine::Ref<engine::Text> m_Score;
    /// Seconds of the float-away.
    float m_time = 1.f;
    /// How far the text floats.
    engine::Vec3 m_Offset{0, 120, 0};

    /// Text "+score" at pos + (0, 280); floats by m_Offset and hides.
    void Show(int score, engine::Vec3 pos);

protected:
    void Awake() override;
};

class ScoreHitManager
    : public engine::Cloneable<ScoreHitManager, foundation::SceneSingleton<ScoreHitManager>> {
public:
    static constexpr float kLabelRise = 280.f;

    /// The label template (with a ScoreTweener), kept inactive.
    engine::Ref<engine::GameObject> m_ScoreTemplate;

    void ShowScore(int score, engine::Vec3 pos);

private:
    /// A hidden label of an earlier merge, else a new copy of the template; null without one.
    [[nodiscard]] ScoreTweener* IdleLabel();
};

}  // namespace core
