/*
 * Stands in for a machine with made-up pictures, glyphs and voices. Voices are only ever appended
 * and marked as stopped, so an id stays valid for the backend's whole life.
 */
#include "platform/engine/null_backend.h"

#include <sstream>

#include "core/error.h"
#include "platform/engine/audio.h"

namespace tavro {

Bitmap NullBackend::Capture(std::span<const RenderPass>, int32_t width, int32_t height) {
    return Bitmap::Blank(width, height);
}

Bitmap NullBackend::DecodeImage(std::string_view bytes) {
    if (bytes.empty()) throw DataError("the picture is empty");
    int32_t width = 0;
    int32_t height = 0;
    char separator = 0;
    // The size must fit in the first 16 bytes, which also spares copying a large picture.
    std::istringstream text{std::string(bytes.substr(0, 16))};
    // For "64x32" this reads 64, then 'x', then 32. Text that fails at any step becomes a single
    // pixel.
    const bool isSize = text >> width >> separator >> height && separator == 'x';
    return isSize ? Bitmap::Blank(width, height) : Bitmap::Blank(1, 1);
}

GlyphBitmap NullBackend::DrawGlyph(char32_t character, int32_t pixelSize) {
    if (character == U' ') return {};
    // At pixel size 20, 'A' is 10 wide and 20 high.
    return {Bitmap::Blank(static_cast<int32_t>(GlyphAdvance(character) * static_cast<float>(pixelSize)), pixelSize)};
}

float NullBackend::GlyphAdvance(char32_t character) { return character < 0x80 ? 0.5f : 1.0f; }

std::unique_ptr<BackendData> NullBackend::DecodeSound(std::string_view bytes) {
    if (bytes.empty()) throw DataError("the sound is empty");
    return std::make_unique<BackendData>();
}

VoiceId NullBackend::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Voices.push_back({clip->Name, volume, loop});
    // The id is the voice's index plus one, so 0 never names a voice.
    return std::ssize(Voices);
}

void NullBackend::StopVoice(VoiceId voice) {
    if (IsVoicePlaying(voice)) Voices[voice - 1].Playing = false;
}

bool NullBackend::IsVoicePlaying(VoiceId voice) const {
    return voice >= 1 && voice <= std::ssize(Voices) && Voices[voice - 1].Playing;
}

}  // namespace tavro
