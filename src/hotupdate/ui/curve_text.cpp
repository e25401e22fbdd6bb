/*
 * Moves the corners of a text's characters onto a circle when the field has built its mesh. A
 * first pass adds up the angles that the characters take, and a second hands them out from left to
 * right, centred on the lowest point. Centre and radius come from the field's size at
 * construction, so a later resize does not change them.
 */
#include "hotupdate/ui/curve_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/vector_math.h"
#include "platform/ui/widgets/text_field.h"

namespace tavro {
namespace {

constexpr size_t Corners = TextMesh::VerticesPerQuad;
constexpr float LowestPoint = 3 * std::numbers::pi_v<float> / 2;

Vector2 SizeOf(const TextMesh& mesh, size_t character) {
    const Vector2* quad = &mesh.Vertices[character * Corners];
    return {glm::distance(quad[1], quad[2]), glm::distance(quad[0], quad[1])};
}

}  // namespace

CurveText::CurveText(TextField& textField, float interval)
    : m_Center(textField.Size() * Vector2(0.5f, -0.5f)),
      m_R(textField.Size().y / 2),
      m_Interval(interval),
      m_Modifier(textField.MeshBuilt.Connect([this](TextMesh& mesh) { OnModify(mesh); })) {}

void CurveText::OnModify(TextMesh& mesh) const {
    const size_t count = mesh.Characters.size();
    if (m_R <= 0 || mesh.Vertices.size() < count * Corners) return;

    float totalAngle = 0;
    for (size_t character = 0; character < count; ++character) totalAngle += AngleOf(mesh, character);

    float start = LowestPoint - totalAngle / 2;
    for (size_t character = 0; character < count; ++character) {
        const float angle = AngleOf(mesh, character);
        PlaceCharacter(mesh, character, start + angle / 2);
        start += angle;
    }
}

// The arcsine of half the width over the radius is half the angle of a chord that wide: 50 on a
// radius of 50 gives 30 degrees, or 60 at interval 2. The cap of 1 keeps it defined for a
// character wider than the circle.
float CurveText::AngleOf(const TextMesh& mesh, size_t character) const {
    return m_Interval * std::asin(std::min(SizeOf(mesh, character).x / 2 / m_R, 1.0f));
}

void CurveText::PlaceCharacter(TextMesh& mesh, size_t character, float angle) const {
    const Vector2 size = SizeOf(mesh, character);
    const Vector2 outward(std::cos(angle), std::sin(angle));
    const Vector2 tangent = Normalized(Vector2(std::tan(angle), -1));
    // The tangent's sign changes at the lowest point, so the half width changes sign with it,
    // which keeps corner 0 on the left.
    const Vector2 toSide = tangent * (outward.x >= 0 ? size.x / 2 : -size.x / 2);
    const Vector2 foot = m_Center + m_R * outward;
    const Vector2 head = foot - size.y * outward;
    const std::array<Vector2, Corners> quad{foot + toSide, head + toSide, head - toSide, foot - toSide};

    // The copies that make a stroke keep their offsets from the main quad.
    const size_t verticesPerCopy = mesh.Characters.size() * Corners;
    // With 10 characters of four corners, vertex 14 has its copies at 54 and 94.
    for (size_t corner = 0; corner < Corners; ++corner) {
        const size_t first = character * Corners + corner;
        const Vector2 move = quad[corner] - mesh.Vertices[first];
        for (size_t vertex = first; vertex < mesh.Vertices.size(); vertex += verticesPerCopy) {
            mesh.Vertices[vertex] += move;
        }
    }
}

}  // namespace tavro
