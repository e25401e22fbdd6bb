/*
 * Decides when a fight ends and who has won, then settles it. While the simulation runs, DoUpdate
 * asks for a decision on each tick until there is one, and from then on only counts down the
 * settle delay. Some of the checks start that delay as a side effect. When it has run out, Settle
 * stops the simulation, builds the result and tells the view.
 */
#include "fight/framework/procedure_system.h"

#include <algorithm>

#include "fight/entities/components/c_attribute.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void ProcedureSystem::DoStart() {
    DefeatByProp = false;
    VictoryByProp = false;
}

void ProcedureSystem::DoUpdate(LFloat deltaTime) {
    if (!SimulatorService->IsSimulating) return;

    // Once there is a result the checks no longer run, so later deaths cannot change the winner
    // and the delay is not started afresh every tick.
    if (SettleResult == SettleResult::NoSettle) SettleResult = Decide();
    if (SettleResult == SettleResult::NoSettle) return;

    // The deciding tick already counts towards the wait.
    if (m_SettleDelay > 0) m_SettleDelay -= deltaTime;
    // With a delay of 1 and ticks of 0.5, the deciding tick leaves 0.5 and the next one settles.
    // Without a delay the fight settles in the deciding tick.
    if (m_SettleDelay > 0) return;

    if (SettleResult == SettleResult::TeamAVictory) SettleVictory();
    if (SettleResult == SettleResult::TeamBVictory) SettleDefeat();
}

SettleResult ProcedureSystem::Decide() {
    // Defeat goes first: when both teams fall in one tick, team A has lost.
    if (CheckFightDefeat()) {
        // With OnlyVictory set, whatever would have been a defeat counts as a win for team A,
        // running out of ticks included.
        return ConstStateService->ConstData->OnlyVictory ? SettleResult::TeamAVictory : SettleResult::TeamBVictory;
    }
    return CheckFightVictory() ? SettleResult::TeamAVictory : SettleResult::NoSettle;
}

bool ProcedureSystem::CheckFightDefeat() {
    // A fight that is still undecided in its last tick is lost, unless it is a test fight.
    if (World->Tick >= FightLimits::Ticks.Most && !ConstStateService->IsTestFight) return true;

    const LevelInfo& level = *World->LevelSystem->Info;
    // A score match is decided by time and score alone: fallen teams and the prop flags are not
    // looked at. Only a strict lead wins, so 5 to 5 is a defeat.
    if (level.LevelSpecialMode == LevelSpecialMode::ScoreMatch) return IsOutOfTime() && !LeadsScoreMatch();

    if (TeamAAllDead) {
        // Of the defeats, only a fallen team in Pvp starts the wait.
        if (level.LevelSpecialMode == LevelSpecialMode::Pvp) StartSettleDelay();
        return true;
    }

    // A target time of 0 means that the level has no limit, so the remaining time must not be
    // judged on its own.
    const bool hasTimeLimit = World->LevelSystem->TargetLevelDefeatTime > 0;
    return DefeatByProp || (hasTimeLimit && IsOutOfTime()) || CheckExtraDefeat(level.ExtraDefeatType);
}

bool ProcedureSystem::CheckFightVictory() {
    const LevelSpecialMode mode = World->LevelSystem->Info->LevelSpecialMode;
    if (mode == LevelSpecialMode::ScoreMatch) return IsOutOfTime() && LeadsScoreMatch();

    const bool isWon = mode == LevelSpecialMode::Pvp ? TeamBAllDead : World->LevelSystem->IsLevelEnd;
    if (isWon) StartSettleDelay();
    // A victory by prop alone starts no delay.
    return isWon || VictoryByProp;
}

bool ProcedureSystem::CheckExtraDefeat(LevelExtraDefeatType type) const {
    if (type != LevelExtraDefeatType::NotAiPlayerAllDie) return false;

    // Lost once no human player has a hero left. With no human players at all this holds from the
    // start.
    return std::ranges::none_of(GameStateService->GetGamePlayers(), [this](const GamePlayer* player) {
        return !player->IsAi && World->HeroSystem->GetHeroCount(player->PlayerId) > 0;
    });
}

void ProcedureSystem::StartSettleDelay() { m_SettleDelay = GameConfigService->GetFightConfig().LevelSettleWaitTime; }

bool ProcedureSystem::IsOutOfTime() const { return World->LevelSystem->LevelDefeatTime <= 0; }

bool ProcedureSystem::LeadsScoreMatch() const {
    return World->DataSystem->GetScoreMatch(0) > World->DataSystem->GetScoreMatch(1);
}

void ProcedureSystem::SettleVictory() { Settle(SettleResult::TeamAVictory); }

void ProcedureSystem::SettleDefeat() { Settle(SettleResult::TeamBVictory); }

void ProcedureSystem::Settle(tavro::SettleResult result) {
    // VictoryTeam stays 0 until the fight is settled, which makes any further call do nothing.
    if (VictoryTeam != 0) return;

    VictoryTeam = ToInt(result);
    SimulatorService->StopSimulate();
    // The order matters: SetFightResult copies VictoryTeam and the team status, so both are set
    // first, and the view is told only when FightResult is ready.
    World->DataSystem->SetTeamStatus();
    SetFightResult();
    ViewService->FightEnd(VictoryTeam);
}

void ProcedureSystem::SetFightResult() {
    const DataSystem& statistics = *World->DataSystem;
    FightResult = std::make_shared<tavro::FightResult>(tavro::FightResult{
        .VictoryTeam = VictoryTeam,
        .TickCount = World->Tick,
        .VictoryTick = World->LevelSystem->VictoryTick,
        .Distance = World->LevelSystem->WorldPos.ToInt(),
        .Coin = statistics.GetCoinCount(),
        .LootList = statistics.LootList,
        .TeamResult = statistics.GetTeamStatus(),
        .BossDamage = BossDamage(),
        .TotalDamage = TeamADamage(),
        .KillRatio = statistics.GetKillRatio(),
    });
}

LFloat ProcedureSystem::BossDamage() const {
    const EnemyEntity* boss = World->EnemySystem->BossEnemy;
    // A boss that could not start has no attributes, and was never hurt.
    if (!boss || !boss->GetAttribute()) return LFloat(0);

    const CAttribute& attribute = *boss->GetAttribute();
    const LFloat carriedHp = ConstStateService->ConstData->BossCurHp;
    // A boss may enter already hurt. With 600 carried in, a maximum of 1000 and 450 left, the
    // damage is 150; with 0 carried in, it is counted from the maximum and comes to 550.
    return (carriedHp != 0 ? carriedHp : attribute.MaxHp) - attribute.CurHp;
}

LFloat ProcedureSystem::TeamADamage() const {
    LFloat total;
    for (const auto& [statisticId, contribution] : World->DataSystem->GetFightContribution()) {
        if (contribution.Team == EntityTeam::A) total += contribution.Damage;
    }
    return total;
}

}  // namespace tavro
