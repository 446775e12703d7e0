/*
 * Turns the value of a merge into a coloured particle burst. Waking fills the colour table from a
 * JSON resource. Each burst then passes a range check, gets its emitter, takes its colour through
 * a cache keyed by skin and value, and plays at the given point. A missing resource or entry costs
 * only the colour, while a missing emitter is logged and the burst is skipped.
 */
#include "core/merge/EffectManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ParticleEmitter.h"
#include "foundation/DebugManager.h"

namespace core {

void EffectManager::Awake() {
    SceneSingleton::Awake();
    LoadColors();
}

void EffectManager::LoadColors() {
    // The cached colours derive from the table, so they are dropped before it is read again.
    parsed_.clear();
    const auto document = engine().resources().LoadJson(kColorsResource);
    if (!document || !document->is_object()) {
        engine().log().Warning(std::string("merge particle colours \"") + kColorsResource +
                               "\" missing: white particles");
        return;
    }
    for (const auto& [skinName, table] : document->items()) {
        // An unknown skin name or a table that is not an object skips that skin alone; the others
        // still load.
        const std::optional<SkinType> skin = ParseSkinType(skinName);
        if (!skin || !table.is_object()) {
            continue;
        }
        auto& colors = skinEffectColor[*skin];
        for (const auto& [valueText, color] : table.items()) {
            int value = 0;
            try {
                // std::stoi throws when the key has no leading number or one too large for int;
                // only that entry is dropped.
                value = std::stoi(valueText);
            } catch (const std::exception&) {
                continue;
            }
            if (color.is_string()) {
                colors[value] = color.get<std::string>();
            }
        }
    }
}

engine::Color EffectManager::EffectColor(SkinType skin, int num) const {
    if (const auto known = parsed_.find({skin, num}); known != parsed_.end()) {
        return known->second;
    }
    engine::Color color = engine::Color::White();
    if (const auto table = skinEffectColor.find(skin); table != skinEffectColor.end()) {
        if (const auto entry = table->second.find(num); entry != table->second.end()) {
            engine::Color parsed;
            if (engine::ParseHtmlColor(entry->second.c_str(), parsed)) {
                color = parsed;
            }
        }
    }
    // The white fallback is cached too, so unreadable colour text is parsed once. A later edit of
    // skinEffectColor does not show for a pair already asked for until LoadColors clears the
    // cache.
    parsed_.emplace(std::make_pair(skin, num), color);
    return color;
}

void EffectManager::PlayEffect(engine::Vec3 pos, int num) {
    if (num < 2 || num > 8192) {
        foundation::DebugManager::Instance(engine()).LogError("EffectManager.PlayEffect error param num " +
                                                              std::to_string(num));
        return;
    }
    engine::ParticleEmitter* bursts = Bursts();
    if (bursts == nullptr) {
        foundation::DebugManager::Instance(engine()).LogError(
            "EffectManager.PlayEffect get Particle error, particle is ");
        return;
    }
    const GameDataManager* store = store_.Get(engine());
    // Without a progress store the lookup uses SkinType::unkown, which gives white unless that
    // skin has a table.
    bursts->colors.assign(1, EffectColor(store != nullptr ? store->UseSkinType() : SkinType::unkown, num));
    // The copy rests at the root's origin, unscaled, so a point of the root is that point of it.
    bursts->Play(pos.xy());
}

engine::ParticleEmitter* EffectManager::Bursts() {
    if (engine::ParticleEmitter* made = bursts_.Get()) {
        return made;
    }
    // The copy of the template, whose first child carries the emitter.
    engine::GameObject* effect = m_Effect.Get();
    engine::GameObject* first = effect != nullptr ? effect->Child(0) : nullptr;
    // Checked on the template before copying, so an unusable template leaves no stray copy behind
    // at each merge.
    if (first == nullptr || first->GetComponent<engine::ParticleEmitter>() == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = engine().Instantiate(*effect, m_EffectRoot.Get());
    copy.transform.localPosition = {};
    copy.SetActive(true);
    bursts_ = copy.Child(0)->GetComponent<engine::ParticleEmitter>();
    return bursts_.Get();
}

}  // namespace core
