/*
 * Ties a fighter to its player and equips it with components, skills and the bullet models of its
 * suit. BindPlayer has to run before Ship, which throws when no player was found, while
 * IsPlayerGone copes with that case. Until WearSuit finds a suit, bullet models keep their own
 * names.
 */
#include "fight/entities/team/hero_team_entity.h"

#include "core/checked.h"
#include "core/error.h"
#include "core/lists.h"
#include "fight/combat/skill.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

void HeroTeamEntity::DoDestroy() {
    // Repeated calls do nothing, so several causes may end the entity in one tick.
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

const std::string& HeroTeamEntity::GetSuitReplacePrefab(const std::string& prefab) const {
    // The result can be the argument itself, so the caller must keep that string alive while using
    // it.
    if (!m_BulletPrefabReplaceDic) return prefab;
    const auto* replacement = FindBy(*m_BulletPrefabReplaceDic, &BulletPrefabReplaceInfo::OriginPrefab, prefab);
    return replacement ? replacement->NewPrefab : prefab;
}

void HeroTeamEntity::BindPlayer() {
    // The position in the list comes first, as recorded fights have it. Only the ship of an assist hero can have an id
    // that differs from its position.
    const auto& players = World->GameStateService->GetGamePlayers();
    BelongPlayer = HasIndex(players, PlayerId) ? players[PlayerId] : World->HeroSystem->GetPlayer(PlayerId);
}

GamePlayer& HeroTeamEntity::Ship() const {
    if (!BelongPlayer) throw DataError("there is no player {0} for {1} {2}", PlayerId, EntityType, EntityId);
    return *BelongPlayer;
}

bool HeroTeamEntity::IsPlayerGone() const { return !BelongPlayer || BelongPlayer->IsDead; }

void HeroTeamEntity::RegisterFighterComponents() {
    RegisterComponent(Attribute);
    RegisterComponent(Skiller);
}

void HeroTeamEntity::WearSuit(const std::vector<SuitReplaceInfo>& suits, int32_t suitId) {
    const SuitReplaceInfo* suit = FindBy(suits, &SuitReplaceInfo::SuitId, suitId);
    // This points into the caller's list, which must outlive its use here and stay unmoved. An
    // unknown suitId removes the replacements of an earlier suit.
    m_BulletPrefabReplaceDic = suit ? &suit->BulletPrefabReplaceInfoList : nullptr;
}

void HeroTeamEntity::LearnSkill(const FightSkill& skill) {
    Skiller.AddSkill(skill.SkillId, skill.SkillLevel, skill.SkillEffect, skill.SkillExtraValue);
}

SkillPart* HeroTeamEntity::FindMainPart(int32_t skillId, SkillTriggerType trigger) {
    Skill* skill = Skiller.GetSkill(skillId);
    if (!skill) return nullptr;
    for (SkillPart& part : skill->GetPartList()) {
        // The result points into the skill's own part list, so it is valid only as long as that
        // list is unchanged.
        if (part.PartInfo->TriggerType == trigger) return &part;
    }
    return nullptr;
}

}  // namespace tavro
