#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/error.h"
#include "platform/engine/backend.h"

namespace tavro {

/// There is no display to open a window on, or the one that is named cannot be opened.
class NoDisplayError : public Error {
public:
    using Error::Error;
};

struct SdlOptions {
    std::string Title = "Tavro";

    // A window that is too tall for the display is made smaller, in the same shape.
    int32_t Width = 540;
    int32_t Height = 960;

    /// Needs no display or sound card, and draws only the frames that are captured.
    bool Headless = false;

    /// Every frame is taken to last this many seconds, whatever the clock says.
    std::optional<float> FixedFrameTime{};

    /// Whether frames of a fixed time also wait for the clock, as they must to keep up with a peer and no more.
    bool KeepsRealTime = false;

    std::filesystem::path FontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

/// The real machine, through SDL: a window, its keys, mouse and touches, and sound. There is one at a time.
class SdlBackend : public Backend {
public:
    /// Raises a NoDisplayError when there is no display, and another error when there is no font. Without a sound
    /// card it is silent.
    explicit SdlBackend(SdlOptions options = {});
    ~SdlBackend() override;

    ScreenInfo Screen() const override;
    DeviceInfo Device() const override;
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    void CopyToClipboard(const std::string& text) override;
    float WaitForFrame(int32_t targetFrameRate) override;
    bool PollInput(Input& input) override;
    void Present(std::span<const RenderPass> passes) override;
    Bitmap Capture(std::span<const RenderPass> passes, int32_t width, int32_t height) override;
    Bitmap DecodeImage(std::string_view bytes) override;
    GlyphBitmap DrawGlyph(char32_t character, int32_t pixelSize) override;
    float GlyphAdvance(char32_t character) override;
    std::unique_ptr<BackendData> DecodeSound(std::string_view bytes) override;
    VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;

private:
    struct Parts;

    const SdlOptions m_Options;
    const std::unique_ptr<Parts> m_Parts;
    std::chrono::steady_clock::time_point m_LastFrame;
    std::chrono::steady_clock::time_point m_LastDue;
};

/// The bytes of a PNG file of the picture.
std::string EncodePng(const Bitmap& picture);

/// Writes the picture to a PNG file, such as that of `Engine::CaptureScreen`.
void SavePng(const Bitmap& picture, const std::filesystem::path& file);

}  // namespace tavro
