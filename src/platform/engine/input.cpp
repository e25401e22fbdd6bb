/*
 * Gathers reported keys and touches until EndFrame clears the changes; touches still held carry
 * over to the next frame.
 */
#include "platform/engine/input.h"

#include <algorithm>

namespace tavro {

// A key pressed and released within one frame is in both sets.
void Input::ReportKey(Key key, bool isDown) { (isDown ? m_WentDown : m_WentUp).set(IndexOf(key)); }

void Input::ReportTouch(const Touch& touch) {
    PointerPosition = touch.Position;
    const auto held = std::ranges::find(m_Touches, touch.Id, &Touch::Id);
    if (held == m_Touches.end()) {
        // An unknown touch still moves the pointer above, but leaves no event.
        if (touch.Phase != TouchPhase::Began) return;
        m_Touches.push_back(touch);
    } else if (touch.Phase == TouchPhase::Ended) {
        m_Touches.erase(held);
    } else {
        *held = touch;
    }
    m_TouchEvents.push_back(touch);
}

void Input::EndFrame() {
    m_WentDown.reset();
    m_WentUp.reset();
    m_TouchEvents.clear();
    Wheel = 0;
}

}  // namespace tavro
