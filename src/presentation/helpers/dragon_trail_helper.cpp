/*
 * Builds a strip of points one unit apart along z and sends it to the node's renderer at each
 * update. The update first moves the node, then rewrites the index list from the trail's length,
 * so a changed length takes effect in the same frame.
 */
#include "presentation/helpers/dragon_trail_helper.h"

#include <algorithm>
#include <numeric>

#include "core/checked.h"
#include "core/error.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

DragonTrailHelper::DragonTrailHelper(const BehaviourData& data) : DragonTrailSettings(data.As<DragonTrailSettings>()) {
    if (numVertices < 2 || numVertices > MostVertices) {
        throw DataError("{0}: a trail has from 2 to {1} vertices, not {2}", data.Path, MostVertices, numVertices);
    }
}

void DragonTrailHelper::OnCreate() {
    m_Mesh = {};
    for (int32_t index = 0; index < numVertices; ++index) m_Mesh.Vertices.emplace_back(0, 0, index);
    // Relies on the constructor's check: with fewer than 2 vertices this subtraction would wrap
    // round to a huge size.
    m_Mesh.Triangles.resize(m_Mesh.Vertices.size() - 2);
    std::iota(m_Mesh.Triangles.begin(), m_Mesh.Triangles.end(), 0);
}

void DragonTrailHelper::OnUpdate(float seconds) {
    MoveForward(seconds);
    RebuildTriangles();
    m_Mesh.BoundsExtents = Vector3(length / 2);

    if (auto* renderer = Owner().Get<MeshRenderer>()) {
        renderer->Mesh = m_Mesh;
        renderer->Tint = color;
    }
}

void DragonTrailHelper::MoveForward(float distance) {
    float parentZ = 0;
    for (const Node* above = Owner().Parent(); above; above = above->Parent()) parentZ += above->Z;
    // The elapsed seconds serve as the distance, so the node moves one unit a second. The sum of
    // its own and its ancestors' z stops at the length: with a length of 5 and ancestors adding up
    // to 1, its own z ends at 4.
    Owner().Z = std::min(Owner().Z + distance, length - parentZ);
}

// Up the strip as far as its length and back down, for as many entries as the list and the way back have.
void DragonTrailHelper::RebuildTriangles() {
    const auto firstBeyond = std::ranges::find_if(m_Mesh.Vertices, [this](Vector3 point) { return point.z > length; });
    const auto within = static_cast<int32_t>(firstBeyond - m_Mesh.Vertices.begin());

    std::vector<int32_t>& triangles = m_Mesh.Triangles;
    // With a length of 5 and 50 vertices, the points 0 to 5 are within, so `within` is 6 and
    // `rising` 4: the list begins 0, 1, 2, 3 and goes on 5, 4, 3, 2, 1, 0. As `within` is at most
    // the number of vertices, `rising` never exceeds the list's size.
    const int32_t rising = std::max(within - 2, 0);
    std::iota(triangles.begin(), triangles.begin() + rising, 0);
    for (int32_t entry = rising, vertex = within - 1; entry < Count(triangles) && vertex >= 0; ++entry, --vertex) {
        At(triangles, entry, "the triangles of a trail") = vertex;
    }
}

}  // namespace tavro
