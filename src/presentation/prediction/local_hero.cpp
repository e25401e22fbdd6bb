/*
 * Moves the drawn copy of a hero along with the predicted ship. Each `DoUpdate` either copies the
 * true position or adds the ship's latest step, which is read from the ship's trail. The ship must
 * therefore have been updated first in the same tick, or its step would be an old one.
 */
#include "presentation/prediction/local_hero.h"

#include "app/game_entry.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"
#include "presentation/prediction/force_correct.h"
#include "presentation/prediction/local_player.h"

namespace tavro {

LocalHero::LocalHero(HeroEntity& hero) : HeroData(ShareEntity(&hero)) {}

void LocalHero::DoStart() {
    m_Transform = CTransform2D(HeroData->Transform.Pos);
    m_View = GameEntry::Fight->GameView;
    FindLocalPlayer();
    // `shared_from_this` needs an existing shared owner, which is why registration happens here
    // and not in the constructor.
    if (const auto view = m_View.lock()) view->SetLocalHero(HeroData->EntityId, shared_from_this());
}

void LocalHero::DestroyLocal() {
    if (const auto view = m_View.lock()) view->RemoveLocalHero(HeroData->EntityId);
}

void LocalHero::FindLocalPlayer() {
    const auto view = m_View.lock();
    if (view && HeroData->BelongPlayer) LocalPlayer = view->GetLocalPlayer(HeroData->BelongPlayer->EntityId);
}

void LocalHero::DoUpdate(LFloat deltaTime) {
    if (!LocalPlayer) {
        // Until the ship is found, the hero stands at its true position. Once found, the ship is
        // followed from this same update on.
        FindLocalPlayer();
        m_Transform.Pos = HeroData->Transform.Pos;
    }
    if (LocalPlayer) HandleHeroPos(deltaTime);
}

void LocalHero::HandleHeroPos(LFloat deltaTime) {
    const HeroEntity& hero = *HeroData;
    const LevelSystem& level = *hero.World->LevelSystem;
    // A hero that is placed by a bullet, cannot move or is confused does not go with the ship, so
    // its true position is copied.
    const bool followsShip = hero.PositionBulletId == GamePlayer::NoBullet && hero.CheckCanMove() &&
                             !hero.Attribute.CheckInControl(ControlType::Confuse);

    if (!followsShip) {
        m_Transform.Pos = hero.Transform.Pos;
    } else if (level.IsLevelWaiting() || level.IsLevelEnd) {
        // Placing the hero by its offset, rather than adding a step, also clears any distance from
        // the formation that has built up.
        m_Transform.Pos = LocalPlayer->LocalTransform().Pos + hero.GetFormationOffset();
    } else {
        m_Transform.Pos += RecentShipMovement() + hero.DecideShakeSpeed * deltaTime;
    }
}

/// The centre hero repeats the ship's step of this tick, the others that of the tick before.
LVector2 LocalHero::RecentShipMovement() const {
    // The ship saves its position before each move, so the last entry is where this tick's step
    // began. If the trail ends in x = 4, 7 and the ship is at 12, the centre hero moves by 5 and
    // the others by 3. `back()` relies on the ship saving a position in `DoStart` before it
    // registers.
    const std::vector<LVector2>& trail = LocalPlayer->LastPosList;
    const bool isDelayed = HeroData->HeroIndex != HeroEntity::CenterSlot && trail.size() >= 2;
    return isDelayed ? trail.back() - trail[trail.size() - 2] : LocalPlayer->LocalTransform().Pos - trail.back();
}

void LocalHero::ForceCorrect() { ForceCorrectTo(*HeroData, m_Transform); }

}  // namespace tavro
