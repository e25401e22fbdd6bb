#pragma once

#include <cstdint>
#include <span>

namespace tavro {

class OBB;

/// Which box of a pair turns with its owner's heading. The first half of each name is the target, the second the main.
enum class CollisionType : int32_t {
    AABBOBB = 0,
    AABBAABB = 1,
    OBBAABB = 2,
};

/// Tests each main box against each target box, both in list order, and calls the main box's component back once for
/// every entity that it touches.
///
/// A callback may move, resize or switch off any box, and the rest of the pass sees that. Only a main box's own place
/// and shape are fixed for the length of its turn.
void CheckBounding(std::span<OBB* const> targetBoxList, std::span<OBB* const> mainBoxList, CollisionType type);

}  // namespace tavro
