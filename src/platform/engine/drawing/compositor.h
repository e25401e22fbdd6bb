#pragma once

#include <span>
#include <vector>

#include "platform/engine/drawing/draw_list.h"

namespace tavro {

class Camera;
class Engine;
class Node;
class Renderer;

/// The enabled renderers of a piece of the scene, in drawing order.
class RenderQueue {
public:
    /// Positions are taken in the space of the node's parent.
    void Gather(const Node& node, std::span<const std::string> sortingLayers);

    /// Draws those on the given layers, or all of them when none is given.
    void Draw(DrawList& list, const Affine& toPixels, std::span<const std::string> layers = {}) const;

    /// The enabled cameras met on the way.
    std::vector<const Camera*> Cameras;

private:
    struct Entry {
        Renderer* Drawer;
        Affine Placement;
        int32_t Layer;
        int32_t Order;
    };

    void Visit(const Node& node, const Affine& parentPlacement, std::span<const std::string> sortingLayers);

    std::vector<Entry> m_Entries;
};

/// Turns the scene into render passes, and keeps its buffers from one frame to the next.
class Compositor {
public:
    explicit Compositor(Engine& engine) : m_Engine(engine) {}

    /// Cameras with a target texture first, then those of the screen, then the overlay.
    std::span<const RenderPass> ComposeFrame();

    /// What one camera and its stack see, over a transparent picture of that size.
    std::span<const RenderPass> ComposeView(const Camera& camera, Vector2 pixelSize);

    std::span<const RenderPass> Passes() const { return std::span(m_Passes).first(m_PassCount); }

private:
    void Begin();
    DrawList& AddPass(std::shared_ptr<const Texture> target, std::optional<Color> background);
    void DrawStack(const Camera& camera, Vector2 pixelSize, DrawList& list) const;
    void DrawCamera(const Camera& camera, Vector2 pixelSize, DrawList& list) const;

    Engine& m_Engine;
    RenderQueue m_Queue;
    std::vector<RenderPass> m_Passes;
    size_t m_PassCount = 0;
};

}  // namespace tavro
