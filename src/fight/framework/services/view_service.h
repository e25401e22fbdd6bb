#pragma once

#include <string>
#include <vector>

#include "fight/framework/base_service.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "math/lvector2.h"

namespace tavro {

class BaseEntity;
class EnemyEntity;
struct FightLootProp;

/// What the logic tells the presentation. The calls come from inside the tick, while fast-forwarding too, and must
/// not change fight state. To keep an entity past the call, take a `Ref` to it or `ShareEntity`.
class IViewService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IViewService";

    virtual int32_t GetEnemyExtraOrder(int32_t enemyId) = 0;
    virtual void RequestAddView(BaseEntity& entity) = 0;
    /// After the ticks of an engine frame: the moment to make the views that were asked for.
    virtual void ApplyAddView() = 0;
    virtual void RemoveView(BaseEntity& entity) = 0;
    virtual void ScaleCamera(LFloat scaleTarget, int32_t scaleTime) = 0;
    virtual void ShakeCamera(const std::string& shakeName) = 0;
    virtual void MoveCamera(LVector2 moveTarget, int32_t moveTime) = 0;
    virtual void ReleaseUltraSkill(BaseEntity& baseEntity) = 0;
    virtual void ReleaseAssistSkill(int32_t skillId, EntityTeam team) = 0;
    virtual void BossActive(EnemyEntity& bossEntity, int32_t bossViewId) = 0;
    virtual void FightVictory(bool changeSpeed, bool showVictory) = 0;
    /// The result is built: 1 for victory, 2 for defeat.
    virtual void FightEnd(int32_t victoryTeam) = 0;
    /// From 0 to 100.
    virtual void LoadProgress(int32_t progress) = 0;
    virtual void StartSimulate() = 0;
    virtual void ShowEmitNumber(EmitNumberStyle style, int32_t value, bool right, LVector2 pos) = 0;
    virtual void ShowEmitDebuff(const std::string& icon, LVector2 pos) = 0;
    virtual void SetCameraBoundary(float left, float right, int32_t time) = 0;
    virtual void ShowWarning() = 0;
    virtual void BossBerserk(int32_t delay) = 0;
    virtual void ProcessFastForwardFinish() = 0;
    virtual void PlayHeroShow(int32_t assistId) = 0;
    virtual void EnterGuide(int32_t guideId) = 0;
    virtual void LootProps(LVector2 lootPos, const std::vector<FightLootProp>& lootList, bool noAnim) = 0;
    virtual void ReconnectFinish() = 0;
    virtual void RefreshEditor() = 0;
    virtual void ShowFightTip(int32_t id) = 0;
    /// `entity` is null when the speaker is not in the fight.
    virtual void ShowFightTalk(int32_t key, BaseEntity* entity) = 0;
    virtual void ShowDialog(int32_t dialogId) = 0;
    virtual void NoticeBossDie(EnemyEntity& enemyEntity) = 0;
    virtual void UpdateLocalHero(LFloat deltaTime) = 0;
    virtual void AddLocalInput(OperateType operateType, LFloat param) = 0;
    virtual void PlayVideo(int32_t videoId) = 0;
    /// `source` is whoever last damaged the hero, or null.
    virtual void NoticeHeroDie(BaseEntity* source, BaseEntity& target) = 0;
    virtual void ClearBossInfo() = 0;
    virtual bool HideBloodBar() = 0;
    virtual void ShowSpineAnim(int32_t id) = 0;
    virtual void UpdateSlideSkewPos(LVector2 pos) = 0;
    virtual void PlayLootAnim(int32_t id, LVector2 lootPos) = 0;
    /// The one answer that reaches the state hash, through a bullet's `HasView` and `PrefabName`.
    virtual bool CheckIsLowQuality() = 0;
    virtual void NoticeScoreMatch(EnemyEntity& enemyEntity, int32_t playerId) = 0;
};

}  // namespace tavro
