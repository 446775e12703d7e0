/*
 * Floats a "+score" label up from a merge and reuses old labels before copying the template.
 * ShowScore takes a label from IdleLabel, which has already activated it, and Show then fills,
 * places and moves it. When the tween completes, the label is deactivated, and being inactive is
 * what marks it as free for the next call.
 */
#include "core/merge/ScoreHitManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace core {

void ScoreTweener::Awake() {
    m_Score = gameObject().GetComponentInChildren<engine::Text>(true);
}

void ScoreTweener::Show(int score, engine::Vec3 pos) {
    engine::GameObject& label = gameObject();
    if (engine::Text* text = m_Score.Get()) {
        text->text = "+" + std::to_string(score);
    }
    label.transform.localPosition = pos + engine::Vec3{0, ScoreHitManager::kLabelRise, 0};
    label.transform.localScale = engine::Vec3::One();
    engine::GameObject* self = &label;
    // The end point is computed from the start position just set: with the default offset, pos.y =
    // 0 starts at 280 and ends at 400.
    engine().tweens().MoveLocal(label, label.transform.localPosition + m_Offset, m_time)->OnComplete([self] {
        self->SetActive(false);  // kept for the next merge
    });
}

void ScoreHitManager::ShowScore(int score, engine::Vec3 pos) {
    if (ScoreTweener* label = IdleLabel()) {
        label->Show(score, pos);
    }
}

ScoreTweener* ScoreHitManager::IdleLabel() {
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() && !child->IsDestroyed()) {
            if (auto* label = child->GetComponent<ScoreTweener>()) {
                child->SetActive(true);
                return label;
            }
        }
    }
    const engine::GameObject* prototype = m_ScoreTemplate.Get();
    if (prototype == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = engine().Instantiate(*prototype, &gameObject());
    copy.SetActive(true);
    if (auto* label = copy.GetComponent<ScoreTweener>()) {
        return label;
    }
    // A copy without a ScoreTweener could be neither shown nor found again, so it is not kept.
    engine().Destroy(&copy);
    return nullptr;
}

}  // namespace core
