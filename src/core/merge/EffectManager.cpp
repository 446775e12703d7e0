/*
 * Plays a coloured particle burst for a merge. Awake loads the colour tables once; PlayEffect then
 * asks IdleBurst for an emitter, tints it through EffectColor and places it. The emitters form a
 * ring ordered by last use, which grows when the one that played longest ago is still busy.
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
    const auto document = engine().resources().LoadJson(kColorsResource);
    if (!document || !document->is_object()) {
        engine().log().Warning(std::string("merge particle colours \"") + kColorsResource +
                               "\" missing: white particles");
        return;
    }
    for (const auto& [skinName, table] : document->items()) {
        const std::optional<SkinType> skin = ParseSkinType(skinName);
        // A skin name that doesn't parse, or a table that isn't an object, is skipped alone; the
        // other skins still load.
        if (!skin || !table.is_object()) {
            continue;
        }
        auto& colors = skinEffectColor[*skin];
        for (const auto& [valueText, color] : table.items()) {
            int value = 0;
            try {
                // stoi throws when the key doesn't start with a number or the number exceeds int;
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
    engine::Color color = engine::Color::White();
    if (const auto table = skinEffectColor.find(skin); table != skinEffectColor.end()) {
        if (const auto entry = table->second.find(num); entry != table->second.end()) {
            engine::Color parsed;
            // Parsing into a separate variable keeps the white default intact when the text is not
            // a valid colour.
            if (engine::ParseHtmlColor(entry->second.c_str(), parsed)) {
                color = parsed;
            }
        }
    }
    return color;
}

void EffectManager::PlayEffect(engine::Vec3 pos, int num) {
    if (num < 2 || num > 8192) {
        foundation::DebugManager::Instance(engine()).LogError("EffectManager.PlayEffect error param num " +
                                                              std::to_string(num));
        return;
    }
    engine::ParticleEmitter* burst = IdleBurst();
    if (burst == nullptr) {
        foundation::DebugManager::Instance(engine()).LogError(
            "EffectManager.PlayEffect get Particle error, particle is ");
        return;
    }
    const GameDataManager* store = store_.Get(engine());
    burst->colors.assign(1, EffectColor(store != nullptr ? store->UseSkinType() : SkinType::unkown, num));
    // The emitter sits on the first child of its copy, so the position goes to the parent, which
    // is the copy itself.
    if (engine::GameObject* copy = burst->gameObject().parent()) {
        copy->transform.localPosition = pos;
    }
    burst->Play();
}

engine::ParticleEmitter* EffectManager::IdleBurst() {
    // The copies form a ring in the order they last played; the oldest is the one to reuse.
    if (!bursts_.empty() && !bursts_[oldest_ % bursts_.size()]) {
        std::erase_if(bursts_, [](const auto& burst) { return !burst; });  // copies went with their root
        oldest_ = 0;
    }
    if (!bursts_.empty()) {
        // The index may stand one past the end after the last increment: with three copies, 3
        // wraps to 0.
        oldest_ %= bursts_.size();
        if (engine::ParticleEmitter* burst = bursts_[oldest_].Get(); !burst->isPlaying()) {
            ++oldest_;
            return burst;
        }
    }
    // A new copy of the template, whose first child carries the emitter.
    engine::GameObject* effect = m_Effect.Get();
    engine::GameObject* first = effect != nullptr ? effect->Child(0) : nullptr;
    if (first == nullptr || first->GetComponent<engine::ParticleEmitter>() == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = engine().Instantiate(*effect, m_EffectRoot.Get());
    copy.SetActive(true);
    engine::ParticleEmitter* burst = copy.Child(0)->GetComponent<engine::ParticleEmitter>();
    // Inserting before the oldest keeps the ring in play order: with A, B, C and oldest_ 1, the
    // new N gives A, N, B, C, and the increment to 2 points at B again.
    bursts_.emplace(bursts_.begin() + static_cast<std::ptrdiff_t>(oldest_), burst);
    ++oldest_;  // the new copy is now the most recent, just before the oldest
    return burst;
}

}  // namespace core
