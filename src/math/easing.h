#pragma once

#include "core/enum.h"
#include "math/lfloat.h"

namespace tavro {

TAVRO_ENUM(LFloatEaseType, Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut,
           CubicInOut, QuartIn, QuartOut, QuartInOut, QuintIn, QuintOut, QuintInOut, CircIn, CircOut, CircInOut);

namespace LMath {

/// The eased progress, from 0 to 1, after `time` of `duration`.
/// Only the result is clamped, so some curves fall back after the duration; a duration of 0 gives 0.
LFloat EaseEvaluate(LFloatEaseType easeType, LFloat time, LFloat duration);

}  // namespace LMath
}  // namespace tavro
