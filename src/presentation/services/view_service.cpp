/*
 * Carries what happens in the fight to the application: as calls on the fight's view, as events
 * that run at once or are queued, and as requests to the script's UI. DoDestroy sets a flag that
 * makes View answer null and stops both ways of sending events, so ticks that still run cannot
 * reach the next fight through them. While the simulator is fast-forwarding, some effects that
 * belong to a single moment are dropped, but changes of state still go through.
 */
#include "presentation/services/view_service.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "core/checked.h"
#include "fight/framework/services.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/framework/event_bus.h"
#include "presentation/fight_component.h"
#include "presentation/fight_events.h"
#include "presentation/game_view.h"
#include "presentation/services/while_alive.h"

namespace tavro {

void UnityViewService::DoDestroy() {
    m_IsDestroy = true;
    // Closes the queue of views as well, which does not look at the flag.
    m_NeedCheckList.Close();
}

int32_t UnityViewService::GetEnemyExtraOrder(int32_t enemyId) {
    constexpr int32_t highestOrder = 99;
    // The hundredth id gets 2, not 1.
    const int32_t place = Count(m_EnemyExtraOrders) + 1;
    // Orders stay within 1 to 99. Places 1 to 99 are used as they are; after that the order is the
    // remainder by 99 plus 1, so place 100 gives 2, 197 gives 99, and 198 gives 1.
    const int32_t order = place <= highestOrder ? place : place % highestOrder + 1;
    // An id seen before keeps its first order: try_emplace then leaves the entry alone, and the
    // order just worked out is not used.
    return m_EnemyExtraOrders.try_emplace(enemyId, order).first->second;
}

bool UnityViewService::CheckIsLowQuality() { return GameEntry::Sdk->CheckIsLowQuality(); }

bool UnityViewService::IsFastForwarding() const { return SimulatorService->IsFastForwarding; }

// Calls on the fight's view

GameView* UnityViewService::View() const { return m_IsDestroy ? nullptr : GameEntry::Fight->GameView.get(); }

void UnityViewService::ScaleCamera(LFloat scaleTarget, int32_t scaleTime) {
    // The view is null after DoDestroy, and also as long as the fight component has none; the call
    // is then dropped, here and in the methods below.
    if (GameView* view = View()) view->ScaleCamera(scaleTarget, scaleTime);
}

void UnityViewService::ShakeCamera(const std::string& shakeName) {
    if (GameView* view = View()) view->ShakeCamera(shakeName);
}

void UnityViewService::MoveCamera(LVector2 moveTarget, int32_t moveTime) {
    if (GameView* view = View()) view->MoveCamera(moveTarget, moveTime);
}

void UnityViewService::SetCameraBoundary(float left, float right, int32_t time) {
    if (GameView* view = View()) view->SetCameraBoundary(left, right, time);
}

void UnityViewService::ShowEmitNumber(EmitNumberStyle style, int32_t value, bool right, LVector2 pos) {
    // Otherwise the numbers of all the ticks being caught up on would appear in a burst.
    if (IsFastForwarding()) return;
    if (GameView* view = View()) view->ShowEmitNumber(style, value, right, pos);
}

void UnityViewService::ShowEmitDebuff(const std::string& icon, LVector2 pos) {
    if (IsFastForwarding()) return;
    if (GameView* view = View()) view->ShowEmitDebuff(icon, pos);
}

void UnityViewService::ProcessFastForwardFinish() {
    if (GameView* view = View()) view->ProcessFastForwardFinish();
}

void UnityViewService::UpdateLocalHero(LFloat deltaTime) {
    if (GameView* view = View()) view->UpdateLocalHero(deltaTime);
}

void UnityViewService::AddLocalInput(OperateType operateType, LFloat param) {
    // Input is passed to the view only in a multiplayer fight.
    if (ConstStateService->FightMode != FightMode::Multi) return;
    if (GameView* view = View()) view->AddLocalInput(operateType, param);
}

// Events whose handlers run inside the tick

void UnityViewService::FireNow(Pooled<EventArgs> event) const {
    if (!m_IsDestroy) GameEntry::Event->FireNow(this, std::move(event));
}

void UnityViewService::StartSimulate() { FireNow(LevelStartSimulateEventArgs::Create()); }

void UnityViewService::ReconnectFinish() { FireNow(LevelReconnectFinishEventArgs::Create()); }

void UnityViewService::FightVictory(bool changeSpeed, bool showVictory) {
    FireNow(FightVictoryEventArgs::Create(changeSpeed, showVictory));
}

void UnityViewService::FightEnd(int32_t victoryTeam) { FireNow(FightEndEventArgs::Create(victoryTeam)); }

void UnityViewService::NoticeBossDie(EnemyEntity& enemyEntity) { FireNow(BossDieEventArgs::Create(enemyEntity)); }

void UnityViewService::ClearBossInfo() { FireNow(ClearBossInfoEventArgs::Create()); }

void UnityViewService::UpdateSlideSkewPos(LVector2 pos) { FireNow(UpdateSlideSkewPosEventArgs::Create(pos)); }

// Queued events

void UnityViewService::Fire(Pooled<EventArgs> event) const {
    if (!m_IsDestroy) GameEntry::Event->Fire(this, std::move(event));
}

void UnityViewService::LoadProgress(int32_t progress) { Fire(LevelLoadProgressEventArgs::Create(progress)); }

void UnityViewService::ReleaseUltraSkill(BaseEntity& baseEntity) {
    // Dropped while fast-forwarding, as is the assist skill below. The boss events further down
    // are sent even then.
    if (!IsFastForwarding()) Fire(ReleaseUltraSkillEventArgs::Create(baseEntity));
}

void UnityViewService::ReleaseAssistSkill(int32_t skillId, EntityTeam team) {
    if (!IsFastForwarding()) Fire(ReleaseAssistSkillEventArgs::Create(skillId, team));
}

void UnityViewService::BossActive(EnemyEntity& bossEntity, int32_t bossViewId) {
    Fire(BossActiveEventArgs::Create(bossEntity, bossViewId));
}

void UnityViewService::BossBerserk(int32_t delay) { Fire(BossBerserkEventArgs::Create(delay)); }

void UnityViewService::ShowWarning() { Fire(ShowWarningEventArgs::Create()); }

void UnityViewService::ShowFightTip(int32_t id) { Fire(ShowFightTipEventArgs::Create(id)); }

void UnityViewService::ShowFightTalk(int32_t key, BaseEntity* entity) {
    Fire(ShowFightTalkEventArgs::Create(key, entity));
}

void UnityViewService::ShowSpineAnim(int32_t id) { Fire(ShowSpineAnimEventArgs::Create(id)); }

void UnityViewService::LootProps(LVector2 lootPos, const std::vector<FightLootProp>& lootList, bool noAnim) {
    // Loot is still reported while fast-forwarding, but marked to go without its animation,
    // whatever the caller asked for.
    Fire(LootPropEventArgs::Create(lootPos, lootList, noAnim || IsFastForwarding()));
}

void UnityViewService::PlayLootAnim(int32_t id, LVector2 lootPos) { Fire(PlayLootAnimEventArgs::Create(id, lootPos)); }

void UnityViewService::NoticeHeroDie(BaseEntity* source, BaseEntity& target) {
    Fire(HeroDieEventArgs::Create(source, target));
}

void UnityViewService::NoticeScoreMatch(EnemyEntity& enemyEntity, int32_t playerId) {
    Fire(ScoreMatchGetScoreEventArgs::Create(enemyEntity, playerId));
}

// Requests to the script's UI

bool UnityViewService::MayInterruptPlayer() const {
    // Only a fight in Client mode may be interrupted. Guides, dialogs and videos all ask here
    // first, and in other modes, such as a multiplayer fight or a replay, their requests are
    // dropped.
    return !m_IsDestroy && ConstStateService->FightMode == FightMode::Client && !IsFastForwarding();
}

// Pauses the fight at once and answers the function that resumes it. Whoever gets that function
// has to call it, or the fight stays paused.
std::function<void()> UnityViewService::PauseFight() {
    GameEntry::Fight->SetGamePause(true);
    return WhileAlive(*this, [this] {
        // WhileAlive covers a service that is gone, the flag one that is destroyed but still held
        // by someone. Without them, a dialog closed late could resume a fight that came after this
        // one.
        if (!m_IsDestroy) GameEntry::Fight->SetGamePause(false);
    });
}

void UnityViewService::PlayHeroShow(int32_t assistId) { GameEntry::FGUI->PlayHeroShow(assistId); }

void UnityViewService::EnterGuide(int32_t guideId) {
    if (MayInterruptPlayer()) GameEntry::FGUI->EnterFightGuide(guideId);
}

void UnityViewService::ShowDialog(int32_t dialogId) {
    // PauseFight is evaluated as an argument, so the fight is already paused when the dialog
    // opens. When the player may not be interrupted it is not called, and nothing is left paused.
    if (MayInterruptPlayer()) GameEntry::FGUI->ShowDialog(dialogId, PauseFight());
}

void UnityViewService::PlayVideo(int32_t videoId) {
    // Pauses in the same way as a dialog, with the resuming function handed over to the video.
    if (MayInterruptPlayer()) GameEntry::FGUI->PlayVideo(videoId, PauseFight());
}

}  // namespace tavro
