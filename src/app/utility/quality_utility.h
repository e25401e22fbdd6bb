#pragma once

#include <cstdint>

namespace tavro {

struct Material;
struct Mesh;

class QualityUtility {
public:
    /// A probe of drawing speed: the milliseconds it takes to draw the mesh that often where nobody sees it.
    static double DrawMeshByCount(const Mesh& mesh, const Material& material, int64_t drawMeshCount);
};

}  // namespace tavro
