#pragma once

#include <memory>
#include <vector>

#include "fight/framework/base_service.h"
#include "fight/framework/records/enums/fight_enums.h"

namespace tavro {

struct FightAdditionalRule;
struct FightConstData;
struct GameReplay;

/// The fixed settings of a fight. The caller sets them before `GameLogic::DoStart`.
class IConstStateService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IConstStateService";

    /// The extra rules of a player; empty when there is no such player.
    virtual const std::vector<FightAdditionalRule>& GetRuleList(int32_t playerIndex) const = 0;
    /// 0 for a team past the last.
    virtual int32_t GetPlayerCountInTeam(int32_t teamIndex) const = 0;
    /// `UpdateDeltaTime`; raises an argument error unless it is positive.
    int32_t TickLength() const;

    bool IsTestFight = false;  ///< Always drops loot and has no tick limit.
    int32_t TestBossId = 0;
    int32_t TestBossAiType = 0;
    int32_t TestBackground = 0;
    tavro::FightMode FightMode = FightMode::Client;
    bool IsReconnectMode = false;
    int32_t LocalPlayerId = 0;
    int32_t UpdateDeltaTime = 0;     ///< The tick length in milliseconds.
    float UpdateDeltaTimeFloat = 0;  ///< The same in seconds, worked out at start for the presentation.
    std::shared_ptr<FightConstData> ConstData;
    std::shared_ptr<tavro::GameReplay> GameReplay;  ///< Needed in Replay mode.
    int32_t TargetFightVersion = 0;
};

class ConstStateService final : public BaseService, public IConstStateService {
public:
    std::string_view ClassName() const override { return "ConstStateService"; }
    void DoStart() override;

    const std::vector<FightAdditionalRule>& GetRuleList(int32_t playerIndex) const override;
    int32_t GetPlayerCountInTeam(int32_t teamIndex) const override;
};

}  // namespace tavro
