/*
 * Times a run of off-screen draws with a steady clock, which changes to the system time do not
 * disturb.
 */
#include "app/utility/quality_utility.h"

#include <chrono>

#include "platform/engine/drawing/mesh.h"

namespace tavro {

double QualityUtility::DrawMeshByCount(const Mesh& mesh, const Material& material, int64_t drawMeshCount) {
    using namespace std::chrono;
    const steady_clock::time_point start = steady_clock::now();
    // A count of zero or less draws nothing.
    for (int64_t drawn = 0; drawn < drawMeshCount; ++drawn) DrawMeshOffScreen(mesh, material, {0, 0, -10000});
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

}  // namespace tavro
