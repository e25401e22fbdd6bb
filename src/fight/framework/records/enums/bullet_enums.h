#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// The kind of a bullet emitter and of its bullets.
TAVRO_ENUM(BulletType, Normal = 0, Effect = 1, Shield = 2, WeakPoint = 3, Magnet = 4);

/// How a shield or a weak point is worn down.
TAVRO_ENUM(ShieldType,
    Normal = 0,  ///< By the damage.
    Count = 1,   ///< By one hit point per hit.
    Infinite = 2);

/// A bullet whose view is drawn in a way of its own.
TAVRO_ENUM(SpecialBulletEffect, None = 0, FullScreenEffect = 1, LaserEffect = 2);

/// Where the bullets of a combo start.
TAVRO_ENUM(ReleasePositionType,
    Order = 0,    ///< One `ReleasePosition` further for each bullet.
    Random = 1);  ///< Drawn within `ReleasePosition`.

/// How a bullet moves along a path segment.
TAVRO_ENUM(PathMoveType, BySpeed = 0, ByTarget = 1, Track = 2, TweenSpeed = 3, CircularMotion = 4, ByDeg = 5, Keep = 6);

/// Whom a tracking bullet follows.
TAVRO_ENUM(TrackType, Hostile = 0, Friendly = 1, BySkill = 2, Source = 3, HostilePlayer = 4);

/// How a tracking bullet closes in.
TAVRO_ENUM(TrackDirection, All = 0, OnlyX = 1, OnlyY = 2, TurnToward = 3);

/// Which of the candidates a tracking bullet picks.
TAVRO_ENUM(TrackPickerType, Random = 0, HpMin = 1, Farthest = 2, Nearest = 3, BulletFarthest = 4, BulletNearest = 5);

/// How a bullet's place in its combo changes a path segment.
TAVRO_ENUM(ComboChangeType, None = 0, Direct = 1, Sine = 2);

}  // namespace tavro
// clang-format on
