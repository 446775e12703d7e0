#pragma once
// The merge particles: a burst in the colour of the merged value under the skin in use.
// The colour tables are authored in "Json/Shooter/EffectColors" (skin name → value → colour
// text); a skin without a table gets white particles. Every burst plays on one copy of the
// template, made at the first merge, each from its own point: a merge makes no objects.

#include <map>
#include <string>
#include <utility>

#include "core/skin/SkinType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class ParticleEmitter;
}

namespace core {

class GameDataManager;

class EffectManager : public engine::Cloneable<EffectManager, foundation::SceneSingleton<EffectManager>> {
public:
    static constexpr const char* kColorsResource = "Json/Shooter/EffectColors";

    /// Skin → (value → colour text "#rrggbb" or "#rrggbbaa").
    std::map<SkinType, std::map<int, std::string>> skinEffectColor;
    /// The template whose first child carries the particle emitter, and where copies go.
    engine::Ref<engine::GameObject> m_Effect;
    engine::Ref<engine::GameObject> m_EffectRoot;

    /// A burst at `pos` (local to the effect root) for a merge of value num (2 … 8192).
    void PlayEffect(engine::Vec3 pos, int num);
    /// The particle colour of value num under a skin: its table's colour, else white.
    [[nodiscard]] engine::Color EffectColor(SkinType skin, int num) const;

protected:
    void Awake() override;

private:
    void LoadColors();
    /// The copy of the template that plays the bursts (made at the first); null when the
    /// template is gone or has no emitter on its first child.
    [[nodiscard]] engine::ParticleEmitter* Bursts();

    engine::Ref<engine::ParticleEmitter> bursts_;                       // on the first child of the copy
    mutable std::map<std::pair<SkinType, int>, engine::Color> parsed_;  // EffectColor's answers
    foundation::CachedInstance<GameDataManager> store_;
};

}  // namespace core
