#pragma once

#include <cstdint>

#include "core/record.h"
#include "platform/engine/drawing/mesh.h"
#include "platform/engine/geometry_records.h"

namespace tavro {

struct DragonTrailSettings {
    float length = 5;
    int32_t numVertices = 50;
    Color color;
};
TAVRO_RECORD(DragonTrailSettings, length, numVertices, color);

/// Keeps a strip of points along the z axis in the mesh of its node, and moves the node along it.
class DragonTrailHelper : public Behaviour, public DragonTrailSettings {
public:
    static constexpr int32_t MostVertices = 65536;

    /// Raises a DataError for fewer than 2 vertices, or more than `MostVertices`.
    explicit DragonTrailHelper(const BehaviourData& data);

protected:
    void OnCreate() override;
    void OnUpdate(float seconds) override;

private:
    void MoveForward(float distance);
    void RebuildTriangles();

    Mesh m_Mesh;
};

}  // namespace tavro
