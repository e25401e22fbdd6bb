#pragma once

#include <memory>
#include <vector>

#include "platform/ui/widget.h"

namespace tavro {

/// Lets the player zoom one widget with a pinch or the wheel, and drag it as far as the zoom has room for.
class ScaleHandle {
public:
    ScaleHandle() = default;
    ScaleHandle(const ScaleHandle&) = delete;
    ScaleHandle& operator=(const ScaleHandle&) = delete;

    void InitScale(std::shared_ptr<Widget> bg);
    /// Takes the widget's present position as the one it rests at.
    void RePos(const Widget& bg) { m_RePos = bg.Position; }
    /// Puts it back there, unzoomed.
    void ReScale(Widget& bg) const;

private:
    enum class Gesture { None, Pinch, Drag };

    void OnTouchBegin(const PointerEvent& event);
    void OnTouchMove(const PointerEvent& event);
    void OnMouseWheel(const PointerEvent& event);

    void Pinch();
    void Drag(Vector2 pixel);
    void Zoom(float scale);
    Vector2 InParentSpace(Vector2 pixel) const;
    Vector2 LimitPosition(Vector2 position) const;

    std::shared_ptr<Widget> m_Bg;
    std::vector<Subscription> m_Listeners;
    Gesture m_Gesture = Gesture::None;
    Vector2 m_RePos{0, 0};

    // A pinch: how far apart the fingers were at its start and at the last move, and the scale at its start.
    float m_FirstD = 0;
    float m_LastD = 0;
    float m_FirstScale = 1;

    // A drag: where the widget and the finger were at its start.
    Vector2 m_FirstBgPos{0, 0};
    Vector2 m_FirstPos{0, 0};
};

}  // namespace tavro
