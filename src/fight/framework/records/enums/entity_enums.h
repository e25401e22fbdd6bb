#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// The kinds of actor in a fight.
TAVRO_ENUM(EntityType,
    UnDefined = 0,
    Player = 1,
    Background = 2,
    Hero = 3,
    Enemy = 4,
    BulletBox = 5,
    Bullet = 6,
    Prop = 7,
    Camera = 8,
    SkillResult = 9,
    AssistSkiller = 10,
    Dragon = 11,
    Wingman = 12);

/// The side an actor fights on.
TAVRO_ENUM(EntityTeam, None = 0, A = 1, B = 2);

/// The lists of boxes that the collision passes test against each other.
TAVRO_ENUM(CollisionGroup,
    None = 0,                ///< Never registered.
    TeamABody = 1,           ///< Heroes, shields and weak points of team A.
    TeamBBody = 2,           ///< Enemies; heroes, shields and weak points of team B.
    TeamAPlayer = 3,
    TeamBPlayer = 4,
    Prop = 5,
    TeamABullet = 6,
    TeamBBullet = 7,
    Magnet = 8,
    AutoFightEvasion = 9,    ///< The range in which automatic play watches for danger.
    AutoFightAttack = 10,    ///< The lanes in which automatic play looks for targets.
    AutoFightWarning = 11);  ///< Warning bullets.

/// What turns an enemy or a bullet while it moves.
TAVRO_ENUM(EntityRotateType, None = 0, ByOwn = 1, ByPath = 2);

/// What is done to a named child of a bullet's or an enemy's view.
TAVRO_ENUM(BulletChildOperateType,
    Hide = 0,
    Active = 1,
    StopParticle = 2,
    PlayParticle = 3,
    StopAnimator = 4,
    PlayAnimatorName = 5);

/// The animation that a hero or a player's wing shows.
TAVRO_ENUM(AnimationStateType, Idle = 0, Left = 1, Right = 2, Skill = 3, Custom = 4);

/// The animation that a dragon shows.
TAVRO_ENUM(DragonAnimationState, Normal = 0, Skill = 1);

}  // namespace tavro
// clang-format on
