/*
 * Reads the level table and unpacks one record into the m_Cur fields and m_MissionData. Init loads
 * the table, clears what an earlier level left in the containers and, in level mode with a stored
 * level other than 0, hands over to RefreshLevelData. That method turns the weight columns into
 * value and weight pairs, the comma-separated picture into five brick columns, and the detail text
 * into mission numbers whose layout depends on the mission type. Bad input is logged, not thrown.
 */
#include "core/nextvalue/GameLevelManger.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/ReadJson.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/util/Json.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

constexpr int kMaxPositionEntries = 35;
constexpr int kLevelMode = 2;

// Empty tokens are kept, because a token's position carries meaning: "2,,4" gives "2", "" and "4",
// and an empty text gives one empty token. The views point into the caller's string, which must
// outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> tokens;
    while (true) {
        const std::size_t comma = text.find(',');
        tokens.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return tokens;
        }
        text.remove_prefix(comma + 1);
    }
}

/// A cell or mission number: the decimal token, 0 when empty or not a number.
int TokenNumber(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be consumed, so "12x" gives 0 and not 12. A leading space or a number
    // too large for int also gives 0.
    return error == std::errc{} && end == token.data() + token.size() ? value : 0;
}

}  // namespace

void FromJson(const nlohmann::json& json, ShootLevel& level) {
    engine::ReadField(json, "Level", level.Level);
    engine::ReadField(json, "Speedlevel", level.Speedlevel);
    engine::ReadField(json, "N2", level.N2);
    engine::ReadField(json, "N4", level.N4);
    engine::ReadField(json, "N8", level.N8);
    engine::ReadField(json, "N16", level.N16);
    engine::ReadField(json, "N32", level.N32);
    engine::ReadField(json, "N64", level.N64);
    engine::ReadField(json, "N128", level.N128);
    engine::ReadField(json, "N256", level.N256);
    engine::ReadField(json, "N512", level.N512);
    engine::ReadField(json, "N1024", level.N1024);
    engine::ReadField(json, "N2048", level.N2048);
    engine::ReadField(json, "N4096", level.N4096);
    engine::ReadField(json, "N8192", level.N8192);
    engine::ReadField(json, "Picture", level.Picture);
    engine::ReadField(json, "Time", level.Time);
    engine::ReadField(json, "type", level.type);
    engine::ReadField(json, "detail", level.detail);
    engine::ReadField(json, "Reward", level.Reward);
}

void FromJson(const nlohmann::json& json, ShootLevelJson& document) {
    engine::ReadField(json, "Data", document.Data);
}

void GameLevelManger::LogError(const std::string& message, const engine::Log::Where& where) {
    foundation::DebugManager::Instance(engine()).LogError("GameLevelManger." + message, where);
}

void GameLevelManger::Init() {
    m_levelData.clear();
    if (const auto document = config::ReadJson::GetT<ShootLevelJson>(engine().resources(), "Level")) {
        for (const ShootLevel& level : document->Data) {
            // When two records carry the same level number, the first one stays.
            m_levelData.try_emplace(level.Level, level);
        }
    }
    m_CurValuePercent.clear();
    m_CurBricksDic.clear();
    m_MissionData.clear();
    const GameDataManager& store = *GameDataManager::Instance(engine());
    if (store.GameMode() == kLevelMode && store.GameLevel() != 0) {
        RefreshLevelData(store.GameLevel());
    }
}

void GameLevelManger::RefreshLevelData(int levelNum) {
    // The upper bound is the number of records, so the table is expected to number its levels from
    // 1 without gaps. With levels 1, 2 and 4, level 3 passes this check and is caught by the
    // lookup below, while 4 is refused here.
    if (levelNum < 1 || levelNum > static_cast<int>(m_levelData.size())) {
        LogError("GetLevelData args is error, value = " + std::to_string(levelNum));
        return;
    }
    const auto found = m_levelData.find(levelNum);
    if (found == m_levelData.end()) {
        LogError("GetLevelData m_levelData has not key, value = " + std::to_string(levelNum));
        return;
    }
    const ShootLevel& level = found->second;
    m_CurLevel = levelNum;
    m_CurSpeedLevel = level.Speedlevel;
    const int weights[] = {level.N2,    level.N4,    level.N8,   level.N16,  level.N32,
                           level.N64,   level.N128,  level.N256, level.N512, level.N1024,
                           level.N2048, level.N4096, level.N8192};
    m_CurValuePercent.clear();
    // The value doubles with each weight, so the array must stay in ascending order: the third
    // weight, N8, is paired with 8 and the thirteenth with 8192.
    int value = 2;
    for (const int weight : weights) {
        m_CurValuePercent.push_back({value, weight});
        value *= 2;
    }

    m_CurBricksDic.clear();
    if (level.Picture.empty()) {
        LogError("RefreshLevelData json data Picture error,value =" + level.Picture);
        return;
    }
    const std::vector<std::string_view> cells = SplitCommas(level.Picture);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The key is the column and the place in its vector is the row: cell 7 goes to column 2,
        // row 1. Empty cells are stored as 0, which keeps the rows of all columns aligned.
        m_CurBricksDic[static_cast<int>(i % 5)].push_back(TokenNumber(cells[i]));
    }
    m_CurOverTime = level.Time;
    m_CurMission = level.type;

    if (level.detail.empty()) {
        LogError("RefreshLevelData level.detail IsNullOrEmpty");
        return;
    }
    const std::vector<std::string_view> tokens = SplitCommas(level.detail);
    m_MissionData.clear();
    if (m_CurMission == Missiontype::Position) {
        if (tokens.size() > static_cast<std::size_t>(kMaxPositionEntries)) {
            LogError("RefreshLevelData level.detail 数据过多");
        }
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            m_MissionData[static_cast<int>(i)] = TokenNumber(tokens[i]);
        }
    } else {
        if (tokens.size() % 2 != 0) {
            LogError("RefreshLevelData level.detail error 不是偶数");
        }
        // The tokens are read as key and number pairs: "8,3,16,1" gives 8 → 3 and 16 → 1. A last
        // token without a partner is left out, and a repeated key keeps its last number.
        for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
            m_MissionData[TokenNumber(tokens[i])] = TokenNumber(tokens[i + 1]);
        }
    }
    m_CurReward = level.Reward;
}

}  // namespace core
