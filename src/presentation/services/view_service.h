#pragma once

#include <functional>
#include <map>

#include "fight/framework/services/view_service.h"
#include "platform/framework/event_args.h"
#include "presentation/services/view_queue.h"

namespace tavro {

class GameView;

/// Turns what the logic reports into views, calls on the `GameView` and events for the UI.
///
/// A fast-forward holds back what would only flash past. Once destroyed the service passes nothing on, so that the rest
/// of a tick that ended its fight cannot disturb the next one.
class UnityViewService : public BaseService, public IViewService {
public:
    std::string_view ClassName() const override { return "UnityViewService"; }
    void DoDestroy() override;

    // The entities' views.
    void RequestAddView(BaseEntity& entity) override { m_NeedCheckList.Request(entity); }
    void ApplyAddView() override { m_NeedCheckList.ShowRequested(); }
    void RemoveView(BaseEntity& entity) override { m_NeedCheckList.Remove(entity); }
    /// From 1 to 99, by the order in which the ids are first asked for.
    int32_t GetEnemyExtraOrder(int32_t enemyId) override;
    bool HideBloodBar() override { return false; }
    bool CheckIsLowQuality() override;
    void RefreshEditor() override {}

    // Calls on the fight's view.
    void ScaleCamera(LFloat scaleTarget, int32_t scaleTime) override;
    void ShakeCamera(const std::string& shakeName) override;
    void MoveCamera(LVector2 moveTarget, int32_t moveTime) override;
    void SetCameraBoundary(float left, float right, int32_t time) override;
    void ShowEmitNumber(EmitNumberStyle style, int32_t value, bool right, LVector2 pos) override;
    void ShowEmitDebuff(const std::string& icon, LVector2 pos) override;
    void ProcessFastForwardFinish() override;
    void UpdateLocalHero(LFloat deltaTime) override;
    void AddLocalInput(OperateType operateType, LFloat param) override;

    // Events whose handlers run inside the tick.
    void StartSimulate() override;
    void ReconnectFinish() override;
    void FightVictory(bool changeSpeed, bool showVictory) override;
    void FightEnd(int32_t victoryTeam) override;
    void NoticeBossDie(EnemyEntity& enemyEntity) override;
    void ClearBossInfo() override;
    void UpdateSlideSkewPos(LVector2 pos) override;

    // Queued events.
    void LoadProgress(int32_t progress) override;
    void ReleaseUltraSkill(BaseEntity& baseEntity) override;
    void ReleaseAssistSkill(int32_t skillId, EntityTeam team) override;
    void BossActive(EnemyEntity& bossEntity, int32_t bossViewId) override;
    void BossBerserk(int32_t delay) override;
    void ShowWarning() override;
    void ShowFightTip(int32_t id) override;
    void ShowFightTalk(int32_t key, BaseEntity* entity) override;
    void ShowSpineAnim(int32_t id) override;
    void LootProps(LVector2 lootPos, const std::vector<FightLootProp>& lootList, bool noAnim) override;
    void PlayLootAnim(int32_t id, LVector2 lootPos) override;
    void NoticeHeroDie(BaseEntity* source, BaseEntity& target) override;
    void NoticeScoreMatch(EnemyEntity& enemyEntity, int32_t playerId) override;

    // Requests to the script's UI. A dialog or a video pauses the fight until the UI calls back.
    void PlayHeroShow(int32_t assistId) override;
    void EnterGuide(int32_t guideId) override;
    void ShowDialog(int32_t dialogId) override;
    void PlayVideo(int32_t videoId) override;

private:
    /// Null when there is none.
    GameView* View() const;
    void Fire(Pooled<EventArgs> event) const;
    void FireNow(Pooled<EventArgs> event) const;
    bool IsFastForwarding() const;
    bool MayInterruptPlayer() const;
    /// Answers the callback that resumes.
    std::function<void()> PauseFight();

    bool m_IsDestroy = false;
    ViewQueue m_NeedCheckList;
    std::map<int32_t, int32_t> m_EnemyExtraOrders;
};

}  // namespace tavro
