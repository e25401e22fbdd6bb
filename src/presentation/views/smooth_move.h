#pragma once

#include <cstdint>

#include "platform/engine/geometry.h"

namespace tavro {

/// Spreads the movement of each tick over the frames that follow it, and closes a share of any older lag each frame.
///
/// While no tick runs, the last step keeps being applied: a view overshoots a little in a stall, instead of stuttering
/// whenever a tick is late.
class SmoothMove {
public:
    struct Frame {
        int32_t WorldTick = 0;
        float TickSeconds = 0;
        float ElapseSeconds = 0;
        float FixRatio = 0;  ///< The share of the older lag to close.
        bool NoLerp = false;
    };

    /// Where to draw, this frame, what was drawn at `current` and is now at `target`. That is the target itself after
    /// a long jump or a long frame.
    Vector2 Follow(Vector2 current, Vector2 target, const Frame& frame);

private:
    Vector2 SnapTo(Vector2 target, int32_t worldTick);

    int32_t m_LastUpdateWorldTick = 0;
    Vector2 m_LastDataPosition{0, 0};
    Vector2 m_StepPosition{0, 0};  ///< The movement of the latest ticks.
    Vector2 m_Distance{0, 0};      ///< The movement not yet shown.
};

}  // namespace tavro
