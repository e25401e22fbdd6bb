/*
 * Keeps one direction per axis from frame to frame and changes it only on key presses and
 * releases. `Read` passes both axes through `ReadAxis` with their old values, so a release that it
 * does not see leaves its axis set.
 */
#include "presentation/keyboard_steering.h"

#include "platform/engine/input.h"

namespace tavro {
namespace {

/// The two keys of one direction.
struct KeyPair {
    bool WentDown(const Input& input) const { return input.WentDown(Arrow) || input.WentDown(Letter); }
    bool WentUp(const Input& input) const { return input.WentUp(Arrow) || input.WentUp(Letter); }

    Key Arrow;
    Key Letter;
};

int32_t ReadAxis(const Input& input, int32_t direction, KeyPair plus, KeyPair minus) {
    if (plus.WentDown(input)) direction = 1;
    // Tested last, so minus wins when both directions go down in one frame.
    if (minus.WentDown(input)) direction = -1;
    const bool isReleased = (direction > 0 ? plus : minus).WentUp(input);
    return isReleased ? 0 : direction;
}

}  // namespace

void KeyboardSteering::Read(const Input& input) {
    X = ReadAxis(input, X, {Key::Right, Key::D}, {Key::Left, Key::A});
    Y = ReadAxis(input, Y, {Key::Up, Key::W}, {Key::Down, Key::S});
}

}  // namespace tavro
