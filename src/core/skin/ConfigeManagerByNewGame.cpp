/*
 * Loads the shooter's skin table and answers lookups for the skin in use. Awake fills the skin
 * list, brick colours and plain face from the packaged table; Init then copies the list into a map
 * by type, which the picture, icon and background lookups read, so it must run before them. Those
 * lookups ask the progress store for the current skin on each call, so a change of skin shows at
 * the next lookup. Paths they find are cached in the map's records, not in the list.
 */
#include "core/skin/ConfigeManagerByNewGame.h"

#include <bit>

#include <nlohmann/json.hpp>

#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

constexpr std::string_view kTablePath = "Json/Shooter/Skins";
constexpr int kLargestColoredValue = 8192;

}  // namespace

void ConfigeManagerByNewGame::Awake() {
    SceneSingleton::Awake();
    if (m_ConfigList.empty()) {  // a copy of an authored object keeps its table
        LoadTable();
    }
}

void ConfigeManagerByNewGame::LoadTable() {
    auto& log = foundation::DebugManager::Instance(engine());
    const std::optional<nlohmann::json> table = engine().resources().LoadJson(kTablePath);
    // Returning here leaves the fields as they were before the call.
    if (!table || !table->is_object()) {
        log.LogError("ConfigeManager.LoadTable error: no skin table at " + std::string(kTablePath));
        return;
    }
    engine::ReadField(*table, "m_ConfigList", m_ConfigList);
    engine::ReadField(*table, "blockBg", blockBg);
    std::vector<std::string> colorTexts;
    engine::ReadField(*table, "colors", colorTexts);
    colors.clear();
    for (const std::string& text : colorTexts) {
        engine::Color color = engine::Color::Black();
        if (!engine::ParseHtmlColor(text.c_str(), color)) {
            log.LogError("ConfigeManager.LoadTable error colour: " + text);
        }
        // Pushed even after a failed parse: GetColor finds colours by position, so dropping one
        // would shift those of the larger values.
        colors.push_back(color);
    }
}

void ConfigeManagerByNewGame::Init() {
    for (const SkinInfo& skin : m_ConfigList) {
        m_ConfigDic.try_emplace(skin.m_Type, skin);
    }
    // The face may rest on the records as they stood before, so the next BrickFace works it out
    // again.
    brickFace_.reset();
}

SkinType ConfigeManagerByNewGame::CurrentSkin() {
    return GameDataManager::Instance(engine())->UseSkinType();
}

std::string ConfigeManagerByNewGame::GetSpriteByName(const std::string& name) {
    const auto found = m_ConfigDic.find(CurrentSkin());
    if (found == m_ConfigDic.end()) {
        return {};
    }
    return found->second.GetSpriteByName(engine().resources(), name);
}

engine::Vec2 ConfigeManagerByNewGame::BackgroundFocus() {
    const auto found = m_ConfigDic.find(CurrentSkin());
    return found != m_ConfigDic.end() ? found->second.m_BackgroundFocus : engine::Vec2{0.5f, 0.5f};
}

const std::string& ConfigeManagerByNewGame::BrickFace() {
    const SkinType skin = CurrentSkin();
    // Rebuilt when either input differs from the remembered one. The returned reference points
    // into brickFace_, so a later rebuild changes or invalidates it.
    if (!brickFace_ || brickFace_->skin != skin || brickFace_->blockBg != blockBg) {
        const auto slash = blockBg.find_last_of('/');
        // Only the last path segment is looked up: "UI/DAY/blockBg" asks the skin for "blockBg".
        std::string own = GetSpriteByName(slash == std::string::npos ? blockBg : blockBg.substr(slash + 1));
        brickFace_ = Face{skin, blockBg, own.empty() ? blockBg : std::move(own)};
    }
    return brickFace_->sprite;
}

std::string ConfigeManagerByNewGame::GetValueIcon(int value) {
    const SkinType skin = CurrentSkin();
    auto& log = foundation::DebugManager::Instance(engine());
    const auto found = m_ConfigDic.find(skin);
    if (found == m_ConfigDic.end()) {
        log.LogError("ConfigeManager.GetValueIcon error unkown type: " + std::string(SkinTypeName(skin)));
        return {};
    }
    SkinInfo& record = found->second;
    if (std::string cached = record.GetValueIcon(value); !cached.empty()) {
        return cached;
    }
    // The skin's own folder goes first, then its fallback's. Only a hit is cached, so a missing
    // icon is searched for and logged on each request.
    for (const SkinType folder : {skin, record.m_DefType}) {
        const std::string path = "UI/" + std::string(SkinTypeName(folder)) + "/" + std::to_string(value);
        if (engine().resources().Exists(path)) {
            record.AddIcon(value, path);
            return path;
        }
    }
    log.LogError("ConfigeManager.GetValueIcon error DefType have not icon of num being" +
                 std::to_string(value));
    return {};
}

engine::Color ConfigeManagerByNewGame::GetColor(int value) const {
    if (value < 2 || value > kLargestColoredValue || !std::has_single_bit(static_cast<unsigned>(value))) {
        return engine::Color::Black();
    }
    // The count of trailing zeros is the exponent: 8 is 2^3 and gives index 2, 8192 gives 12. A
    // shorter table yields black.
    const auto index = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(value)) - 1);
    return index < colors.size() ? colors[index] : engine::Color::Black();
}

}  // namespace core
