/*
 * Holds a fighter's skills, updates them and passes fight events on to them. m_SkillList is the
 * working list that lookups, events and cooldown changes go through, while m_OwnedSkills keeps the
 * objects alive after they leave it. Events are first filtered by the merged trigger set, then
 * offered to each listed skill. Emitter ids are kept both here and in the skill part that started
 * them.
 */
#include "fight/entities/components/c_skiller.h"

#include <algorithm>

#include "core/lists.h"
#include "fight/combat/skill.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

bool IsOfType(const Skill& skill, SkillType type) {
    return type == SkillType::Undefined || skill.Info->SkillType == type;
}

}  // namespace

CSkiller::CSkiller() = default;
CSkiller::~CSkiller() = default;

void CSkiller::DoStart() { BelongAttribute = Entity->GetAttribute(); }

void CSkiller::DoUpdate(LFloat deltaTime) {
    const LevelSystem& level = *Entity->World->LevelSystem;
    if ((level.IsLevelWaiting() || level.IsVictory) && !Entity->AlwaysUpdateSkill()) return;

    // The copy lets a skill add or remove others while the loop runs. A skill removed meanwhile
    // still gets this update, and its pointer holds because m_OwnedSkills is not shortened.
    for (Skill* skill : Snapshot(m_SkillList)) skill->DoUpdate(deltaTime);
}

void CSkiller::AddSkill(int id, int lv, LFloat effect, LFloat extraValue) {
    if (id == 0) return;
    if (GetSkill(id)) return EnableSkill(id);

    const SkillInfo& info = Entity->World->GameConfigService->RequireInfo<SkillInfo>(id);
    Skill& skill = *m_OwnedSkills.emplace_back(std::make_unique<Skill>());
    skill.SkillId = id;
    skill.BelongEntity = Entity;
    skill.BelongSkiller = this;
    // A level below 1 counts as 1. The skill joins the list only after this call, so GetSkill does
    // not find it during its own set-up.
    skill.InitSkill(info, std::max(lv, 1), effect, extraValue);

    m_SkillList.push_back(&skill);
    // TriggerSkill drops an event whose type is not in this set before asking any skill, so a
    // trigger that a skill gains later is not heard through it.
    m_Triggers |= skill.Triggers;
}

// An unknown id gives null, which matches nothing in the list. m_Triggers keeps the removed
// skill's types, which costs at most a fruitless round of offers. Adding the id again builds a new
// Skill.
void CSkiller::RemoveSkill(int id) { std::erase(m_SkillList, GetSkill(id)); }

void CSkiller::EnableSkill(int id) {
    if (Skill* skill = GetSkill(id)) skill->Enabled = true;
}

void CSkiller::DisableSkill(int id) {
    if (Skill* skill = GetSkill(id)) skill->Enabled = false;
}

void CSkiller::DisableAllSkill() {
    for (Skill* skill : m_SkillList) skill->Enabled = false;
}

Skill* CSkiller::GetSkill(int id) const {
    const auto found = std::ranges::find(m_SkillList, id, &Skill::SkillId);
    return found != m_SkillList.end() ? *found : nullptr;
}

SkillPart* CSkiller::GetSkillPart(int skillId, int partId) const {
    Skill* skill = GetSkill(skillId);
    if (!skill) return nullptr;

    const std::span<SkillPart> parts = skill->GetPartList();
    const auto found = std::ranges::find(parts, partId, &SkillPart::SkillPartId);
    return found != parts.end() ? &*found : nullptr;
}

bool CSkiller::OfferToSkills(const SkillEvent& event) {
    bool accepted = false;
    // The |= does not short-circuit, so the remaining skills get the event even after one has
    // accepted it.
    for (Skill* skill : Snapshot(m_SkillList)) accepted |= skill->TriggerSkill(event);
    return accepted;
}

bool CSkiller::TriggerSingleSkill(int skillId, const SkillEvent& event) {
    Skill* skill = GetSkill(skillId);
    // Goes straight to the skill, without the m_Triggers filter.
    return skill && skill->TriggerSkill(event);
}

void CSkiller::ClearCd(SkillType type) {
    for (Skill* skill : m_SkillList) {
        if (IsOfType(*skill, type)) skill->ClearCd();
    }
}

void CSkiller::CutDownCd(int skillId, int time) {
    if (Skill* skill = GetSkill(skillId)) skill->CutDownCd(time);
}

void CSkiller::CutDownCd(SkillType type, int time) {
    for (Skill* skill : m_SkillList) {
        if (IsOfType(*skill, type)) skill->CutDownCd(time);
    }
}

void CSkiller::CutDownCdByPer(SkillType type, LFloat ratio) {
    for (Skill* skill : m_SkillList) {
        if (IsOfType(*skill, type)) skill->CutDownCdByPer(ratio);
    }
}

void CSkiller::AddBulletBoxRef(int skillId, int partId, int entityId) {
    // Recorded here even when the skill has been removed and GetSkillPart gives null, so that
    // ClearBulletBox still reaches the emitter.
    m_BulletBoxList.push_back(entityId);
    if (SkillPart* part = GetSkillPart(skillId, partId)) part->AddBulletBoxRef(entityId);
}

void CSkiller::RemoveBulletBoxRef(int skillId, int partId, int entityId) {
    RemoveFirst(m_BulletBoxList, entityId);
    if (SkillPart* part = GetSkillPart(skillId, partId)) part->RemoveBulletBoxRef(entityId);
}

void CSkiller::ClearBulletBox() {
    const IGameStateService& store = *Entity->World->GameStateService;
    // Works on a copy, so the loop stays valid if an emitter's end calls RemoveBulletBoxRef. Ids
    // that do not lead to a BulletBoxEntity are skipped.
    for (const int id : Snapshot(m_BulletBoxList)) {
        if (auto* emitter = dynamic_cast<BulletBoxEntity*>(store.GetEntity(id))) emitter->DestroyByBelong();
    }
}

void CSkiller::ListState(StateFields& fields) const {
    fields.AddList("m_BulletBoxList", m_BulletBoxList);
    fields.AddList("m_SkillList", m_SkillList);
}

}  // namespace tavro
