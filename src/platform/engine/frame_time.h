#pragma once

#include <cstdint>

#include "core/enum.h"

namespace tavro {

/// The engine's clocks, in seconds. The scaled ones follow `Scale`; a new scale counts from the next frame.
struct FrameTime {
    float Scale = 1;
    float Delta = 0;
    float UnscaledDelta = 0;
    double Elapsed = 0;
    double UnscaledElapsed = 0;
    int64_t FrameCount = 0;  ///< 1 during the first frame.
};

/// Which clock a wait or an animation follows.
TAVRO_ENUM(TimeKind, Scaled, Unscaled);

}  // namespace tavro
