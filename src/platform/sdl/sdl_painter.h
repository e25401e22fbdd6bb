#pragma once

#include <span>
#include <vector>

#include "platform/engine/drawing/draw_list.h"
#include "platform/sdl/sdl_support.h"

namespace tavro {

/// Draws render passes into a window, with one call to SDL for each batch.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Window& window);

    SDL_Point ScreenSize() const;
    void Present(std::span<const RenderPass> passes);
    Bitmap Capture(std::span<const RenderPass> passes, int32_t width, int32_t height);

private:
    /// Passes without a target go to `screen`, or to the window when that is null.
    void DrawPasses(std::span<const RenderPass> passes, SDL_Texture* screen);
    void DrawBatchOf(const DrawList& list, const DrawBatch& batch);
    void SetClip(const std::optional<Rect>& clip);
    void Clear(Color color);

    /// SDL's form of the texture, made or brought up to date as needed.
    SDL_Texture* Upload(const Texture& texture);

    std::shared_ptr<SDL_Renderer> m_Renderer;

    /// Stands in for flat colour, whose blend mode SDL's software renderer would ignore.
    const Texture m_White{Bitmap{1, 1, {255, 255, 255, 255}}};

    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace tavro
