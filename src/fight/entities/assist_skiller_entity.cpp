/*
 * Runs a player's assist caster: it takes its gauge, refund and cooldown rates from the level's
 * rules at the start, installs its skills, then follows the ship and casts. Each update moves it,
 * reads the input and only then charges, so a cast is paid from points gained earlier. Input goes
 * through `TriggerSkill` to `Cast`, which takes the cost from the gauge. `CheckAutoCast` only
 * judges the moment and spends nothing.
 */
#include "fight/entities/assist_skiller_entity.h"

#include "core/checked.h"
#include "core/log.h"
#include "fight/combat/skill.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/guide_missions.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

/// A healing skill is cast automatically at or below this mean share of hit points.
constexpr LFloat AutoHealHpShare = LFloat::Raw(800);

}  // namespace

void AssistSkillerEntity::DoAwake() { EntityType = EntityType::AssistSkiller; }

void AssistSkillerEntity::DoStart() {
    BindPlayer();
    ApplyLevelRules();
    RegisterFighterComponents();
    InitAttribute();
    BaseEntity::DoStart();

    AddModeSkills();
    // Without `Data` both ids stay 0 and both main parts null, so the gauge has no skill to charge
    // for and `Cast` refuses either slot.
    if (Data) AddSkill(Data->AssistSkill1, Data->AssistSkillLevel1, Data->AssistSkill2, Data->AssistSkillLevel2);
    World->LevelSystem->CheckRuleAddSkill(*this);
}

void AssistSkillerEntity::ApplyLevelRules() {
    const LevelSystem& level = *World->LevelSystem;
    // The ceiling handed over is one `ChargePoint` above the rule's maximum: if that were 100, a
    // rule of 300 would give 400.
    InitGauge(level.CheckRuleStartAssistPoint(PlayerId), level.CheckRuleAssistSkillMaxPoint(PlayerId) + ChargePoint,
              level.CheckRuleAssistSkillPointRate(PlayerId));
    ReturnPointRate = level.CheckRuleAssistSkillReturnRate(PlayerId);
    CdRate = level.CheckRuleAssistSkillCdRate(PlayerId);
}

// Takes the main hero's two values once, at the start; no later step here refreshes them. Without
// a main hero it logs the error and the start goes on with the values unchanged.
void AssistSkillerEntity::InitAttribute() {
    const HeroEntity* mainHero = World->HeroSystem->GetMainHero(PlayerId);
    if (!mainHero) return DebugService::LogError("未找到主角，无法为支援技施法者设置属性！");
    Attribute.Atk = mainHero->Attribute.Atk;
    Attribute.AssistSkillMakeDamageIncrease = mainHero->Attribute.AssistSkillMakeDamageIncrease;
}

// The three checks are independent, so one level can get several of these sets. All of them are
// added at skill level 1.
void AssistSkillerEntity::AddModeSkills() {
    if (World->ConstStateService->ConstData->MissionId != FirstGuideMission) {
        Skiller.AddSkill(FightConfig->SuperStarSkillId, 1);
        Skiller.AddSkill(FightConfig->RushSkillId, 1);
    }
    if (World->LevelSystem->IsPvp()) {
        for (const int32_t skillId : FightConfig->PvpSpecialSkill) Skiller.AddSkill(skillId, 1);
    }
    if (World->LevelSystem->Info->EnableWingman) {
        for (const int32_t skillId : FightConfig->WingmanSkillList) Skiller.AddSkill(skillId, 1);
    }
}

void AssistSkillerEntity::AddSkill(int32_t skill1, int32_t skillLv1, int32_t skill2, int32_t skillLv2) {
    // Returning before the ids are stored keeps `Skill1` at 0, which also tells `HasSkillToCharge`
    // that there is nothing to charge for.
    if (AreAssistSkillsForbidden()) return;
    Skill1 = skill1;
    Skill2 = skill2;
    Skiller.AddSkill(skill1, skillLv1);
    Skiller.AddSkill(skill2, skillLv2);
    // The parts are looked up only once both skills are installed.
    Skill1MainPart = FindMainPart(skill1, SkillTriggerType::AssistSkill);
    Skill2MainPart = FindMainPart(skill2, SkillTriggerType::AssistSkill);
}

void AssistSkillerEntity::SetExtraSkill(int32_t skillId) {
    if (skillId == 0) return;
    Skiller.AddSkill(skillId, 1);
    ExtraSkillMainPart = FindMainPart(skillId, SkillTriggerType::ExtraSkill);
}

void AssistSkillerEntity::RemoveExtraSkill(int32_t skillId) {
    Skiller.RemoveSkill(skillId);
    // The part belonged to the removed skill, so the pointer must not outlive it.
    ExtraSkillMainPart = nullptr;
}

bool AssistSkillerEntity::AreAssistSkillsForbidden() const {
    const LevelSystem& level = *World->LevelSystem;
    return level.CheckRuleNoAssistSkill() || level.Info->DisableAssistSkill;
}

void AssistSkillerEntity::DoUpdate(LFloat deltaTime) {
    // Comes first because the steps below reach through the ship.
    if (IsPlayerGone()) return;
    BaseEntity::DoUpdate(deltaTime);
    // Moving before the input is read lets a cast start from the ship's present position.
    Transform.Pos = Ship().Transform.Pos;
    ExecuteInput();
    ChargeOverTime(FightConfig->AssistSkillTimePoint, deltaTime);
}

void AssistSkillerEntity::ExecuteInput() {
    // The player's button reaches slot 1 only.
    if (World->HeroSystem->GetAllowOperate() && Ship().Input->AssistSkill) TriggerSkill(1);
}

// A slot other than 1 or 2 does nothing.
void AssistSkillerEntity::TriggerSkill(int32_t slot) {
    if (AreAssistSkillsForbidden() || World->LevelSystem->IsLevelWaiting()) return;
    if (slot == 1) Cast(Skill1, Skill1MainPart);
    if (slot == 2) Cast(Skill2, Skill2MainPart);
}

void AssistSkillerEntity::Cast(int32_t skillId, const SkillPart* mainPart) {
    if (!mainPart) return;
    // `TriggerSelector` is the price in whole charges: 2 with a `ChargePoint` of 100 costs 200.
    const int32_t cost = mainPart->PartInfo->TriggerSelector * ChargePoint;
    // The order matters: the skill is not triggered unless the gauge can pay, and the points are
    // not taken unless the trigger succeeds.
    if (Point < cost || !Skiller.TriggerSingleSkill(skillId, {.Type = SkillTriggerType::AssistSkill})) return;

    Point -= cost;
    // The refund is reckoned from the full cost: at a rate of 0.25, a cast of 200 gives back 50.
    if (ReturnPointRate > 0) Point += cost * ReturnPointRate;
    World->ViewService->ReleaseAssistSkill(skillId, EntityTeam);
}

// The gauge is not looked at here, as `Cast` checks it. Any slot but 1 is read as the second, and
// a skill type without a case answers false.
bool AssistSkillerEntity::CheckAutoCast(int32_t slot) const {
    const Skill* skill = Skiller.GetSkill(slot == 1 ? Skill1 : Skill2);
    if (!skill) return false;
    switch (skill->Info->AssistSkillType) {
        case AssistSkillType::Normal: return CheckEnemyInRange();
        case AssistSkillType::Heal: return DoHeroesNeedHealing();
    }
    return false;
}

bool AssistSkillerEntity::DoHeroesNeedHealing() const {
    const auto heroes = World->HeroSystem->GetHeroes(PlayerId);
    // Also keeps the division below from a count of zero.
    if (heroes.empty()) return false;
    LFloat total;
    for (const HeroEntity* hero : heroes) total += hero->Attribute.GetHpPercent();
    // The mean decides, not the weakest hero. Raw shares of 600, 900 and 900 average exactly 800,
    // which still counts as needing healing.
    return total / Count(heroes) <= AutoHealHpShare;
}

void AssistSkillerEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("EntityType", EntityType);
    fields.Add("Attribute", Attribute);
    fields.Add("Skiller", Skiller);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
