#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/assets/asset.h"
#include "platform/engine/geometry.h"

namespace tavro {

/// Pixels in rows from the top, four bytes each: red, green, blue, opacity.
struct Bitmap {
    static constexpr size_t BytesPerPixel = 4;
    /// Of a picture of any kind. A file that states a larger size is refused before it is decoded.
    static constexpr int32_t LongestSide = 16384;
    /// Of a picture from a file, MostResourceBytes once decoded: a file that states more is refused before it is
    /// decoded.
    static constexpr int64_t MostDecodedPixels = 4096 * 4096;

    /// Transparent black all over. Raises an ArgumentError for a negative or absurd size.
    static Bitmap Blank(int32_t width, int32_t height);

    int32_t BytesPerRow() const { return Width * static_cast<int32_t>(BytesPerPixel); }
    Color At(int32_t x, int32_t y) const;

    /// Copies `source`, which must fit, to where its top left corner is at (x, y).
    void Paste(const Bitmap& source, int32_t x, int32_t y);

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Bytes;
};

/// A picture that can be drawn.
class Texture : public Asset {
public:
    explicit Texture(Bitmap pixels) : Pixels(std::move(pixels)) {}

    /// A texture for a camera to draw into. What is drawn stays with the backend and does not show in `Pixels`.
    static std::shared_ptr<Texture> MakeRenderTarget(int32_t width, int32_t height);

    Vector2 Size() const { return {Pixels.Width, Pixels.Height}; }

    Bitmap Pixels;
    int32_t Revision = 0;  ///< Whoever changes the pixels counts this up.
    bool IsRenderTarget = false;
    mutable std::unique_ptr<BackendData> Uploaded;
};

/// A rectangle of a texture. With no texture it stands for flat colour.
struct Sprite {
    static Sprite Whole(std::shared_ptr<const tavro::Texture> texture);

    /// A piece of this sprite, given in fractions of its size from its top left corner.
    Sprite Part(const Rect& fractions) const;

    /// The region in fractions of the texture.
    Rect Uv() const;

    std::shared_ptr<const tavro::Texture> Texture;
    Rect Region;  ///< Pixels from the texture's top left corner.
};

}  // namespace tavro
