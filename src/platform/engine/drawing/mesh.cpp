/*
 * Sends a mesh to the backend as flat coloured quads in a capture of one pixel, whose result is
 * dropped, and records the recent path of a node.
 */
#include "platform/engine/drawing/mesh.h"

#include "core/checked.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/node.h"

namespace tavro {

void DrawMeshOffScreen(const Mesh& mesh, const Material& material, Vector3 position) {
    const auto corner = [&](size_t index) {
        return Vector2(At(mesh.Vertices, mesh.Triangles[index], "mesh vertex") + position);
    };
    RenderPass pass;
    const Color tint = Color().Faded(material.Opacity());
    // One or two indices left over at the end are ignored.
    for (size_t first = 0; first + 3 <= mesh.Triangles.size(); first += 3) {
        const Vector2 tip = corner(first + 2);
        // Repeating the last corner folds the quad into a triangle.
        pass.List.AddQuad({.Corners = {corner(first), corner(first + 1), tip, tip}, .Tint = tint}, nullptr);
    }
    Engine::Current().Backend.Capture({&pass, 1}, 1, 1);
}

void Trail::OnLateUpdate() {
    const Vector2 position = Owner().WorldPosition();
    // A node at rest adds nothing, so its trail keeps its length.
    if (!m_Points.empty() && m_Points.back() == position) return;
    if (m_Points.size() == MostPoints) m_Points.erase(m_Points.begin());
    m_Points.push_back(position);
}

}  // namespace tavro
