#pragma once

#include <memory>
#include <vector>

#include "fight/combat/skill_event.h"
#include "fight/framework/component.h"
#include "fight/framework/state_fields.h"

namespace tavro {

class CAttribute;
class Skill;
class SkillPart;

/// A fighter's skills, and the one door through which fight events reach them. It also knows the bullet emitters that
/// those skills have running, and takes them along when the fighter goes.
class CSkiller final : public Component, public HashedState<CSkiller> {
public:
    CSkiller();
    ~CSkiller() override;

    void DoStart() override;
    /// Most fighters' skills stand still while the level waits and once it is won.
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override { ClearBulletBox(); }

    /// A skill that is already there is only enabled again, and keeps its level. Id 0 is ignored.
    void AddSkill(int id, int lv, LFloat effect = {}, LFloat extraValue = {});
    void RemoveSkill(int id);
    void EnableSkill(int id);
    void DisableSkill(int id);
    void DisableAllSkill();

    /// In the order they were added. Every skill, even a removed one, lives as long as this component.
    const std::vector<Skill*>& GetAllSkill() const { return m_SkillList; }
    /// Null when there is none.
    Skill* GetSkill(int id) const;
    SkillPart* GetSkillPart(int skillId, int partId) const;

    /// Offers the event once to each skill that is there when the call begins. True when any started casting.
    bool TriggerSkill(const SkillEvent& event) { return m_Triggers.Contains(event.Type) && OfferToSkills(event); }
    bool TriggerSingleSkill(int skillId, const SkillEvent& event);

    /// `SkillType::Undefined` stands for every skill. Times are milliseconds.
    void ClearCd(SkillType type);
    void CutDownCd(int skillId, int time);
    void CutDownCd(SkillType type, int time);
    void CutDownCdByPer(SkillType type, LFloat ratio);

    void AddBulletBoxRef(int skillId, int partId, int entityId);
    void RemoveBulletBoxRef(int skillId, int partId, int entityId);
    /// Destroys the fighter's emitters, but for those whose row lets them outlive it.
    void ClearBulletBox();

    void ListState(StateFields& fields) const;

    CAttribute* BelongAttribute = nullptr;  ///< Set at the start.

private:
    bool OfferToSkills(const SkillEvent& event);

    std::vector<Skill*> m_SkillList;
    std::vector<std::unique_ptr<Skill>> m_OwnedSkills;
    TriggerSet m_Triggers;  ///< What any skill that was ever added listens for.
    std::vector<int> m_BulletBoxList;
};

}  // namespace tavro
