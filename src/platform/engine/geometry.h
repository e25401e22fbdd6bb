#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tavro {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;

/// An upright rectangle, by its corner of least coordinates and its size.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    bool Contains(Vector2 point) const;
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Red, green, blue and opacity, each from 0 to 1. White unless said otherwise, so that it tints nothing.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }

    Color Faded(float opacity) const { return {R, G, B, A * opacity}; }
    Color operator*(const Color& other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    bool operator==(const Color&) const = default;
};

/// Maps one plane into another: where the two unit axes and the origin end up.
struct Affine {
    Vector2 AxisX{1, 0};
    Vector2 AxisY{0, 1};
    Vector2 Origin{0, 0};

    /// Scales, then turns from x towards y, then moves.
    static Affine Of(Vector2 position, float degrees = 0, Vector2 scale = {1, 1});

    Vector2 Apply(Vector2 point) const { return AxisX * point.x + AxisY * point.y + Origin; }

    /// Applies `inner` first.
    Affine operator*(const Affine& inner) const {
        return {AxisX * inner.AxisX.x + AxisY * inner.AxisX.y, AxisX * inner.AxisY.x + AxisY * inner.AxisY.y,
                Apply(inner.Origin)};
    }

    /// A map that flattens the plane has no inverse; the answer then only undoes its move.
    Affine Inverse() const;

    /// The factors and angle that `Of` would take to make this map; a mirror shows as a negative y factor.
    Vector2 Scale() const;
    float Degrees() const;
};

inline float Lerp(float from, float to, float fraction) { return from + (to - from) * fraction; }
inline Vector2 Lerp(Vector2 from, Vector2 to, float fraction) { return from + (to - from) * fraction; }
Color Lerp(const Color& from, const Color& to, float fraction);

}  // namespace tavro
