/*
 * Fills the skill lists of heroes and dragons through one helper, so that id 0 stands for an empty
 * slot in both.
 */
#include "fight/framework/records/fight_const_data.h"

namespace tavro {
namespace {

void AppendSkill(std::vector<FightSkill>& skills, const FightSkill& skill) {
    if (skill.SkillId != 0) skills.push_back(skill);
}

}  // namespace

void FightHeroData::AddSkill(int32_t id, int32_t lv, LFloat skillEffect, LFloat skillExtraValue) {
    AppendSkill(SkillList, {id, lv, skillEffect, skillExtraValue});
}

void FightDragon::AddSkill(int32_t id, int32_t lv, LFloat skillEffect, LFloat skillExtraValue) {
    AppendSkill(SkillList, {id, lv, skillEffect, skillExtraValue});
}

void FightDragon::AddSkillRange(const std::vector<int32_t>& skillList) {
    // Order and repeats are kept, and zeros drop out: {5, 0, 7} adds skills 5 and 7.
    for (const int32_t id : skillList) AddSkill(id, 1, LFloat(0), LFloat(0));
}

}  // namespace tavro
