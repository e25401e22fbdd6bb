#pragma once

#include <vector>

#include "math/lvector2.h"

namespace tavro {

struct LCurveSectionPoint {
    LVector2 Position;
    LFloat DistanceToSectionStart;
};

/// One stretch of a path, as points in increasing distance. It needs at least one.
struct LCurveSection {
    LFloat Distance() const { return DistanceFromEndToOrigin - DistanceFromStartToOrigin; }

    LVector2 CalcByDistance(LFloat distanceWithinSection) const;
    /// The point at or before a distance. The points' distances are compared in whole units.
    int32_t FindPointIndexByDistance(float distanceWithinSection) const;

    LFloat DistanceFromStartToOrigin;
    LFloat DistanceFromEndToOrigin;
    std::vector<LCurveSectionPoint> LSectionPoints;
};

/// A path that is sampled by the distance travelled along it.
struct LCurveMath {
    /// A distance beyond either end gives that end; a path without sections gives the zero vector.
    LVector2 CalcByDistance(LFloat distance) const { return BinarySearchByDistance(distance); }
    LVector2 BinarySearchByDistance(LFloat distance) const;
    int32_t FindSectionIndexByDistance(LFloat distance) const;

    LFloat CachedLength;
    std::vector<LCurveSection> LSectionInfos;
};

}  // namespace tavro
