#pragma once

#include <map>
#include <memory>
#include <utility>

#include "fight/framework/info_table.h"
#include "fight/framework/services/game_config_service.h"

namespace tavro {

/// Serves a fight from the application's configuration. It keeps whatever it has handed out, so the fight goes on
/// unchanged when the application unloads or replaces that.
class UnityGameConfigService : public BaseService, public IGameConfigService {
public:
    std::string_view ClassName() const override { return "UnityGameConfigService"; }

    const FightConfig& GetFightConfig() override;
    bool HasInfo(InfoKind kind, int32_t id) override;
    std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) override;
    /// Asks the hot-update script.
    std::shared_ptr<FightHeroData> GetAssistHero(int32_t assistId) override;
    const EnemyAttributeData& GetEnemyAttribute(int32_t id) override;

private:
    std::shared_ptr<const FightConfig> m_FightConfig;
    std::map<std::pair<InfoKind, int32_t>, std::shared_ptr<const BaseInfo>> m_Rows;
    std::map<int32_t, std::shared_ptr<const EnemyAttributeData>> m_EnemyAttributes;
};

/// Serves a fight from its replay. Only a row that the replay lacks is looked for in the application's configuration.
class UnityReplayConfigService : public UnityGameConfigService {
public:
    std::string_view ClassName() const override { return "UnityReplayConfigService"; }
    /// Raises an error when there is no replay, or when it holds a row twice.
    void DoAwake(IServiceContainer& services) override;

    const FightConfig& GetFightConfig() override;
    bool HasInfo(InfoKind, int32_t) override { return true; }
    std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) override;
    /// Null for a hero that was never picked up, and so is not in the replay.
    std::shared_ptr<FightHeroData> GetAssistHero(int32_t assistId) override;
    const EnemyAttributeData& GetEnemyAttribute(int32_t id) override;

private:
    const GameReplay& Replay() const;

    std::shared_ptr<const GameReplay> m_Replay;
    InfoTable m_InfoDictionary;
};

}  // namespace tavro
