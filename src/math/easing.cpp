/*
 * Evaluates an easing curve by a switch on its type, in fixed-point arithmetic throughout.
 * EaseEvaluate passes time and duration unclamped to the formulas and then limits their result to
 * the range from 0 to 1.
 */
#include "math/easing.h"

#include "core/error.h"
#include "math/lmath.h"

namespace tavro::LMath {
namespace {

/// Every product truncates, so the grouping of each formula is part of the curve.
LFloat Unclamped(LFloatEaseType easeType, LFloat time, LFloat duration) {
    using enum LFloatEaseType;
    constexpr LFloat half = LFloat::half;

    // Progress from the start and from the end; for the InOut curves, counted in half durations.
    const LFloat t = time / duration;
    // Runs from -1 at the start to 0 at the end.
    const LFloat s = t - 1;
    const LFloat u = time / (duration * half);
    const LFloat v = u - 2;
    // At time 0.75 of 1, u is 1.5, so QuadInOut takes its second formula: -0.5 * (0.5 * -1.5 - 1)
    // = 0.875.
    const bool isFirstHalf = u < 1;

    switch (easeType) {
        case Linear: return t;
        // The angle is multiplied by time before the division, which keeps digits that truncating
        // time / duration first would lose.
        case SineIn: return 1 - Cos(PIHalf * time / duration);
        case SineOut: return Sin(PIHalf * time / duration);
        case SineInOut: return -half * (Cos(PI * time / duration) - 1);
        case QuadIn: return t * t;
        case QuadOut: return -t * (t - 2);
        case QuadInOut: return isFirstHalf ? half * u * u : -half * ((u - 1) * (u - 3) - 1);
        case CubicIn: return t * t * t;
        case CubicOut: return s * s * s + 1;
        case CubicInOut: return isFirstHalf ? half * u * u * u : half * (v * v * v + 2);
        case QuartIn: return t * t * t * t;
        case QuartOut: return 1 - s * s * s * s;
        case QuartInOut: return isFirstHalf ? half * u * u * u * u : -half * (v * v * v * v - 2);
        case QuintIn: return t * t * t * t * t;
        case QuintOut: return s * s * s * s * s + 1;
        case QuintInOut: return isFirstHalf ? half * u * u * u * u * u : half * (v * v * v * v * v + 2);
        // Past the duration the radicand turns negative and Sqrt gives 0, so CircIn stays at 1.
        case CircIn: return 1 - Sqrt(1 - t * t);
        case CircOut: return Sqrt(1 - s * s);
        case CircInOut: return isFirstHalf ? -half * (Sqrt(1 - u * u) - 1) : half * (Sqrt(1 - v * v) + 1);
    }
    throw OutOfRangeError("easeType is out of range: {0}", easeType);
}

}  // namespace

LFloat EaseEvaluate(LFloatEaseType easeType, LFloat time, LFloat duration) {
    return Clamp01(Unclamped(easeType, time, duration));
}

}  // namespace tavro::LMath
