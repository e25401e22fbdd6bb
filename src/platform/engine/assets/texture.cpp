/*
 * Bitmaps hold the raw pixels and check the bounds of what is read or pasted, textures wrap them
 * for drawing, and sprites pick a rectangle out of a texture. Regions are kept in pixels and
 * become fractions of the texture only in `Uv`.
 */
#include "platform/engine/assets/texture.h"

#include <algorithm>

#include "core/error.h"
#include "platform/engine/file_limits.h"

namespace tavro {

// 4096 * 4096 pixels of 4 bytes make 67108864 bytes; a change to one limit alone stops the build.
static_assert(Bitmap::MostDecodedPixels * Bitmap::BytesPerPixel == MostResourceBytes);

namespace {

size_t ByteOffset(const Bitmap& bitmap, int32_t x, int32_t y) {
    return (static_cast<size_t>(y) * bitmap.Width + x) * Bitmap::BytesPerPixel;
}

void RequireInside(const Bitmap& bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Subtracting keeps a huge `x` from overflowing, as `x + width` could. A piece wider than the
    // picture makes the right side negative, so every `x` is refused.
    if (x < 0 || y < 0 || x > bitmap.Width - width || y > bitmap.Height - height) {
        throw OutOfRangeError("{0} x {1} pixels at ({2}, {3}) lie outside the picture", width, height, x, y);
    }
}

}  // namespace

Bitmap Bitmap::Blank(int32_t width, int32_t height) {
    if (std::min(width, height) < 0 || std::max(width, height) > LongestSide) {
        throw ArgumentError("a picture cannot be {0} x {1} pixels", width, height);
    }
    return {width, height, std::vector<uint8_t>(BytesPerPixel * width * height)};
}

Color Bitmap::At(int32_t x, int32_t y) const {
    RequireInside(*this, x, y, 1, 1);
    const auto channel = [&](size_t index) { return static_cast<float>(Bytes[ByteOffset(*this, x, y) + index]) / 255; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

void Bitmap::Paste(const Bitmap& source, int32_t x, int32_t y) {
    RequireInside(*this, x, y, source.Width, source.Height);
    for (int32_t row = 0; row < source.Height; ++row) {
        // Row by row, because the two pictures may differ in width and so in where a row starts.
        std::copy_n(source.Bytes.data() + ByteOffset(source, 0, row), source.BytesPerRow(),
                    Bytes.data() + ByteOffset(*this, x, y + row));
    }
}

std::shared_ptr<Texture> Texture::MakeRenderTarget(int32_t width, int32_t height) {
    if (width == 0 || height == 0) throw ArgumentError("a render target cannot be empty");
    auto texture = std::make_shared<Texture>(Bitmap::Blank(width, height));
    texture->IsRenderTarget = true;
    return texture;
}

Sprite Sprite::Whole(std::shared_ptr<const tavro::Texture> texture) {
    // The size must be read before the pointer is moved from.
    const Vector2 size = texture ? texture->Size() : Vector2(0, 0);
    return {std::move(texture), {0, 0, size.x, size.y}};
}

Sprite Sprite::Part(const Rect& fractions) const {
    // Region {10, 20, 40, 40} with fractions {0.5, 0, 0.5, 1} gives {30, 20, 20, 40}.
    const Vector2 corner = Region.Min() + fractions.Min() * Region.Size();
    const Vector2 size = fractions.Size() * Region.Size();
    return {Texture, {corner.x, corner.y, size.x, size.y}};
}

Rect Sprite::Uv() const {
    if (!Texture) return {0, 0, 1, 1};
    const Vector2 size = Texture->Size();
    return {Region.X / size.x, Region.Y / size.y, Region.Width / size.x, Region.Height / size.y};
}

}  // namespace tavro
