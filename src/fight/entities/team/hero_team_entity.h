#pragma once

#include <string>
#include <vector>

#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/enums/skill_enums.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

class GamePlayer;
class SkillPart;

/// What heroes, assist-skill casters, dragons and wingmen share: each fights for one player, with skills of its own.
class HeroTeamEntity : public BaseEntity {
public:
    void DoDestroy() override;

    /// The model that the entity's suit gives a bullet in place of `prefab`, or else `prefab` itself.
    const std::string& GetSuitReplacePrefab(const std::string& prefab) const;

    CSkiller Skiller;
    CAttribute Attribute;
    Ref<GamePlayer> BelongPlayer;

protected:
    /// Sets `BelongPlayer` from `PlayerId`; null when there is no such player.
    void BindPlayer();
    /// `BelongPlayer`, where the entity cannot do without.
    GamePlayer& Ship() const;
    bool IsPlayerGone() const;

    void RegisterFighterComponents();
    void WearSuit(const std::vector<SuitReplaceInfo>& suits, int32_t suitId);
    void LearnSkill(const FightSkill& skill);
    /// The first part of a learnt skill that `trigger` starts, or null.
    SkillPart* FindMainPart(int32_t skillId, SkillTriggerType trigger);

private:
    /// The suit's bullet models; null without a suit. The first entry for a model counts.
    const std::vector<BulletPrefabReplaceInfo>* m_BulletPrefabReplaceDic = nullptr;
};

}  // namespace tavro
