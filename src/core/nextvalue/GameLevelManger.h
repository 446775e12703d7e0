#pragma once
// The level table "Json/Level": one record per level with its speed level, next-value weights,
// start board, time and mission. Prepared for the stored level in game mode 2; the shooter's
// rules draw next values from the store's weights in every mode.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/nextvalue/ValuePer.h"
#include "engine/log/Log.h"
#include "foundation/SceneSingleton.h"

namespace core {

enum class Missiontype { Position = 1, Mergenum = 2, Existnum = 3 };

struct ShootLevel {
    int Level = 0;
    int Speedlevel = 0;
    int N2 = 0, N4 = 0, N8 = 0, N16 = 0, N32 = 0, N64 = 0, N128 = 0, N256 = 0, N512 = 0, N1024 = 0, N2048 = 0,
        N4096 = 0, N8192 = 0;
    /// Start board row by row, five cells per row, comma separated ("" cell = 0).
    std::string Picture;
    float Time = 0;
    Missiontype type = Missiontype::Position;
    std::string detail;
    int Reward = 0;
};

struct ShootLevelJson {
    std::vector<ShootLevel> Data;
};

void FromJson(const nlohmann::json& json, ShootLevel& level);
void FromJson(const nlohmann::json& json, ShootLevelJson& document);

class GameLevelManger
    : public engine::Cloneable<GameLevelManger, foundation::SceneSingleton<GameLevelManger>> {
public:
    std::map<int, ShootLevel> m_levelData;
    int m_CurLevel = 0;
    int m_CurSpeedLevel = 0;
    std::vector<ValuePer> m_CurValuePercent;
    std::map<int, std::vector<int>> m_CurBricksDic;
    float m_CurOverTime = 0;
    Missiontype m_CurMission = Missiontype::Position;
    std::map<int, int> m_MissionData;
    int m_CurReward = 0;

    /// Loads the level table; in mode 2 prepares the stored level.
    void Init() override;
    /// Prepares one level record (errors logged with the prefix "GameLevelManger.").
    void RefreshLevelData(int levelNum);

private:
    void LogError(const std::string& message,
                  const engine::Log::Where& where = engine::Log::Where::current());
};

}  // namespace core
