// How a dragon flies: in and out of a wingman level, after its target, and around it.

#include "core/checked.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

/// Whether a leg runs toward the top of `range`: back toward it from outside, and by the toss of a coin inside.
bool ChooseRising(LFloat pos, LVector2 range, IRandomService& random) {
    // The bounds count as outside, so a leg that starts exactly on one leads inward. No random
    // number is drawn in that case, so the position affects which numbers later draws get.
    if (pos <= range.x) return true;
    if (pos >= range.y) return false;
    return random.Range(0, 2) == 0;
}

/// Takes the step unless that end of `range` is already reached; the last step may overshoot it.
void StepWithin(LFloat& pos, LVector2 range, bool isRising, LFloat step) {
    // In a range up to 10, a position of 9 with a step of 3 ends at 12. The next rising step is
    // then skipped, and ChooseRising sends the following leg down.
    if (isRising && pos < range.y) pos += step;
    if (!isRising && pos > range.x) pos -= step;
}

bool CanBeTracked(const BaseEntity& entity) { return !entity.IsDead && !entity.IsBeIgnored(); }

}  // namespace

// A reversed dragon negates both parts of the skew, so it sits diagonally opposite the usual
// place, not just on the other side.
LVector2 DragonEntity::PosBesideShip() const {
    const LVector2 skew = FightConfig->DragonStartPosSkew;
    return Ship().Transform.Pos + (NeedReverse ? -skew : skew);
}

void DragonEntity::FlyIn(LFloat deltaTime) {
    // Taken from the ship again on each tick, so the dragon stays beside a ship that steers while
    // it flies in. Only the height advances by speed.
    Transform.Pos.x = PosBesideShip().x;
    Transform.Pos.y += FightConfig->DragonWingmanEnterSpeed * deltaTime;
    if (Transform.Pos.y >= FightConfig->DragonWingmanEnterTargetPosY) {
        Transform.Pos.y = FightConfig->DragonWingmanEnterTargetPosY;
        IsEntering = false;
        // Makes Wander draw a new leg before it uses any duration or direction.
        m_MoveStatus = DragonMoveStatus::Check;
    }
}

void DragonEntity::FlyOut(LFloat deltaTime) {
    Transform.Pos.y += FightConfig->DragonWingmanExitSpeed * deltaTime;
    if (Transform.Pos.y >= FightConfig->DragonWingmanExitTargetPosY) {
        // The ship lets go first, so that it is not left holding a destroyed dragon.
        Ship().Dragon = nullptr;
        DoDestroy();
    }
}

// The target is given for a dragon that is not reversed and is mirrored here for one that is. A
// later call replaces the move in progress. The current wander leg is dropped, so wandering
// resumes with a new one.
void DragonEntity::ForceMove(LFloat time, LFloat speed, LFloat x, LFloat y) {
    const LVector2 target(x, y);
    m_ForceMoveDuration = time;
    m_ForceMoveSpeed = speed;
    m_ForceMoveTarget = NeedReverse ? FieldMirror(target) : target;
    m_MoveStatus = DragonMoveStatus::Check;
}

// Unlike ForceMove, this takes the position as it is, without mirroring, and sets no time limit. A
// forced move still goes first in HandlePos until its time is up.
void DragonEntity::SetFixedPos(LVector2 pos, LFloat speed) {
    m_FixedPos = pos;
    m_FixedMoveSpeed = speed;
    m_IsFixedPos = true;
}

// The first case that holds moves the dragon, and the others wait. The time of a forced move runs
// down only in its own branch, so a waiting or ended level suspends it.
void DragonEntity::HandlePos(LFloat deltaTime) {
    if (World->LevelSystem->IsLevelWaiting()) {
        Transform.Pos = PosBesideShip();
    } else if (World->LevelSystem->IsLevelEnd) {
        Transform.Pos.y += FightConfig->LevelStartHeroSpeed * deltaTime;
    } else if (m_ForceMoveDuration > 0) {
        Transform.MoveTo(m_ForceMoveTarget, m_ForceMoveSpeed * deltaTime);
        // Time alone ends the move; reaching the target early does not.
        m_ForceMoveDuration -= deltaTime;
    } else if (m_IsFixedPos) {
        Transform.MoveTo(m_FixedPos, m_FixedMoveSpeed * deltaTime);
    } else {
        // This goes first because it updates m_TrackPos and m_RandomX, from which Wander takes its
        // sideways range and whether to move sideways at all.
        LineUpWithTarget(deltaTime);
        Wander(deltaTime);
    }
}

// The target

BaseEntity* DragonEntity::GetTrackEntity() {
    // A target is kept for as long as it can be tracked, even if it sinks below DragonIgnorePosY,
    // because the height counts only when a new one is chosen.
    BaseEntity* current = World->GameStateService->GetEntity(m_TrackEntityId);
    if (current && CanBeTracked(*current)) return current;

    ScratchList<BaseEntity*> preferred;
    ScratchList<BaseEntity*> lowEnemies;
    const AssistSkillerEntity& caster = Require(Ship().AssistSkiller, "the assist-skill caster of the dragon's player");
    for (BaseEntity* hostile : caster.GetAllHostileEntity(/*allSkiller=*/false, /*excludeSkillBall=*/true)) {
        if (!CanBeTracked(*hostile)) continue;
        // Only ordinary enemies are put off for being low. Hostiles of other types are preferred
        // at any height.
        const bool isLowEnemy =
            hostile->EntityType == EntityType::Enemy && hostile->Transform.Pos.y < FightConfig->DragonIgnorePosY;
        (isLowEnemy ? lowEnemies : preferred).push_back(hostile);
    }

    const ScratchList<BaseEntity*>& candidates = preferred.empty() ? lowEnemies : preferred;
    if (candidates.empty()) return nullptr;
    BaseEntity* chosen = candidates[World->RandomService->Range(0, Count(candidates))];
    m_TrackEntityId = chosen->EntityId;
    return chosen;
}

void DragonEntity::LineUpWithTarget(LFloat deltaTime) {
    const BaseEntity* target = GetTrackEntity();
    // Without a target, m_TrackPos stays where the last one was seen, and wandering goes on around
    // that place.
    if (!target) return;

    const LFloat lastSeenX = m_TrackPos.x;
    m_TrackPos = BodyCenter(*target);
    // A change in the target's x, including a switch to a target elsewhere, ends sideways
    // wandering and starts the chase again.
    if (m_TrackPos.x != lastSeenX) m_RandomX = false;

    const LFloat wayX = m_TrackPos.x - Transform.Pos.x;
    // Once set, the flag outlasts the dragon's own sideways steps, so it wanders around a target
    // that keeps its x instead of being pulled back each tick.
    if (wayX == 0) m_RandomX = true;
    if (m_RandomX) return;
    const LFloat step = FightConfig->DragonLockTargetSpeedX * deltaTime;
    // The step is capped at the way left, so the dragon can land exactly on the target's x, which
    // the test for zero above relies on. With 3 to go and a step of 5, it moves 3.
    Transform.Pos.x += LMath::Min(Abs(wayX), step) * LMath::Sign(wayX);
}

// Wandering

void DragonEntity::Wander(LFloat deltaTime) {
    // Each stage runs on into the next within the tick.
    if (m_MoveStatus == DragonMoveStatus::Check) DecideLeg();
    if (m_MoveStatus == DragonMoveStatus::Move) FlyLeg(deltaTime);
    if (m_MoveStatus == DragonMoveStatus::Wait) {
        // The tick that ends a leg already counts toward the wait.
        m_WaitDuration -= deltaTime;
        if (m_WaitDuration <= 0) m_MoveStatus = DragonMoveStatus::Check;
    }
}

LVector2 DragonEntity::WanderRangeX() const {
    return {m_TrackPos.x - FightConfig->DragonRandomRangeX, m_TrackPos.x + FightConfig->DragonRandomRangeX};
}

void DragonEntity::DecideLeg() {
    IRandomService& random = *World->RandomService;
    m_MoveDuration = random.Range(FightConfig->DragonRandomDuration.x, FightConfig->DragonRandomDuration.y);
    m_MoveSpeed = random.Range(FightConfig->DragonRandomSpeedY.x, FightConfig->DragonRandomSpeedY.y);
    m_MoveDirectionY = ChooseRising(Transform.Pos.y, DragonRandomRangeY, random);
    // Without sideways wandering the old direction stays. If wandering sets in during a leg,
    // FlyLeg uses that direction until the next leg is drawn.
    if (m_RandomX) m_MoveDirectionX = ChooseRising(Transform.Pos.x, WanderRangeX(), random);
    m_MoveStatus = DragonMoveStatus::Move;
}

void DragonEntity::FlyLeg(LFloat deltaTime) {
    StepWithin(Transform.Pos.y, DragonRandomRangeY, m_MoveDirectionY, m_MoveSpeed * deltaTime);
    if (m_RandomX) {
        StepWithin(Transform.Pos.x, WanderRangeX(), m_MoveDirectionX, FightConfig->DragonRandomSpeedX * deltaTime);
    }

    m_MoveDuration -= deltaTime;
    if (m_MoveDuration <= 0) {
        m_WaitDuration = World->RandomService->Range(FightConfig->DragonRandomGap.x, FightConfig->DragonRandomGap.y);
        m_MoveStatus = DragonMoveStatus::Wait;
    }
}

}  // namespace tavro
