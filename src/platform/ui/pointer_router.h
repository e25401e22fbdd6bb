#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/widget.h"

namespace tavro {

class Input;

/// Turns the engine's touches and wheel into the signals of the widgets under them.
class PointerRouter {
public:
    explicit PointerRouter(Widget& root) : m_Root(root) {}

    void Route(const Input& input);

private:
    /// A widget and then each of its parents.
    using Chain = std::vector<std::shared_ptr<Widget>>;

    Chain ChainAt(Vector2 pixel) const;
    void Begin(PointerEvent event);
    void Move(PointerEvent event);
    void End(PointerEvent event);
    Chain Release(int32_t touchId);

    Widget& m_Root;
    std::map<int32_t, Chain> m_Held;  ///< Where each touch that is down began.
};

}  // namespace tavro
