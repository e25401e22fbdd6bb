#pragma once

#include <vector>

#include "platform/engine/backend.h"

namespace tavro {

/// A backend with no machine behind it, for tests and benchmarks: it shows and plays nothing, and keeps notes.
///
/// A "picture" is the text of its size, such as "64x32" (any other text is 1 x 1, and none is an error). A character
/// is a box, half as wide as the font size if it is ASCII and square otherwise. A sound plays until it is stopped.
class NullBackend : public Backend {
public:
    struct Voice {
        std::string ClipName;
        float Volume = 1;
        bool Loop = false;
        bool Playing = true;
    };

    ScreenInfo Screen() const override { return ScreenFacts; }
    DeviceInfo Device() const override { return DeviceFacts; }
    std::chrono::system_clock::time_point Now() const override { return WallClock; }
    void CopyToClipboard(const std::string& text) override { Clipboard = text; }
    float WaitForFrame(int32_t) override { return 1.0f / 60; }
    bool PollInput(Input&) override { return true; }
    void Present(std::span<const RenderPass>) override {}
    Bitmap Capture(std::span<const RenderPass> passes, int32_t width, int32_t height) override;
    Bitmap DecodeImage(std::string_view bytes) override;
    GlyphBitmap DrawGlyph(char32_t character, int32_t pixelSize) override;
    float GlyphAdvance(char32_t character) override;
    std::unique_ptr<BackendData> DecodeSound(std::string_view bytes) override;
    VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;

    ScreenInfo ScreenFacts;
    DeviceInfo DeviceFacts;
    std::chrono::system_clock::time_point WallClock;
    std::string Clipboard;
    std::vector<Voice> Voices;  ///< Every sound started so far.
};

}  // namespace tavro
