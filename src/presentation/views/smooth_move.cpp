/*
 * Turns positions that change once a tick into movement for each frame. `Follow` keeps the latest
 * step and the distance still owed, and `SnapTo` starts both afresh.
 */
#include "presentation/views/smooth_move.h"

#include <cmath>

namespace tavro {
namespace {

constexpr float JumpDistance = 500;
constexpr float LongestFrameSeconds = 0.2f;

bool IsJump(Vector2 way) { return std::abs(way.x) >= JumpDistance || std::abs(way.y) >= JumpDistance; }

}  // namespace

Vector2 SmoothMove::Follow(Vector2 current, Vector2 target, const Frame& frame) {
    if (frame.NoLerp || IsJump(target - current) || frame.ElapseSeconds > LongestFrameSeconds) {
        return SnapTo(target, frame.WorldTick);
    }

    float stepSeconds = frame.TickSeconds;
    if (frame.WorldTick != m_LastUpdateWorldTick) {
        stepSeconds *= static_cast<float>(frame.WorldTick - m_LastUpdateWorldTick);
        // The step is measured between logic positions, not from the drawn one, so lag doesn't
        // distort it.
        m_StepPosition = target - m_LastDataPosition;
        m_Distance += m_StepPosition;
        m_LastDataPosition = target;
        m_LastUpdateWorldTick = frame.WorldTick;
    }

    // With a step of 10, 12 owed, a quarter of the step time gone and a ratio of 0.5, the move is
    // 2.5 + 1 = 3.5, which leaves 8.5.
    const Vector2 olderLag = m_Distance - m_StepPosition;
    const Vector2 move = m_StepPosition * (frame.ElapseSeconds / stepSeconds) + olderLag * frame.FixRatio;
    m_Distance -= move;
    return current + move;
}

Vector2 SmoothMove::SnapTo(Vector2 target, int32_t worldTick) {
    *this = {};
    m_LastDataPosition = target;
    m_LastUpdateWorldTick = worldTick;
    return target;
}

}  // namespace tavro
