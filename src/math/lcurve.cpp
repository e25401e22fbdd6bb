/*
 * Samples a path by distance in two searches: first for the section that covers the distance, then
 * for the points around it, between which the position is interpolated. Sections and points both
 * have to be in increasing distance, since one BinarySearch serves both through a probe.
 */
#include "math/lcurve.h"

#include "core/checked.h"
#include "core/error.h"
#include "math/lmath.h"

namespace tavro {
namespace {

enum class Probe { Found, LookLater, LookEarlier };

/// The index that `probe` accepts, else the last one it was asked about; 0 when there is none to ask about.
int32_t BinarySearch(int32_t count, auto probe) {
    // Halving a 32-bit count ends within 31 probes, so reaching this limit means that the search
    // is not converging.
    constexpr int32_t maxProbes = 101;
    int32_t middle = 0;
    for (int32_t low = 0, high = count, probes = 0; low < high; ++probes) {
        if (probes == maxProbes) throw Error("Something wrong: more than 100 iterations inside BinarySearch");
        middle = low + (high - low) / 2;
        switch (probe(middle)) {
            case Probe::Found: return middle;
            case Probe::LookLater: low = middle + 1; break;
            case Probe::LookEarlier: high = middle; break;
        }
    }
    return middle;
}

float WholeUnits(LFloat distance) { return static_cast<float>(distance.ToLong()); }

}  // namespace

LVector2 LCurveSection::CalcByDistance(LFloat distanceWithinSection) const {
    // With two points no search is needed, and the fraction comes from the section's own length,
    // not from the points' distances.
    if (LSectionPoints.size() == 2) {
        return LVector2::Lerp(LSectionPoints[0].Position, LSectionPoints[1].Position,
                              distanceWithinSection / Distance());
    }

    // With points at 0, 5 and 10, a distance of 7.9 is looked up as 7 and finds index 1; the exact
    // distance then gives the fraction 2.9 / 5 = 0.58.
    const int32_t index = FindPointIndexByDistance(WholeUnits(distanceWithinSection));
    const LCurveSectionPoint& from = At(LSectionPoints, index, "LSectionPoints");
    // The last point has no successor to read.
    if (&from == &LSectionPoints.back()) return from.Position;

    const LCurveSectionPoint& to = LSectionPoints[index + 1];
    const LFloat length = to.DistanceToSectionStart - from.DistanceToSectionStart;
    return LVector2::Lerp(from.Position, to.Position, (distanceWithinSection - from.DistanceToSectionStart) / length);
}

int32_t LCurveSection::FindPointIndexByDistance(float distanceWithinSection) const {
    const auto distanceAt = [this](int32_t i) { return WholeUnits(LSectionPoints[i].DistanceToSectionStart); };
    return BinarySearch(Count(LSectionPoints), [&](int32_t i) {
        if (distanceWithinSection < distanceAt(i)) return Probe::LookEarlier;
        const bool isLast = i == Count(LSectionPoints) - 1;
        return isLast || distanceWithinSection <= distanceAt(i + 1) ? Probe::Found : Probe::LookLater;
    });
}

LVector2 LCurveMath::BinarySearchByDistance(LFloat distance) const {
    if (LSectionInfos.empty()) return LVector2::zero;

    // Clamping relies on CachedLength matching the end of the last section.
    distance = LMath::Clamp(distance, 0, CachedLength);
    const LCurveSection& section = LSectionInfos[FindSectionIndexByDistance(distance)];
    return section.CalcByDistance(distance - section.DistanceFromStartToOrigin);
}

// For sections 0-10, 10-25 and 25-40, a distance of 30 probes index 1, looks later and finds index
// 2.
int32_t LCurveMath::FindSectionIndexByDistance(LFloat distance) const {
    return BinarySearch(Count(LSectionInfos), [&](int32_t i) {
        if (distance < LSectionInfos[i].DistanceFromStartToOrigin) return Probe::LookEarlier;
        return distance <= LSectionInfos[i].DistanceFromEndToOrigin ? Probe::Found : Probe::LookLater;
    });
}

}  // namespace tavro
