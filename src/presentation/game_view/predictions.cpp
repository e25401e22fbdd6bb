/*
 * Holds the locally predicted ships and heroes by entity id, feeds them input and advances them
 * each tick. Lookups give null for an id that has no entry, so callers must check, and setting an
 * id again replaces its entry.
 */
#include "presentation/game_view.h"
#include "presentation/prediction/local_hero.h"
#include "presentation/prediction/local_player.h"

namespace tavro {

// The ships first, so that their heroes see this tick's movement.
void GameView::UpdateLocalHero(LFloat deltaTime) {
    for (const auto& [entityId, player] : m_LocalPlayerDic) player->DoUpdate(deltaTime);
    for (const auto& [entityId, hero] : m_LocalHeroDic) hero->DoUpdate(deltaTime);
}

void GameView::AddLocalInput(OperateType operateType, LFloat param) {
    // Move is the one operation that is predicted here; others are dropped. Its parameter goes to
    // all the local players, in the raw form that ToLong gives.
    if (operateType != OperateType::Move) return;
    for (const auto& [entityId, player] : m_LocalPlayerDic) player->AddLocalInput(param.ToLong());
}

std::shared_ptr<LocalHero> GameView::GetLocalHero(int32_t entityId) const {
    return m_LocalHeroDic.ValueOr(entityId, nullptr);
}

std::shared_ptr<LocalPlayer> GameView::GetLocalPlayer(int32_t entityId) const {
    return m_LocalPlayerDic.ValueOr(entityId, nullptr);
}

void GameView::SetLocalHero(int32_t entityId, std::shared_ptr<LocalHero> hero) {
    m_LocalHeroDic.Set(entityId, std::move(hero));
}

void GameView::SetLocalPlayer(int32_t entityId, std::shared_ptr<LocalPlayer> player) {
    m_LocalPlayerDic.Set(entityId, std::move(player));
}

}  // namespace tavro
