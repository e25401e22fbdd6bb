#pragma once

#include <cstddef>
#include <vector>

#include "math/lvector2.h"

namespace tavro {

/// Where a ship has just been. Its heroes repeat these steps a few ticks late.
struct ShipTrail {
    static constexpr size_t MaxTrailLength = 10;

    void AddToTrail(LVector2 pos) {
        PlayerLastPos = pos;
        if (LastPosList.size() >= MaxTrailLength) LastPosList.erase(LastPosList.begin());
        LastPosList.push_back(pos);
    }

    LVector2 PlayerLastPos;             ///< Before this tick's move.
    std::vector<LVector2> LastPosList;  ///< Oldest first.
};

}  // namespace tavro
