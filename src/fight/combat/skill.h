#pragma once

#include <span>
#include <vector>

#include "fight/combat/skill_event.h"
#include "fight/combat/skill_part.h"

namespace tavro {

class CSkiller;

/// One skill of a fighter: the running parts of a SkillInfo row. The parts point back at it, so it never moves.
class Skill : public HashedState<Skill> {
public:
    Skill() = default;
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    /// Builds the parts. SkillId, BelongEntity and BelongSkiller must be set first.
    void InitSkill(const SkillInfo& info, int lv, LFloat effect, LFloat extraValue);
    void DoUpdate(LFloat deltaTime);

    /// Offers the event to every part. True when one started and its first cast passed its conditions.
    bool TriggerSkill(const SkillEvent& event) {
        return Enabled && Triggers.Contains(event.Type) && OfferToParts(event);
    }

    void ClearCd();
    void CutDownCd(int val);
    void CutDownCdByPer(LFloat ratio);

    std::span<SkillPart> GetPartList() { return m_SkillPartList; }
    std::span<const SkillPart> GetPartList() const { return m_SkillPartList; }
    CAttribute& BelongAttribute() const;

    void ListState(StateFields& fields) const;

    int SkillId = 0;
    int SkillLv = 0;
    const SkillInfo* Info = nullptr;
    bool Enabled = true;  ///< A disabled skill starts nothing, but its cooldowns and running casts go on.
    BaseEntity* BelongEntity = nullptr;
    CSkiller* BelongSkiller = nullptr;
    TriggerSet Triggers;  ///< The trigger kinds of its parts.

private:
    bool OfferToParts(const SkillEvent& event);

    std::vector<SkillPart> m_SkillPartList;
};

}  // namespace tavro
