/*
 * Runs a player's dragon from set-up through fighting to its departure. DoStart fills in the look,
 * attributes, skills and gauge, and DoUpdate then either flies the dragon in or out or runs a
 * normal turn of moving, casting and charging. A cast is paid for from the gauge. A visiting
 * dragon also counts down its stay, which ends in StartLeaving.
 */
#include "fight/entities/dragon_entity.h"

#include "core/log.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void DragonEntity::DoAwake() {
    EntityType = EntityType::Dragon;
    HasView = true;
}

void DragonEntity::DoStart() {
    BindPlayer();
    // Has to be known before InitLook, which flips the model by it, and before the wander band is
    // set below.
    NeedReverse = World->HeroSystem->GetReverseAttack(PlayerId);
    InitLook();
    RegisterFighterComponents();
    InitAttribute();
    BaseEntity::DoStart();
    InitSkills();

    Transform.Pos = PosBesideShip();
    const LVector2 band = FightConfig->DragonRandomRangeY;
    // Mirrors the band and swaps its ends so that the lower one stays first: with a field height
    // of 20, (2, 5) becomes (15, 18).
    DragonRandomRangeY = NeedReverse ? LVector2(FieldSize.y - band.y, FieldSize.y - band.x) : band;

    const LevelSystem& level = *World->LevelSystem;
    InitGauge(level.CheckRuleDragonStartPoint(PlayerId), ChargePoint, level.CheckRuleDragonPointRate(PlayerId));
}

void DragonEntity::InitLook() {
    const bool hasSuit = Data->DragonFightSuitId >= 1;
    PrefabName = std::to_string(hasSuit ? Data->DragonFightSuitId : Data->DragonId);
    if (hasSuit) WearSuit(FightConfig->DragonSuitReplaceInfoList, Data->DragonFightSuitId);
    PrefabScale = NeedReverse ? -1 : 1;
}

void DragonEntity::InitAttribute() {
    const HeroEntity* mainHero = World->HeroSystem->GetMainHero(PlayerId);
    // Without a main hero the start goes on, with the attributes left as they were.
    if (!mainHero) return DebugService::LogError("未找到主角，无法为飞龙设置属性！");
    Attribute.InitByAttrDic(*mainHero->FightHeroData);
}

void DragonEntity::InitSkills() {
    for (const FightSkill& skill : Data->SkillList) {
        LearnSkill(skill);
        // Every skill is learned, but only one with a DragonSkill main part becomes the skill to
        // cast. If several have one, the last wins.
        if (SkillPart* mainPart = FindMainPart(skill.SkillId, SkillTriggerType::DragonSkill)) {
            DragonSkillId = skill.SkillId;
            SkillMainPart = mainPart;
        }
    }
}

void DragonEntity::DoUpdate(LFloat deltaTime) {
    if (IsPlayerGone()) return DoDestroy();
    // Flying in or out replaces the whole turn: no casting, no charging, and the time of a visit
    // does not run down.
    if (IsEntering) return FlyIn(deltaTime);
    if (IsLeaving) return FlyOut(deltaTime);

    BaseEntity::DoUpdate(deltaTime);
    HandlePos(deltaTime);
    HandleAnimation(deltaTime);
    // Input comes before charging, so points gained in this update can be spent in the next one at
    // the earliest.
    ExecuteInput();
    CountDownVisit(deltaTime);
    ChargeOverTime(FightConfig->DragonTimePoint, deltaTime);
}

void DragonEntity::HandleAnimation(LFloat deltaTime) {
    if (m_SkillAnimRemainTime > 0) {
        AnimationState = DragonAnimationState::Skill;
        m_SkillAnimRemainTime -= deltaTime;
    } else {
        AnimationState = DragonAnimationState::Normal;
    }
}

void DragonEntity::ExecuteInput() {
    if (World->HeroSystem->GetAllowOperate() && Ship().Input->DragonSkill) TriggerSkill();
}

void DragonEntity::TriggerSkill() {
    if (World->LevelSystem->IsLevelWaiting() || DragonSkillId == 0 || Point < ChargePoint) return;
    // A cast that does not start costs nothing and raises no AfterDragonSkill event.
    if (!Skiller.TriggerSingleSkill(DragonSkillId, {.Type = SkillTriggerType::DragonSkill})) return;

    // Points above the price are kept: with ChargePoint 100, a gauge of 130 drops to 30.
    Point -= ChargePoint;
    World->ViewService->ReleaseUltraSkill(*this);
    Skiller.TriggerSkill({.Type = SkillTriggerType::AfterDragonSkill});
}

void DragonEntity::WingmanModeInit(LFloat duration) {
    m_WingmanRemainTime = duration;
    IsEntering = true;
    IsLeaving = false;
    m_TrackEntityId = 0;
    Point = MaxPoint;
    // DoStart sets the position as well, so this must be called after it.
    Transform.Pos = {PosBesideShip().x, FightConfig->DragonWingmanEnterStartPosY};
}

void DragonEntity::CountDownVisit(LFloat deltaTime) {
    // A dragon that stays has 0 here and is left alone. For a visitor the time crosses zero once:
    // 0.05 left minus 0.1 gives -0.05, it starts leaving, and this test stops any repeat.
    if (m_WingmanRemainTime <= 0) return;
    m_WingmanRemainTime -= deltaTime;
    if (m_WingmanRemainTime <= 0) StartLeaving();
}

void DragonEntity::StartLeaving() {
    IsLeaving = true;
    // Reset here because DoUpdate no longer reaches HandleAnimation once IsLeaving is set; a
    // running skill animation would otherwise stay on.
    AnimationState = DragonAnimationState::Normal;
}

}  // namespace tavro
