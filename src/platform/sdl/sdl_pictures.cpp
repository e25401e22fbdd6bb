#include "platform/sdl/sdl_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/file.h"
#include "core/text.h"
#include "platform/engine/drawing/font.h"
#include "platform/sdl/sdl_backend.h"

namespace tavro {
namespace {

/// Large enough that an advance in whole pixels is as good as exact.
constexpr int32_t MeasuringSize = 512;

/// Of an SVG picture, its pixels times its elements: drawing takes time in proportion to both, 2.4 s at this limit for
/// circles over most of the picture.
constexpr int64_t MostSvgPixelElements = int64_t{1} << 29;

Bitmap ToBitmap(SDL_Surface& surface) {
    Bitmap bitmap = Bitmap::Blank(surface.w, surface.h);
    const SdlSurface converted(
        CheckSdl(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0), "convert pixels"));
    SDL_ConvertPixels(bitmap.Width, bitmap.Height, SDL_PIXELFORMAT_RGBA32, converted->pixels, converted->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.Bytes.data(), bitmap.BytesPerRow());
    return bitmap;
}

/// Refuses a stated size before decoding: the decoders make room for every pixel first, so that a few bytes that claim
/// a large picture cost gigabytes, and a PNG that claims more than 2 GiB of pixels breaks the decoder itself. An SVG
/// takes time in proportion to its pixels too, for each of its shapes.
void RequireDecodableSize(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) throw DataError("the picture is damaged or has no size");
    // Each side first, so that the product cannot overflow.
    if (std::max(width, height) > Bitmap::LongestSide || width * height > Bitmap::MostDecodedPixels) {
        throw LimitError("a picture cannot be {0} x {1} pixels: {2} in all at most, and {3} a side", width, height,
                         Bitmap::MostDecodedPixels, Bitmap::LongestSide);
    }
}

/// From the header that every PNG begins with: its signature, then the length and type of its first chunk, which is
/// always the one that gives the size.
void RequireDecodablePng(std::string_view bytes) {
    constexpr size_t headerStart = 16;
    constexpr size_t headerSize = 24;
    if (bytes.size() < headerSize || bytes.substr(12, 4) != "IHDR") {
        throw DataError("the picture is damaged or has no size");
    }
    const auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
        return int64_t{value};
    };
    RequireDecodableSize(bigEndian(headerStart), bigEndian(headerStart + 4));
}

/// The value of the attribute `name` in the text of a start tag, or none.
std::optional<std::string_view> AttributeOf(std::string_view tag, std::string_view name) {
    constexpr std::string_view blanks = " \t\r\n";
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || blanks.find(tag[at - 1]) == std::string_view::npos) continue;
        std::string_view rest = tag.substr(at + name.size());
        rest.remove_prefix(std::min(rest.find_first_not_of(blanks), rest.size()));
        if (!rest.starts_with('=')) continue;
        rest.remove_prefix(std::min(rest.find_first_not_of(blanks, 1), rest.size()));
        if (rest.empty() || (rest[0] != '"' && rest[0] != '\'')) return std::nullopt;
        const size_t end = rest.find(rest[0], 1);
        if (end == std::string_view::npos) return std::nullopt;
        return rest.substr(1, end - 1);
    }
    return std::nullopt;
}

/// A length in pixels, rounded up: a number, with "px" or nothing after it.
std::optional<int64_t> PixelsOf(std::optional<std::string_view> length) {
    if (!length) return std::nullopt;
    std::string_view number = Trim(*length);
    if (number.ends_with("px")) number.remove_suffix(2);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    constexpr double farTooLong = 1e12;  // Still to be told in whole pixels.
    return static_cast<int64_t>(std::ceil(std::clamp(value, 0.0, farTooLong)));
}

/// Counts every start tag, of shapes or not, as a shape to draw over the whole picture.
void RequireDrawableSvg(std::string_view bytes, int64_t pixels) {
    int64_t elements = 0;
    for (size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
        if (at + 1 < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[at + 1]))) ++elements;
    }
    if (pixels * elements > MostSvgPixelElements) {
        throw LimitError("an SVG picture of {0} pixels cannot have {1} elements: {2} at most at that size", pixels,
                         elements, MostSvgPixelElements / pixels);
    }
}

struct PictureSize {
    int32_t Width;
    int32_t Height;
};

/// The width and height in pixels that the outermost element states, which is the size it is drawn at.
PictureSize DecodableSvgSize(std::string_view bytes) {
    size_t start = bytes.find("<svg");
    while (start != std::string_view::npos && start + 4 < bytes.size() &&
           std::isalnum(static_cast<unsigned char>(bytes[start + 4]))) {
        start = bytes.find("<svg", start + 1);
    }
    const size_t end = start == std::string_view::npos ? start : bytes.find('>', start);
    if (end == std::string_view::npos) throw DataError("the SVG picture has no svg element");
    const std::string_view tag = bytes.substr(start, end - start);
    const std::optional<int64_t> width = PixelsOf(AttributeOf(tag, "width"));
    const std::optional<int64_t> height = PixelsOf(AttributeOf(tag, "height"));
    if (!width || !height) throw DataError("an SVG picture must state its width and height in pixels");
    RequireDecodableSize(*width, *height);
    RequireDrawableSvg(bytes, *width * *height);
    return {static_cast<int32_t>(*width), static_cast<int32_t>(*height)};
}

SDL_Surface* DecodeSvg(SDL_RWops* stream, std::string_view bytes) {
    const auto [width, height] = DecodableSvgSize(bytes);
    // Drawn into the size read here, whatever else the file may say: the decoder cannot be made to take more.
    return IMG_LoadSizedSVG_RW(stream, width, height);
}

SDL_Surface* DecodePng(SDL_RWops* stream, std::string_view bytes) {
    RequireDecodablePng(bytes);
    // The decoder prints its own account of any damage, or of a mere oddity, beside the line that the refusal makes.
    const QuietStderr quiet;
    return IMG_LoadPNG_RW(stream);
}

}  // namespace

Bitmap DecodePicture(std::string_view bytes) {
    const SdlStream stream = StreamOf(bytes);
    const bool isPng = IMG_isPNG(stream.get());
    if (!isPng && !IMG_isSVG(stream.get())) throw DataError("this is neither a PNG nor an SVG picture");
    const SdlSurface surface(isPng ? DecodePng(stream.get(), bytes) : DecodeSvg(stream.get(), bytes));
    if (!surface || surface->w <= 0 || surface->h <= 0) throw DataError("the picture is damaged or has no size");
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
        throw IoError("cannot open the font '{0}'", file.string());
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
