#pragma once

#include <string>

#include "fight/framework/state_fields.h"
#include "math/lvector2.h"

namespace tavro {

/// The position and heading of an entity.
///
/// Two conventions for headings stand side by side, and nothing converts between them: `forward` and the `Transform...`
/// operations count clockwise from +y, the static operations counter-clockwise from +x.
class CTransform2D : public HashedState<CTransform2D> {
public:
    CTransform2D() = default;
    explicit CTransform2D(LVector2 pos, LFloat deg = {}) : Pos(pos), Deg(deg) {}

    void Reset() { *this = CTransform2D(); }

    /// The unit vector of the heading: 0 is up, 90 is right.
    LVector2 forward() const;
    /// Stores the heading in the other convention, so `forward` does not give `value` back.
    void SetForward(LVector2 value) { Deg = ToDegAndAbs(value); }

    /// From local to world space: local +y is the heading, local +x its right-hand side.
    LVector2 TransformDirection(LVector2 dir) const;
    LVector2 TransformVector(LVector2 vec) const { return TransformDirection(vec); }
    LVector2 TransformPoint(LVector2 point) const { return Pos + TransformDirection(point); }

    /// Moves toward the target by at most `step`. True only when the target was nearer than `step`, or already reached.
    bool MoveTo(LVector2 targetPos, LFloat step);

    static LFloat ToDeg(LVector2 value);
    /// The same heading within [0, 360).
    static LFloat AbsDeg(LFloat deg);
    static LFloat ToDegAndAbs(LVector2 value) { return AbsDeg(ToDeg(value)); }

    struct Turn {
        LFloat Deg;      ///< The new heading; it may lie outside [0, 360).
        bool IsLessDeg;  ///< The goal was nearer than one step, and was taken as it is.
    };

    /// One step of at most `turnVal` degrees from `cursDeg` toward a heading, or toward a position.
    static Turn TurnToward(LFloat toDeg, LFloat cursDeg, LFloat turnVal);
    static Turn TurnToward(LVector2 targetPos, LVector2 currentPos, LFloat cursDeg, LFloat turnVal);

    void ListState(StateFields& fields) const;
    std::string ToString() const;

    LVector2 Pos;
    LFloat Deg;
};

}  // namespace tavro
