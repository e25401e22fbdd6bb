/*
 * Shared geometry for moving and turning actors. Angles are in degrees, and TurnAlongPath brings
 * its result back into one full turn.
 */
#include "fight/entities/motion.h"

#include "math/lmath.h"

namespace tavro {

namespace {

// May leave [0, 360): from 350 toward 10 with a step of 30, the gap of 340 means turning up,
// Min(380, 370) gives 370, and the caller wraps that to 10.
LFloat TurnShorterWay(LFloat heading, LFloat aim, LFloat step) {
    if (heading < aim) {
        return aim - heading <= 180 ? LMath::Min(heading + step, aim) : LMath::Max(heading - step, aim - 360);
    }
    if (heading > aim) {
        return heading - aim <= 180 ? LMath::Max(heading - step, aim) : LMath::Min(heading + step, aim + 360);
    }
    return heading;
}

}  // namespace

LVector2 VectorAlong(LFloat deg, LFloat length) {
    const LFloat radians = LMath::ToRadians(deg);
    return {LMath::Cos(radians) * length, LMath::Sin(radians) * length};
}

bool StepToward(LVector2& pos, LVector2 target, LFloat step) {
    const LVector2 way = target - pos;
    const LFloat distance = way.magnitude();
    // For a step of 0 or more this also catches a distance of 0, which would otherwise divide
    // below.
    if (distance <= step) {
        pos = target;
        return true;
    }
    const LFloat share = step / distance;
    pos += LVector2(way.x * share, way.y * share);
    return false;
}

LFloat TurnAlongPath(LFloat heading, LFloat aim, LFloat speed, LFloat deltaTime) {
    return LMath::AbsDeg(speed == 0 ? aim : TurnShorterWay(heading, aim, speed * deltaTime));
}

}  // namespace tavro
