/*
 * Turns headings into directions and makes single steps of movement and turning. MoveTo changes
 * the transform itself, whereas TurnToward only returns the new heading for the caller to store.
 */
#include "fight/entities/components/c_transform2d.h"

#include "core/text.h"
#include "math/lmath.h"

namespace tavro {

LVector2 CTransform2D::forward() const {
    // Converts the clockwise heading to the usual angle from +x: Deg 0 becomes 90 and gives (0,
    // 1), Deg 90 becomes 0 and gives (1, 0).
    const auto [sin, cos] = LMath::SinCos(LMath::ToRadians(-Deg + 90));
    return {cos, sin};
}

LVector2 CTransform2D::TransformDirection(LVector2 dir) const {
    const LVector2 ahead = forward();
    return dir.x * RightVec(ahead) + dir.y * ahead;
}

bool CTransform2D::MoveTo(LVector2 targetPos, LFloat step) {
    const LVector2 way = targetPos - Pos;
    const LFloat distance = way.magnitude();
    // The zero test guards the division below when step is 0 too. With distance equal to step the
    // move lands on the target but returns false; the next call returns true.
    if (distance < step || distance == 0) {
        Pos = targetPos;
        return true;
    }
    // The share has three decimals, so a step falls a little short, and stalls toward a very distant target.
    const LFloat share = step / distance;
    Pos += LVector2(way.x * share, way.y * share);
    return false;
}

LFloat CTransform2D::ToDeg(LVector2 value) { return LMath::SignedDeg(value); }

LFloat CTransform2D::AbsDeg(LFloat deg) { return LMath::AbsDeg(deg); }

CTransform2D::Turn CTransform2D::TurnToward(LFloat toDeg, LFloat cursDeg, LFloat turnVal) {
    const LFloat current = AbsDeg(cursDeg);
    LFloat gap = toDeg - current;
    // Tested before the wrap, so a goal just across 0 is not near.
    if (Abs(gap) < turnVal) return {.Deg = toDeg, .IsLessDeg = true};

    // Takes the shorter way round: from 350 to 10 the gap of -340 becomes 20, so a turnVal of 5
    // gives 355. One correction is enough only if toDeg lies within [0, 360), as just cursDeg is
    // normalised here. A gap of exactly 180 turns upward.
    if (Abs(gap) > 180) gap += gap > 0 ? -360 : 360;
    return {.Deg = current + turnVal * LMath::Sign(gap), .IsLessDeg = false};
}

CTransform2D::Turn CTransform2D::TurnToward(LVector2 targetPos, LVector2 currentPos, LFloat cursDeg, LFloat turnVal) {
    return TurnToward(ToDegAndAbs((targetPos - currentPos).normalized()), cursDeg, turnVal);
}

void CTransform2D::ListState(StateFields& fields) const {
    fields.Add("Deg", Deg);
    fields.Add("Pos", Pos);
}

std::string CTransform2D::ToString() const { return Format("(deg:{0} pos:{1})", Deg, Pos); }

}  // namespace tavro
