#pragma once
// The merge particles: a burst in the colour of the merged value under the skin in use.
// The colour tables are authored in "Json/Shooter/EffectColors" (skin name → value → colour
// text); a skin without a table gets white particles. Bursts play on copies of the template
// that are kept and reused once their particles have died out.

#include <map>
#include <string>
#include <vector>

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
    /// A kept copy whose burst is over, else a new copy of the template; null when the
    /// template is gone or has no emitter on its first child.
    [[nodiscard]] engine::ParticleEmitter* IdleBurst();

    std::vector<engine::Ref<engine::ParticleEmitter>> bursts_;  // the copies' emitters, a ring
    std::size_t oldest_ = 0;                                    // the one that played longest ago
    foundation::CachedInstance<GameDataManager> store_;
};

}  // namespace core
