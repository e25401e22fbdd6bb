/*
 * Does the arithmetic of rectangles, affine maps and colour blends. Of builds a map from position,
 * angle and scale, while Scale and Degrees read those factors back from its axes.
 */
#include "platform/engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tavro {
namespace {

// The signed area of the mapped unit square: zero when the map flattens the plane, negative when
// it mirrors it.
float Determinant(const Affine& map) { return map.AxisX.x * map.AxisY.y - map.AxisX.y * map.AxisY.x; }

}  // namespace

bool Rect::Contains(Vector2 point) const {
    // The far edges are left out, so a point on the border shared by two adjoining rectangles
    // belongs to just one.
    return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
}

Rect Rect::Intersection(const Rect& other) const {
    const float left = std::max(X, other.X);
    const float top = std::max(Y, other.Y);
    const float right = std::min(Max().x, other.Max().x);
    const float bottom = std::min(Max().y, other.Max().y);
    // Rectangles that do not meet give a size of zero, never a negative one.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

Affine Affine::Of(Vector2 position, float degrees, Vector2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(glm::radians(degrees));
    const float sine = std::sin(glm::radians(degrees));
    // Turning by 90 degrees with scale (2, 3) gives about (0, 2) for AxisX and (-3, 0) for AxisY.
    return {Vector2(cosine, sine) * scale.x, Vector2(-sine, cosine) * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant(*this);
    if (determinant == 0) return Of(-Origin);
    Affine inverse{Vector2(AxisY.y, -AxisX.y) / determinant, Vector2(-AxisY.x, AxisX.x) / determinant};
    // The inverse's own origin is still zero here, so Apply uses its axes alone.
    inverse.Origin = -inverse.Apply(Origin);
    return inverse;
}

Vector2 Affine::Scale() const {
    const float mirror = Determinant(*this) < 0 ? -1.0f : 1.0f;
    return {glm::length(AxisX), glm::length(AxisY) * mirror};
}

float Affine::Degrees() const { return glm::degrees(std::atan2(AxisX.y, AxisX.x)); }

Color Lerp(const Color& from, const Color& to, float fraction) {
    return {Lerp(from.R, to.R, fraction), Lerp(from.G, to.G, fraction), Lerp(from.B, to.B, fraction),
            Lerp(from.A, to.A, fraction)};
}

}  // namespace tavro
