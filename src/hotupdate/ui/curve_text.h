#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/signal.h"

namespace tavro {

class TextField;
struct TextMesh;

/// Bends the text of a field around the bottom of the circle that is as high as the field, until it is released.
class CurveText {
public:
    /// `interval` multiplies the angle that each character takes; at 2 they just touch.
    CurveText(TextField& textField, float interval);
    CurveText(const CurveText&) = delete;
    CurveText& operator=(const CurveText&) = delete;

    void Release() { m_Modifier.Cancel(); }

private:
    void OnModify(TextMesh& mesh) const;
    float AngleOf(const TextMesh& mesh, size_t character) const;
    void PlaceCharacter(TextMesh& mesh, size_t character, float angle) const;

    Vector2 m_Center;
    float m_R;
    float m_Interval;
    Subscription m_Modifier;
};

}  // namespace tavro
