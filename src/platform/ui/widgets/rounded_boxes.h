#pragma once

#include <map>
#include <utility>

#include "platform/engine/assets/texture.h"

namespace tavro {

/// Small white pictures of boxes with smooth corners, each made once for the size that it has on the screen.
class RoundedBoxes {
public:
    struct Box {
        tavro::Sprite Sprite;
        float Slice = 0;  ///< The side of each corner, in the sprite's pixels.
    };

    /// Both are in screen pixels. A border of 0 gives a solid box, and any other only its outline.
    const Box& Get(float cornerRadius, float borderWidth);

private:
    std::map<std::pair<float, float>, Box> m_Boxes;
};

}  // namespace tavro
