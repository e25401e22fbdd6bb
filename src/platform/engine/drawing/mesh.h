#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/drawing/renderer.h"

namespace tavro {

/// Triangles made by the program.
struct Mesh {
    std::vector<Vector3> Vertices;
    std::vector<int32_t> Triangles;  ///< Three indices each.
    Vector3 BoundsCentre{0, 0, 0};
    Vector3 BoundsExtents{0, 0, 0};
};

/// Hands the mesh's triangles to the backend at once, to be drawn where nobody sees them: a probe of drawing speed.
void DrawMeshOffScreen(const Mesh& mesh, const Material& material, Vector3 position);

/// Holds a mesh and its material. It draws nothing.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    explicit MeshRenderer(const BehaviourData& data) : Renderer(RendererKind::Mesh, data) {}

    void Draw(DrawList&, const Affine&) override {}

    tavro::Mesh Mesh;
};

/// Holds the latest places that its node has passed through. It draws nothing.
class Trail : public Behaviour {
public:
    static constexpr size_t MostPoints = 16;

    void Clear() { m_Points.clear(); }

    /// In world units, oldest first.
    const std::vector<Vector2>& Points() const { return m_Points; }

protected:
    void OnLateUpdate() override;

private:
    std::vector<Vector2> m_Points;
};

}  // namespace tavro
