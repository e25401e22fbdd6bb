/*
 * Holds what both steering modes share: setup, the switches, skill firing, turning a direction
 * into a move order, random draws and the choice of a prop to chase. An update fires skills first
 * and then, while IsAuto is set, hands over to the Pvp or the other steering, which comes back
 * here through Operate, GetRandom and FindPropOffset. Outside Pvp, sensor callbacks gather lane
 * flags and danger counts, and EnterCheck wipes them for the next round. DoStart has to run first,
 * since later calls rely on the player and config pointers that it fetches.
 */
#include "fight/systems/auto_fight.h"

#include <algorithm>

#include "fight/combat/skill_part.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

bool IsCharged(const ChargingEntity& caster, const SkillPart* mainPart) {
    return mainPart && mainPart->GetRemainCd() <= 0 && caster.Point >= ChargingEntity::ChargePoint;
}

/// By how many hits team B is nearer to winning the prop than team A.
LFloat LeadOfTeamB(const EnemyEntity* prop) { return prop->CurHpByPlayerA - prop->CurHpByPlayerB; }

}  // namespace

void AutoFight::DoStart() {
    m_FightConfig = &World->GameConfigService->GetFightConfig();
    m_Random.InitSeed(static_cast<uint64_t>(m_FightConfig->TestRandomSeed));
    m_BelongPlayer = &World->HeroSystem->RequirePlayer(PlayerId);
    m_IsScoreMatch = World->LevelSystem->IsScoreMatch();

    if (IsPvp) {
        m_MoveDistance = m_FightConfig->PvpAiMoveDistance;
    } else {
        m_MoveDistance =
            m_IsScoreMatch ? m_FightConfig->AutoFightMoveDistanceScoreMatch : m_FightConfig->AutoFightMoveDistance;
        // The order fixes the debug list: InitSensors puts the range box in front and InitCells
        // adds the cells after it.
        InitSensors();
        InitCells();
    }

    if (IsAi) {
        // Set directly, because the setters ignore an AI player. The level's disable switches
        // therefore do not apply to it.
        IsAuto = IsAutoAssist = IsAutoDragon = true;
        EnterCheck();
    }
}

void AutoFight::DoUpdate(LFloat deltaTime) {
    // Comes ahead of the IsAuto test, so that skills can still fire by themselves while the player
    // steers.
    UpdateSkills();
    if (!IsAuto) return;
    if (IsPvp) {
        UpdatePvp();
    } else {
        UpdatePve(deltaTime);
    }
}

void AutoFight::SetAutoFight(bool on) {
    on = on && !World->LevelSystem->Info->DisableAutoFight;
    // A repeated "on" stops here, so it neither cuts a pause short nor throws away sensor reports.
    if (IsAi || on == IsAuto) return;
    IsAuto = on;
    if (on) {
        EnterCheck();
    } else {
        Status = AutoFightStatus::Disable;
    }
}

void AutoFight::SetAutoAssist(bool on) {
    if (!IsAi) IsAutoAssist = on && !World->LevelSystem->Info->DisableAutoAssistSkill;
}

void AutoFight::SetAutoDragon(bool on) {
    if (!IsAi) IsAutoDragon = on;
}

void AutoFight::PauseAuto() {
    if (IsAi || !IsAuto) return;
    Status = AutoFightStatus::Wait;
    m_WaitTime = m_FightConfig->PauseAutoTime;
}

// The sensors only set flags and add to counts, so without this wipe an enemy or bullet long gone
// would go on steering the ship.
void AutoFight::EnterCheck() {
    Status = AutoFightStatus::Check;
    LeftAttack = MidAttack = RightAttack = false;
    m_Danger = {};
}

void AutoFight::UpdateSkills() {
    constexpr int firstSlot = 1;
    const AssistSkillerEntity* caster = m_BelongPlayer->AssistSkiller;
    if (IsAutoAssist && caster && IsCharged(*caster, caster->Skill1MainPart) && caster->CheckAutoCast(firstSlot)) {
        FireSkill(OperateType::AssistSkill);
    }

    const DragonEntity* dragon = m_BelongPlayer->Dragon;
    if (IsAutoDragon && dragon && IsCharged(*dragon, dragon->SkillMainPart) && dragon->CheckAutoCast()) {
        FireSkill(OperateType::DragonSkill);
    }
}

void AutoFight::FireSkill(OperateType skill) {
    if (!IsAi) return World->InputService->AddInput(skill, /*isAuto=*/true);
    PlayerInput& input = *m_BelongPlayer->Input;
    (skill == OperateType::AssistSkill ? input.AssistSkill : input.DragonSkill) = true;
}

void AutoFight::Operate(AutoFightDirection direction) {
    m_CurDirection = direction;

    // Not clamped: a target below the field borrows from x, and so unpacks as one at the very top.
    const LVector2 target = ShipPos() + Step(direction);
    // Whole units only. If InputRange were 10000, a target of (700, 250) would pack to 7000250.
    const int packedTarget = target.x.ToInt() * IInputService::InputRange + target.y.ToInt();
    if (IsAi) {
        m_BelongPlayer->Input->MovePos = packedTarget;
    } else {
        World->InputService->AddInput(OperateType::Move, packedTarget, /*isAuto=*/true);
    }
}

// Row 0 is the front and column 0 the left. With a move distance of 50, RightBack (8) has row 2
// and column 2 and gives (50, -50), while Front (1) gives (0, 50).
LVector2 AutoFight::Step(AutoFightDirection direction) const {
    const int row = ToInt(direction) / GridSide;
    const int column = ToInt(direction) % GridSide;
    return {m_MoveDistance * (column - 1), m_MoveDistance * (1 - row)};
}

LVector2 AutoFight::ShipPos() const { return m_BelongPlayer->Transform.Pos; }

/// The least and the greatest x that the ship can reach with its present formation.
LVector2 AutoFight::ReachX() const {
    const LVector2 range = World->HeroSystem->GetPlayerPosRangeX();
    const LVector2 room = World->HeroSystem->GetHeroPosXFix(m_BelongPlayer->EntityTeam);
    return {range.x - room.x, range.y + room.y};
}

int AutoFight::GetRandom(int min, int max) {
    return IsAi ? World->RandomService->Range(min, max) : m_Random.Range(min, max);
}

int AutoFight::DrawKeepFrames() {
    const LVector2 range = m_FightConfig->AutoFightKeepFrame;
    // The upper bound of a draw is exclusive, so 1 is added to let the configured maximum come up
    // too.
    return GetRandom(range.x.ToInt(), (range.y + 1).ToInt());
}

// Every ship judges the props as team B would, and may settle on one that is already dead.
void AutoFight::ChooseProp() {
    // With a limit of 300, a prop at 500 for A and 700 for B is kept, as B trails by 200; at 900
    // for B it trails by 400 and a new choice is made.
    const bool isWorthChasing =
        m_CatchProp && !m_CatchProp->IsBeIgnored() && -LeadOfTeamB(m_CatchProp) <= m_FightConfig->PvpAiGiveUpPropHp;
    if (isWorthChasing) return;

    const auto props = World->EnemySystem->GetPvpProp();
    // With an empty list the old prop stays in m_CatchProp, which is why FindPropOffset tests it
    // again.
    if (!props.empty()) m_CatchProp = *std::ranges::max_element(props, {}, LeadOfTeamB);
}

/// How far to the right of the ship the prop worth chasing is; none when there is no such prop near enough.
std::optional<LFloat> AutoFight::FindPropOffset() {
    ChooseProp();
    if (!m_CatchProp || m_CatchProp->IsBeIgnored()) return std::nullopt;
    const LFloat offset = m_CatchProp->Transform.Pos.x - ShipPos().x;
    if (Abs(offset) > m_FightConfig->PvpAiSearchPropDistance) return std::nullopt;
    return offset;
}

}  // namespace tavro
