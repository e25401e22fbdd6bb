/*
 * Turns render passes into calls on one SDL renderer. Present and Capture share DrawPasses, which
 * aims the renderer at each pass's target, clears it if asked and gives the batches to
 * DrawBatchOf. Upload keeps SDL's copy of a texture with the texture itself, to be used again from
 * frame to frame. The renderer's target and clip outlast a call, so the methods here put them back
 * when done.
 */
#include "platform/sdl/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "core/checked.h"

namespace tavro {
namespace {

/// No screen is this large. Beyond it, SDL's whole-number arithmetic is not safe.
constexpr float FarthestPixel = 1 << 14;

/// A renderer frees its textures when it goes, and a texture may be held for longer than that.
class UploadedTexture : public BackendData {
public:
    UploadedTexture(const std::shared_ptr<SDL_Renderer>& renderer, const Texture& texture) : Renderer(renderer) {
        const int access = texture.IsRenderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        const Bitmap& pixels = texture.Pixels;
        Handle =
            CheckSdl(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, access, pixels.Width, pixels.Height),
                     "make a texture");
        SDL_SetTextureScaleMode(Handle, SDL_ScaleModeLinear);
    }
    UploadedTexture(const UploadedTexture&) = delete;
    UploadedTexture& operator=(const UploadedTexture&) = delete;
    ~UploadedTexture() override {
        if (!Renderer.expired()) SDL_DestroyTexture(Handle);
    }

    std::weak_ptr<SDL_Renderer> Renderer;
    SDL_Texture* Handle = nullptr;
    // Empty until the first upload, so that it differs from every revision and the pixels are
    // sent.
    std::optional<int32_t> Revision;
};

SDL_Color ToSdl(Color color) {
    const auto byte = [](float value) {
        // Adding 0.5 rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128. A value that is not a
        // number fails the comparison and becomes 0.
        return static_cast<Uint8>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {byte(color.R), byte(color.G), byte(color.B), byte(color.A)};
}

int ToPixel(float value) { return static_cast<int>(std::lround(std::clamp(value, -FarthestPixel, FarthestPixel))); }

/// False as well for a corner that is not a number.
bool IsWithinReach(const Quad& quad) {
    return std::ranges::all_of(quad.Corners, [](Vector2 corner) {
        return std::abs(corner.x) < FarthestPixel && std::abs(corner.y) < FarthestPixel;
    });
}

void AppendQuad(const Quad& quad, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    // Two triangles share the corners 0 and 2. The offset is taken before this quad's vertices are
    // added, so a second quad gets 4, 5, 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(vertices.size()) + corner);

    // Rounding may leave a coordinate just past 1, for which SDL would refuse the whole batch.
    const Vector2 first = glm::clamp(quad.Uv.Min(), 0.0f, 1.0f);
    const Vector2 last = glm::clamp(quad.Uv.Max(), 0.0f, 1.0f);
    const SDL_FPoint uvs[] = {{first.x, first.y}, {last.x, first.y}, {last.x, last.y}, {first.x, last.y}};
    const SDL_Color color = ToSdl(quad.Tint);
    for (size_t i = 0; i < quad.Corners.size(); ++i) {
        vertices.push_back({{quad.Corners[i].x, quad.Corners[i].y}, color, uvs[i]});
    }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Window& window)
    : m_Renderer(CheckSdl(SDL_CreateRenderer(&window, -1, SDL_RENDERER_TARGETTEXTURE), "draw in the window"),
                 SDL_DestroyRenderer) {}

SDL_Point SdlPainter::ScreenSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(m_Renderer.get(), &size.x, &size.y);
    return size;
}

void SdlPainter::Present(std::span<const RenderPass> passes) {
    DrawPasses(passes, nullptr);
    SDL_RenderPresent(m_Renderer.get());
}

Bitmap SdlPainter::Capture(std::span<const RenderPass> passes, int32_t width, int32_t height) {
    const std::shared_ptr<Texture> target = Texture::MakeRenderTarget(width, height);
    DrawPasses(passes, Upload(*target));
    Bitmap& pixels = target->Pixels;
    const int result = SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Bytes.data(),
                                            pixels.BytesPerRow());
    // Comes before the check, which may throw, so that a failed read does not leave the renderer
    // aimed at a texture that is about to be destroyed.
    SDL_SetRenderTarget(m_Renderer.get(), nullptr);
    CheckSdl(result == 0, "read what was drawn");
    // The name is a reference, so without the move the whole picture would be copied.
    return std::move(pixels);
}

void SdlPainter::DrawPasses(std::span<const RenderPass> passes, SDL_Texture* screen) {
    for (const RenderPass& pass : passes) {
        CheckSdl(SDL_SetRenderTarget(m_Renderer.get(), pass.Target ? Upload(*pass.Target) : screen) == 0,
                 "draw into a texture");
        if (pass.Background) Clear(*pass.Background);
        for (const DrawBatch& batch : pass.List.Batches()) {
            // A texture cannot be read while it is being drawn into, so such a batch is left out.
            // The first test matters for flat colour in a pass without a target: both pointers are
            // null there, and would compare equal.
            const bool drawsTargetIntoItself = batch.Texture && batch.Texture == pass.Target;
            if (!drawsTargetIntoItself) DrawBatchOf(pass.List, batch);
        }
        SetClip(std::nullopt);
    }
    // Present needs the window as the target again, and Capture reads its pixels from the texture
    // bound here.
    SDL_SetRenderTarget(m_Renderer.get(), screen);
}

void SdlPainter::DrawBatchOf(const DrawList& list, const DrawBatch& batch) {
    m_Vertices.clear();
    m_Indices.clear();
    for (const Quad& quad : list.Quads().subspan(batch.FirstQuad, batch.QuadCount)) {
        // One corner out of reach drops the whole quad, but the rest of the batch is still drawn.
        if (IsWithinReach(quad)) AppendQuad(quad, m_Vertices, m_Indices);
    }
    const bool isClippedAway = batch.Clip && std::min(batch.Clip->Width, batch.Clip->Height) < 1;
    if (m_Vertices.empty() || isClippedAway) return;

    SDL_Texture* const texture = Upload(batch.Texture ? *batch.Texture : m_White);
    // SDL keeps the blend mode with the texture, so it is set for each batch, as the last one may
    // have used the same texture differently.
    SDL_SetTextureBlendMode(texture, batch.Blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SetClip(batch.Clip);
    SDL_RenderGeometry(m_Renderer.get(), texture, m_Vertices.data(), Count(m_Vertices), m_Indices.data(),
                       Count(m_Indices));
}

void SdlPainter::SetClip(const std::optional<Rect>& clip) {
    if (clip) {
        const SDL_Point corner{ToPixel(clip->X), ToPixel(clip->Y)};
        // The edges are rounded, not the width, so that clips which touch still meet: X 10.4 and
        // width 20.4 give edges 10 and 31, hence 21 pixels.
        const SDL_Rect pixels{corner.x, corner.y, ToPixel(clip->Max().x) - corner.x, ToPixel(clip->Max().y) - corner.y};
        SDL_RenderSetClipRect(m_Renderer.get(), &pixels);
    } else {
        SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
    }
}

void SdlPainter::Clear(Color color) {
    const auto [red, green, blue, opacity] = ToSdl(color);
    SDL_SetRenderDrawColor(m_Renderer.get(), red, green, blue, opacity);
    SDL_RenderClear(m_Renderer.get());
}

SDL_Texture* SdlPainter::Upload(const Texture& texture) {
    auto* uploaded = dynamic_cast<UploadedTexture*>(texture.Uploaded.get());
    // Made anew on first use, or when the renderer that owned the old copy is gone.
    if (!uploaded || uploaded->Renderer.expired()) {
        auto fresh = std::make_unique<UploadedTexture>(m_Renderer, texture);
        uploaded = fresh.get();
        texture.Uploaded = std::move(fresh);
    }
    // Drawing into a target does not change its revision here, so using it afterwards does not
    // write its old pixels over what was drawn.
    if (uploaded->Revision != texture.Revision) {
        SDL_UpdateTexture(uploaded->Handle, nullptr, texture.Pixels.Bytes.data(), texture.Pixels.BytesPerRow());
        uploaded->Revision = texture.Revision;
    }
    return uploaded->Handle;
}

}  // namespace tavro
