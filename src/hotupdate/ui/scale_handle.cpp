/*
 * Turns the wheel and touches on one widget into a scale from 1 to 1.5 and a position near its
 * resting point. RePos has to record that point before any zoom or drag, since the limits are
 * measured from it. The start of a touch picks the gesture by the number of fingers and stores the
 * starting values; a move acts only while that number fits the gesture.
 */
#include "hotupdate/ui/scale_handle.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

constexpr float MinScale = 1;
constexpr float MaxScale = 1.5f;
constexpr float WheelStep = 0.1f;
constexpr float DragSeconds = 0.03f;

const std::vector<Touch>& Touches() { return Engine::Current().Input.Touches(); }

float FingerDistance() { return glm::distance(Touches()[0].Position, Touches()[1].Position); }

}  // namespace

void ScaleHandle::InitScale(std::shared_ptr<Widget> bg) {
    m_Bg = std::move(bg);
    m_Listeners.clear();
    m_Listeners.push_back(m_Bg->WheelTurned.Connect([this](PointerEvent& event) { OnMouseWheel(event); }));
    m_Listeners.push_back(m_Bg->TouchBegan.Connect([this](PointerEvent& event) { OnTouchBegin(event); }));
    m_Listeners.push_back(m_Bg->TouchMoved.Connect([this](PointerEvent& event) { OnTouchMove(event); }));
}

void ScaleHandle::ReScale(Widget& bg) const {
    bg.Scale = {1, 1};
    bg.Position = m_RePos;
}

// Three or more fingers leave the gesture and its starting values alone.
void ScaleHandle::OnTouchBegin(const PointerEvent& event) {
    if (Touches().size() == 2) {
        m_Gesture = Gesture::Pinch;
        m_FirstD = m_LastD = FingerDistance();
        m_FirstScale = m_Bg->Scale.x;
    } else if (Touches().size() == 1) {
        m_Gesture = Gesture::Drag;
        m_FirstBgPos = m_Bg->Position;
        m_FirstPos = InParentSpace(event.Position);
    }
}

void ScaleHandle::OnTouchMove(const PointerEvent& event) {
    if (Touches().size() == 2 && m_Gesture == Gesture::Pinch) Pinch();
    if (Touches().size() == 1 && m_Gesture == Gesture::Drag) Drag(event.Position);
}

void ScaleHandle::OnMouseWheel(const PointerEvent& event) {
    // This stops a one-finger drag in progress from going on with its old starting values.
    m_Gesture = Gesture::Pinch;
    Zoom(m_Bg->Scale.x + (event.Wheel >= 0 ? -WheelStep : WheelStep));
    m_Bg->Position = LimitPosition(m_Bg->Position);
}

void ScaleHandle::Pinch() {
    const float distance = FingerDistance();
    if (m_FirstD <= 0) {
        // Fingers that came down on one spot give no measure: the pinch starts once they have parted.
        m_FirstD = m_LastD = distance;
        return;
    }
    const float scale = distance / m_FirstD * m_FirstScale;
    Zoom(scale);
    // Between the limits both scales are equal, so the offset stays and only its limit can move
    // the widget. At a computed scale of 1.8, held at 1.5, an offset of 10 becomes 12 before it is
    // limited.
    if (distance < m_LastD) {
        const Vector2 unscaledOffset = (m_Bg->Position - m_RePos) / m_Bg->Scale.x;
        m_Bg->Position = LimitPosition(m_RePos + scale * unscaledOffset);  // By the scale before its limits.
    }
    m_LastD = distance;
}

void ScaleHandle::Drag(Vector2 pixel) {
    const Vector2 target = LimitPosition(InParentSpace(pixel) + m_FirstBgPos - m_FirstPos);
    Widget* const bg = m_Bg.get();
    Ui::Current().Tweens.To(bg->Position, target, {.Seconds = DragSeconds, .Target = bg},
                            [bg](Vector2 position) { bg->Position = position; });
}

void ScaleHandle::Zoom(float scale) { m_Bg->Scale = Vector2(std::clamp(scale, MinScale, MaxScale)); }

Vector2 ScaleHandle::InParentSpace(Vector2 pixel) const {
    return m_Bg->Parent() ? m_Bg->Parent()->ScreenToLocal(pixel) : pixel;
}

Vector2 ScaleHandle::LimitPosition(Vector2 position) const {
    // A widget 400 wide at scale 1.5 may move 100 to either side; at scale 1 it is held at rest.
    const Vector2 halfRange = m_Bg->Size() * (m_Bg->Scale - 1.0f) / 2.0f;
    return glm::max(glm::min(position, m_RePos + halfRange), m_RePos - halfRange);
}

}  // namespace tavro
