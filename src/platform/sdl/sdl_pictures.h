#pragma once

#include <SDL_ttf.h>

#include <filesystem>

#include "platform/engine/backend.h"
#include "platform/sdl/sdl_support.h"

namespace tavro {

/// Reads PNG or SVG, told apart by the bytes themselves. An SVG is drawn at the width and height that it states.
Bitmap DecodePicture(std::string_view bytes);

/// Draws the characters of a font file.
class SdlTypeface {
public:
    explicit SdlTypeface(const std::filesystem::path& file);
    SdlTypeface(const SdlTypeface&) = delete;
    SdlTypeface& operator=(const SdlTypeface&) = delete;
    ~SdlTypeface();

    GlyphBitmap Draw(char32_t character, int32_t pixelSize);
    float Advance(char32_t character);

private:
    SdlOwner<TTF_Font, TTF_CloseFont> m_Font;
};

}  // namespace tavro
