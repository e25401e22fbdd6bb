#pragma once

#include <cstdint>

#include "platform/engine/scene/behaviour.h"

namespace tavro {

/// Makes its node a group of screens on the engine's own canvas: it fills its parent and is sorted by its depth.
class UGuiGroupHelper : public Behaviour {
public:
    static constexpr int32_t DepthFactor = 10'000;

    void SetDepth(int32_t depth);

private:
    void OnCreate() override;
    void OnStart() override;

    int32_t m_Depth = 0;
};

}  // namespace tavro
