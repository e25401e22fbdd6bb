/*
 * Flattens the node tree into a sorted queue of renderers, then replays that queue into a draw
 * list for each camera and its stack. Begin must come first in each composition, since it recycles
 * the passes and gathers the queue that the drawing methods read. The returned spans point into
 * the compositor's own buffers, so they hold only until the next composition or its destruction.
 */
#include "platform/engine/drawing/compositor.h"

#include <algorithm>

#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"
#include "platform/engine/scene/node.h"

namespace tavro {
namespace {

/// -1 for a layer that is not listed.
int32_t IndexOf(std::span<const std::string> layers, const std::string& layer) {
    const auto found = std::ranges::find(layers, layer);
    return found == layers.end() ? -1 : static_cast<int32_t>(found - layers.begin());
}

}  // namespace

void RenderQueue::Gather(const Node& node, std::span<const std::string> sortingLayers) {
    m_Entries.clear();
    Cameras.clear();
    Visit(node, {}, sortingLayers);
    // The sort is stable, so renderers with equal layer and order keep the order of the scene.
    // Those on an unlisted layer have index -1 and come before all others.
    std::ranges::stable_sort(m_Entries, {}, [](const Entry& entry) { return std::pair(entry.Layer, entry.Order); });
}

void RenderQueue::Visit(const Node& node, const Affine& parentPlacement, std::span<const std::string> sortingLayers) {
    if (!node.IsActive()) return;
    const Affine placement = parentPlacement * node.LocalToParent();
    for (const auto& behaviour : node.Behaviours()) {
        if (!behaviour->IsEnabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(behaviour.get())) {
            const int32_t layer = IndexOf(sortingLayers, renderer->SortingLayer);
            m_Entries.push_back({renderer, placement, layer, renderer->SortingOrder});
        } else if (const auto* camera = dynamic_cast<const Camera*>(behaviour.get())) {
            Cameras.push_back(camera);
        }
    }
    for (const auto& child : node.Children()) {
        // An inactive node hides its whole subtree, as does HiddenFromCameras on a child. That
        // flag is not checked on the node given to Gather, so a hidden piece can still be drawn by
        // itself.
        if (!child->HiddenFromCameras) Visit(*child, placement, sortingLayers);
    }
}

void RenderQueue::Draw(DrawList& list, const Affine& toPixels, std::span<const std::string> layers) const {
    for (const Entry& entry : m_Entries) {
        if (!layers.empty() && IndexOf(layers, entry.Drawer->SortingLayer) < 0) continue;
        RunGuarded([&] { entry.Drawer->Draw(list, toPixels * entry.Placement); });
    }
}

std::span<const RenderPass> Compositor::ComposeFrame() {
    Begin();
    std::vector<const Camera*>& cameras = m_Queue.Cameras;
    std::erase_if(cameras, [](const Camera* camera) { return camera->IsOverlay; });
    // False sorts before true, so cameras with a target texture come first, and the screen's
    // cameras can show what those have drawn.
    std::ranges::stable_sort(cameras, {},
                             [](const Camera* camera) { return std::pair(!camera->Target, camera->Depth); });
    for (const Camera* camera : cameras) {
        DrawStack(*camera, camera->PixelSize(), AddPass(camera->Target, camera->Background));
    }

    // The screen's cameras were sorted to the end, so the last one tells whether there is any. If
    // not, the overlay's pass has to clear the screen itself.
    const bool screenIsCleared = !cameras.empty() && !cameras.back()->Target;
    DrawList& overlay = AddPass(nullptr, screenIsCleared ? std::nullopt : std::optional(Color::Black()));
    RunGuarded([&] { m_Engine.DrawOverlay.Raise(overlay); });
    return Passes();
}

std::span<const RenderPass> Compositor::ComposeView(const Camera& camera, Vector2 pixelSize) {
    Begin();
    DrawStack(camera, pixelSize, AddPass(nullptr, Color::Transparent()));
    return Passes();
}

void Compositor::Begin() {
    // Passes are emptied but not destroyed, so their lists can be filled again. Dropping the
    // target keeps an unused pass from holding on to a texture.
    for (RenderPass& pass : m_Passes) {
        pass.Target = nullptr;
        pass.List.Clear();
    }
    m_PassCount = 0;
    m_Queue.Gather(m_Engine.Root(), m_Engine.SortingLayers);
}

DrawList& Compositor::AddPass(std::shared_ptr<const Texture> target, std::optional<Color> background) {
    // Growing the vector can move the passes, so a returned list must be filled before the next
    // call.
    if (m_PassCount == m_Passes.size()) m_Passes.emplace_back();
    RenderPass& pass = m_Passes[m_PassCount++];
    pass.Target = std::move(target);
    pass.Background = background;
    return pass.List;
}

void Compositor::DrawStack(const Camera& camera, Vector2 pixelSize, DrawList& list) const {
    DrawCamera(camera, pixelSize, list);
    for (const SceneRef<Camera>& overlay : camera.Stack) {
        // Overlays share the pixel size and list of the camera below them, whatever their own
        // target. Their own stacks are not followed, so cameras that stack each other cannot loop.
        if (overlay && overlay->IsRunning()) DrawCamera(*overlay.Get(), pixelSize, list);
    }
}

void Compositor::DrawCamera(const Camera& camera, Vector2 pixelSize, DrawList& list) const {
    // The offset is taken off in world units before the mapping, so an offset of (10, 0) moves the
    // picture 10 units to the left.
    m_Queue.Draw(list, camera.WorldToPixels(pixelSize) * Affine::Of(-camera.DrawOffset), camera.Layers);
}

}  // namespace tavro
