/*
 * Reads one skin's record from JSON and resolves its interface pictures to resource paths. A
 * picture is sought in the skin's own folder, then in the fallback skin's, and the answer is kept
 * in the record. Value icons are only stored and returned here; the caller finds their paths and
 * hands them over through AddIcon.
 */
#include "core/skin/SkinInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace core {

namespace {

std::string SkinPath(SkinType skin, const std::string& name) {
    return "UI/" + std::string(SkinTypeName(skin)) + "/" + name;
}

// Leaves the field alone when the key is absent or its value names no skin, so the record's
// default stands.
void ReadSkinType(const nlohmann::json& json, std::string_view key, SkinType& field) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return;
    }
    std::optional<SkinType> parsed;
    if (found->is_string()) {
        parsed = ParseSkinType(found->get_ref<const std::string&>());
    } else if (found->is_number_integer()) {
        // Numbers go through the same parser as names: 2 becomes "2", which is NIGHT.
        parsed = ParseSkinType(std::to_string(found->get<long long>()));
    }
    if (parsed) {
        field = *parsed;
    }
}

}  // namespace

std::string SkinInfo::GetSpriteByName(engine::Resources& resources, const std::string& name) {
    if (const auto cached = m_SpriteList.find(name); cached != m_SpriteList.end()) {
        return cached->second;
    }
    std::string sprite;
    for (const SkinType skin : {m_Type, m_DefType}) {
        if (const std::string path = SkinPath(skin, name); resources.Exists(path)) {
            sprite = path;
            break;
        }
    }
    // Misses are stored too, so a picture that appears later under this name is not noticed by
    // this record.
    m_SpriteList.emplace(name, sprite);
    return sprite;
}

std::string SkinInfo::GetValueIcon(int value) const {
    // Uses find rather than operator[], which would insert an empty entry and could not be called
    // on a const record.
    const auto found = m_ValueImageDic.find(value);
    return found != m_ValueImageDic.end() ? found->second : std::string();
}

void SkinInfo::AddIcon(int value, std::string sprite) {
    m_ValueImageDic[value] = std::move(sprite);
}

void FromJson(const nlohmann::json& json, SkinInfo& skin) {
    ReadSkinType(json, "m_Type", skin.m_Type);
    ReadSkinType(json, "m_DefType", skin.m_DefType);
    engine::ReadField(json, "m_Price", skin.m_Price);
    engine::ReadField(json, "m_StoreTexture", skin.m_StoreTexture);
    engine::ReadField(json, "m_StoreUseIcon", skin.m_StoreUseIcon);
    engine::ReadField(json, "m_hexcolor", skin.m_hexcolor);
    // Anything but an array of exactly two numbers keeps the focus already set. Each number is
    // clamped, so [1.4, 0.3] becomes (1, 0.3).
    if (const auto focus = json.find("m_BackgroundFocus"); focus != json.end() && focus->is_array() &&
                                                           focus->size() == 2 && (*focus)[0].is_number() &&
                                                           (*focus)[1].is_number()) {
        const auto fraction = [](const nlohmann::json& n) { return std::clamp(n.get<float>(), 0.0f, 1.0f); };
        skin.m_BackgroundFocus = {fraction((*focus)[0]), fraction((*focus)[1])};
    }
}

}  // namespace core
