#include "platform/sdl/sdl_pictures.h"

#include <SDL_image.h>

#include <algorithm>

#include "core/file.h"
#include "platform/engine/drawing/font.h"
#include "platform/sdl/sdl_backend.h"

namespace tavro {
namespace {

/// Large enough that an advance in whole pixels is as good as exact.
constexpr int32_t MeasuringSize = 512;

Bitmap ToBitmap(SDL_Surface& surface) {
    Bitmap bitmap = Bitmap::Blank(surface.w, surface.h);
    const SdlSurface converted(
        CheckSdl(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0), "convert pixels"));
    SDL_ConvertPixels(bitmap.Width, bitmap.Height, SDL_PIXELFORMAT_RGBA32, converted->pixels, converted->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.Bytes.data(), bitmap.BytesPerRow());
    return bitmap;
}

}  // namespace

Bitmap DecodePicture(std::string_view bytes) {
    const SdlStream stream = StreamOf(bytes);
    const bool isPng = IMG_isPNG(stream.get());
    if (!isPng && !IMG_isSVG(stream.get())) throw DataError("This is neither a PNG nor an SVG picture.");
    const SdlSurface surface(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadSVG_RW(stream.get()));
    if (!surface || surface->w <= 0 || surface->h <= 0) throw DataError("The picture is damaged or has no size.");
    return ToBitmap(*surface);
}

std::string EncodePng(const Bitmap& picture) {
    void* const pixels = const_cast<uint8_t*>(picture.Bytes.data());  // Only read.
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.Width, picture.Height, 32,
                                                                picture.BytesPerRow(), SDL_PIXELFORMAT_RGBA32));

    // Room for a picture that does not compress at all, with its framing.
    std::string png(picture.Bytes.size() * 2 + 1024, '\0');
    const SdlStream stream(SDL_RWFromMem(png.data(), static_cast<int>(png.size())));
    CheckSdl(surface && stream && IMG_SavePNG_RW(surface.get(), stream.get(), 0) == 0, "encode the picture");
    png.resize(static_cast<size_t>(SDL_RWtell(stream.get())));
    return png;
}

void SavePng(const Bitmap& picture, const std::filesystem::path& file) { WriteFile(file, EncodePng(picture)); }

SdlTypeface::SdlTypeface(const std::filesystem::path& file) {
    CheckSdl(TTF_Init() == 0, "start the font library");
    m_Font.reset(TTF_OpenFont(file.c_str(), MeasuringSize));
    if (!m_Font) {
        TTF_Quit();
        throw IoError("Cannot open the font '{0}'.", file.string());
    }
    TTF_SetFontHinting(m_Font.get(), TTF_HINTING_LIGHT);
}

SdlTypeface::~SdlTypeface() {
    m_Font.reset();
    TTF_Quit();
}

GlyphBitmap SdlTypeface::Draw(char32_t character, int32_t pixelSize) {
    TTF_SetFontSize(m_Font.get(), pixelSize);
    int left = 0;
    int right = 0;
    TTF_GlyphMetrics32(m_Font.get(), character, &left, &right, nullptr, nullptr, nullptr);
    if (left == right) return {};
    const SdlSurface surface(TTF_RenderGlyph32_Blended(m_Font.get(), character, {255, 255, 255, 255}));
    if (!surface) return {};

    // The surface spans the font's own line height, and begins further left where the character hangs over.
    const float spareHeight =
        Font::LineHeight * static_cast<float>(pixelSize) - static_cast<float>(TTF_FontHeight(m_Font.get()));
    return {ToBitmap(*surface), Vector2(std::min(left, 0), spareHeight / 2)};
}

float SdlTypeface::Advance(char32_t character) {
    TTF_SetFontSize(m_Font.get(), MeasuringSize);
    int advance = 0;
    TTF_GlyphMetrics32(m_Font.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance) / MeasuringSize;
}

}  // namespace tavro
