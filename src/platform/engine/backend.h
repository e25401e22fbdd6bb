#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/assets/texture.h"
#include "platform/engine/device.h"

namespace tavro {

class AudioClip;
class Input;
struct RenderPass;

/// One character, drawn white, for a font size in pixels.
struct GlyphBitmap {
    Bitmap Pixels;
    Vector2 Offset{0, 0};  ///< From the pen, at the top of the line, to the top left pixel.
};

/// Names a sound while it plays. Never 0.
using VoiceId = int64_t;

/// All that the engine asks of the machine. A backend outlives every engine made on it.
class Backend {
public:
    virtual ~Backend() = default;

    virtual ScreenInfo Screen() const = 0;
    virtual DeviceInfo Device() const = 0;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;

    /// Waits until the next frame is due and answers the seconds since the last. A rate of 0 or less sets no limit.
    virtual float WaitForFrame(int32_t targetFrameRate) = 0;

    /// Reports what the player did; false once the player has closed the window.
    virtual bool PollInput(Input& input) = 0;

    /// Draws the passes in order and shows those that have no target texture.
    virtual void Present(std::span<const RenderPass> passes) = 0;

    /// Draws the passes likewise, but into a new picture of the given size in place of the screen.
    virtual Bitmap Capture(std::span<const RenderPass> passes, int32_t width, int32_t height) = 0;

    /// Raises a DataError for bytes that are no picture.
    virtual Bitmap DecodeImage(std::string_view bytes) = 0;

    virtual GlyphBitmap DrawGlyph(char32_t character, int32_t pixelSize) = 0;

    /// How far the character moves the pen, as a fraction of the font size.
    virtual float GlyphAdvance(char32_t character) = 0;

    /// Raises a DataError for bytes that are no sound.
    virtual std::unique_ptr<BackendData> DecodeSound(std::string_view bytes) = 0;

    virtual VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
};

}  // namespace tavro
