#pragma once

#include <cstdint>

namespace tavro {

class Input;

/// The direction that the arrow keys, or W, A, S and D, ask for.
///
/// The key pressed last sets an axis. Releasing either key of that direction stops it, whatever else is still held.
struct KeyboardSteering {
    /// Takes in the key changes of this frame.
    void Read(const Input& input);

    bool IsIdle() const { return X == 0 && Y == 0; }

    int32_t X = 0;  ///< -1 is left, 1 is right.
    int32_t Y = 0;  ///< -1 is down, 1 is up.
};

}  // namespace tavro
