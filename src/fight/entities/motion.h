#pragma once

#include <cstdint>

#include "math/lvector2.h"

// Steps of movement that several kinds of actor share. The order of their roundings is part of the fight.

namespace tavro {

/// The tick length as the millisecond timers count it.
inline int32_t ToMilliseconds(LFloat seconds) { return (seconds * 1000).ToInt(); }

inline constexpr LVector2 FieldSize{1440, 2280};

/// Where a point of the play field lies for the side that plays from the top.
inline LVector2 FieldMirror(LVector2 point) { return FieldSize - point; }

/// The vector of `length` that points `deg` counter-clockwise from +x.
LVector2 VectorAlong(LFloat deg, LFloat length);

/// Moves `pos` by at most `step`; true on arrival. Unlike `CTransform2D::MoveTo`, a target exactly one step away counts
/// as reached.
bool StepToward(LVector2& pos, LVector2 target, LFloat step);

/// `heading` after one tick of turning the shorter way toward `aim`, in [0, 360). A `speed` of 0 turns at once.
LFloat TurnAlongPath(LFloat heading, LFloat aim, LFloat speed, LFloat deltaTime);

}  // namespace tavro
