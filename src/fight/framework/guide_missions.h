#pragma once

#include <cstdint>

namespace tavro {

// The two missions of the beginner's guide. The first must open quickly, so it does without much of the tuning: it has
// no super star, rush or berserk.
inline constexpr int32_t FirstGuideMission = 1;
inline constexpr int32_t SecondGuideMission = 2;

}  // namespace tavro
