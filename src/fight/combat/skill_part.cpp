/*
 * Keeps a part's cooldown, paces its casts and tracks the bullet boxes it has released. DoUpdate
 * first polls for an automatic start, then repeats a running cast once its gap has elapsed, and
 * last advances the cooldown. The cooldown rests on a target length, an elapsed time and a
 * finished flag, and a target of -1 locks it against both time and outside changes. Init must come
 * first, as it sets the first target.
 */
#include "fight/combat/skill_part.h"

#include "core/lists.h"
#include "fight/combat/percent.h"
#include "fight/combat/skill.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

/// A main hero has no role of its own: it answers to the skill balls that its ultimate listens for.
void NoteMainHeroUltraType(BaseEntity& owner, const SkillContext& context) {
    if (context.Info->SkillType != SkillType::Ultra || context.PartInfo->TriggerType != SkillTriggerType::Ball) return;
    auto* hero = dynamic_cast<HeroEntity*>(&owner);
    if (hero && hero->HeroType() == HeroType::Main) {
        hero->MainHeroUltraType = context.PartInfo->TriggerSelector;
    }
}

// Without a player or an assist caster the rate is zero, which leaves the cooldown at its normal
// speed.
LFloat AssistCdRate(const BaseEntity& owner) {
    const GamePlayer* player = owner.World->HeroSystem->GetPlayer(owner.PlayerId);
    return player && player->AssistSkiller ? player->AssistSkiller->CdRate : LFloat();
}

}  // namespace

SkillPart::SkillPart(Skill& skill, const SkillContext& context)
    : SkillId(skill.SkillId),
      SkillPartId(context.PartInfo->SkillPartId),
      PartInfo(context.PartInfo),
      Context(context),
      World(skill.BelongEntity->World),
      BelongEntity(skill.BelongEntity),
      BelongSkill(&skill) {}

void SkillPart::Init() {
    // A custom InitCdTime of 0 makes the part ready at once.
    m_TargetCdTime = PartInfo->CustomInitCd ? PartInfo->InitCdTime : PartInfo->CdTime;
    NoteMainHeroUltraType(*BelongEntity, Context);
}

void SkillPart::DoUpdate(LFloat deltaTime) {
    if (CheckAutoTrigger()) StartCast({}, 0);

    if (m_IsCasting) {
        // With no gap, the tick of a polled start also makes the second cast.
        if (m_CastGapTime >= PartInfo->CastGapTime) {
            // A blocking control ends the whole sequence rather than delaying the next cast, and
            // the return skips this tick's UpdateCd below.
            if (!CheckCanCast()) return CastEnd();
            Cast({}, 0);
        }
        m_CastGapTime += ToMilliseconds(deltaTime);
    }

    UpdateCd(deltaTime);
}

bool SkillPart::CheckCd() const {
    const SkillTriggerType trigger = PartInfo->TriggerType;
    // Passive and Ai parts count as ready whatever the timer says, and UpdateCd therefore never
    // advances theirs.
    return m_TargetCdTime == 0 || m_CdFinish || trigger == SkillTriggerType::Passive || trigger == SkillTriggerType::Ai;
}

void SkillPart::UpdateCd(LFloat deltaTime) {
    if (CheckCd() || IsCdLocked()) return;

    // The fraction of a millisecond is lost every tick, so a small rate may have no effect at all.
    const LFloat elapsed = deltaTime * 1000 * PercentFactor(CdRate());
    // The rate is a percentage: a tick of 0.05 s at rate 20 adds 0.05 * 1000 * 1.2 = 60 ms.
    m_CdTime = (LFloat(m_CdTime) + elapsed).ToInt();
    if (m_CdTime >= m_TargetCdTime) {
        m_CdFinish = true;
        // The surplus is kept: with a target of 1000, reaching 1023 leaves 23 ms.
        m_CdTime -= m_TargetCdTime;
    }
}

// CustomCdType is decided first; only its SkillType value goes on to the second switch, where the
// skill's own type picks the rate.
LFloat SkillPart::CdRate() const {
    switch (PartInfo->CustomCdType) {
        case CustomCdType::GeneralCdRate: return BelongAttribute().GeneralSkillCdRate;
        case CustomCdType::AutoCdRate: return BelongAttribute().AutoSkillCdRate;
        case CustomCdType::SkillType: break;
        default: return {};
    }
    switch (Context.Info->SkillType) {
        case SkillType::General: return BelongAttribute().GeneralSkillCdRate;
        case SkillType::Auto: return BelongAttribute().AutoSkillCdRate;
        case SkillType::Assist: return AssistCdRate(*BelongEntity);
        default: return {};
    }
}

LFloat SkillPart::GetRemainCd() const {
    if (CheckCd() || IsCdLocked()) return {};
    // CdRate is not counted in: at rate 100 the real wait is half of this figure.
    return LFloat(m_TargetCdTime - m_CdTime) / 1000;
}

void SkillPart::FinishCd() {
    m_CdFinish = true;
    // Zeroing the elapsed time means that a forced finish carries nothing over, unlike a cooldown
    // that runs out in UpdateCd.
    m_CdTime = 0;
}

void SkillPart::ClearCd() {
    if (!IsCdLocked()) FinishCd();
}

void SkillPart::CutDownCd(int val) {
    // Only the elapsed time moves here. Even a cut that covers the whole remainder makes the part
    // ready only at the next UpdateCd, which sets the flag.
    if (!IsCdLocked()) m_CdTime += val;
}

void SkillPart::CutDownCdByPer(LFloat ratio) {
    // The ratio is a share of the full length, not of what remains: 0.25 on a target of 8000 adds
    // 2000 ms.
    if (!IsCdLocked()) m_CdTime = (LFloat(m_CdTime) + ratio * m_TargetCdTime).ToInt();
}

void SkillPart::AddBulletBoxRef(int entityId) { m_BulletBoxList.push_back(entityId); }

void SkillPart::RemoveBulletBoxRef(int entityId) { RemoveFirst(m_BulletBoxList, entityId); }

void SkillPart::ClearBulletBox() {
    if (m_BulletBoxList.empty()) return;
    // The loop runs over a snapshot because dropping references may edit m_BulletBoxList on the
    // way. An id that no longer leads to a bullet box is just dropped.
    for (const int id : Snapshot(m_BulletBoxList)) {
        BelongSkill->BelongSkiller->RemoveBulletBoxRef(SkillId, SkillPartId, id);
        if (auto* box = dynamic_cast<BulletBoxEntity*>(World->GameStateService->GetEntity(id))) box->DestroyByBelong();
    }
    m_BulletBoxList.clear();
}

CAttribute& SkillPart::BelongAttribute() const { return BelongSkill->BelongAttribute(); }

void SkillPart::ListState(StateFields& fields) const {
    fields.Add("SkillId", SkillId);
    fields.Add("SkillPartId", SkillPartId);
    fields.Add("m_CastGapTime", m_CastGapTime);
    fields.Add("m_CastTotalCount", m_CastTotalCount);
    fields.Add("m_CastedCount", m_CastedCount);
    fields.Add("m_CdFinish", m_CdFinish);
    fields.Add("m_CdTime", m_CdTime);
    fields.Add("m_IsCasting", m_IsCasting);
    fields.AddList("m_BulletBoxList", m_BulletBoxList);
}

}  // namespace tavro
