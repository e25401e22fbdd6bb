#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "core/enum.h"
#include "platform/engine/geometry.h"

namespace tavro {

// clang-format off
TAVRO_ENUM(Key,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right, Space, Enter, Escape);
// clang-format on

enum class TouchPhase : int32_t { Began, Moved, Ended };

/// A finger, or the mouse while its left button is down.
struct Touch {
    int32_t Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{0, 0};  ///< Screen pixels from the top left corner.
};

/// What the player did since the last frame. The backend reports it; a test may too, before it runs a frame.
class Input {
public:
    bool WentDown(Key key) const { return m_WentDown[IndexOf(key)]; }
    bool WentUp(Key key) const { return m_WentUp[IndexOf(key)]; }

    /// Every change of this frame, in order.
    const std::vector<Touch>& TouchEvents() const { return m_TouchEvents; }

    /// The touches still down after those changes, oldest first.
    const std::vector<Touch>& Touches() const { return m_Touches; }

    void ReportKey(Key key, bool isDown);

    /// A touch that has not begun can neither move nor end.
    void ReportTouch(const Touch& touch);

    void EndFrame();

    Vector2 PointerPosition{0, 0};  ///< Where the mouse or the latest touch is, pressed or not.
    float Wheel = 0;                ///< Notches turned in this frame; positive is towards the player.

private:
    using KeySet = std::bitset<static_cast<size_t>(Key::Escape) + 1>;

    static size_t IndexOf(Key key) { return static_cast<size_t>(key); }

    KeySet m_WentDown;
    KeySet m_WentUp;
    std::vector<Touch> m_TouchEvents;
    std::vector<Touch> m_Touches;
};

}  // namespace tavro
