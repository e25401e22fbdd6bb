/*
 * Joins SDL's window, renderer, font and sound into the one object through which the engine
 * reaches the machine. The constructor builds these parts in a fixed order, and the methods for
 * drawing, input, glyphs and sound hand their work on. Frame pacing is done here, from the times
 * when the last frame was due and when it began. Headless, the same path runs on SDL's dummy video
 * driver and software renderer, so Capture still draws.
 */
#include "platform/sdl/sdl_backend.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_pictures.h"
#include "platform/sdl/sdl_speaker.h"

namespace tavro {
namespace {

using SdlWindow = SdlOwner<SDL_Window, SDL_DestroyWindow>;

/// SDL's video, started for as long as this lives.
class SdlLibrary {
public:
    explicit SdlLibrary(bool headless) {
        // Set before SDL_Init, which picks the video driver; the override priority beats a choice
        // made in the environment.
        if (headless) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        }
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The program says what a stop signal does (StopSignals), and SDL would only turn one into an event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const bool started = [] {
            const QuietStderr quiet;
            return SDL_Init(SDL_INIT_VIDEO) == 0;
        }();
        // A constructor that throws never gets its destructor run, so SDL is shut down here, after
        // the error text has been copied.
        if (started && (headless || HasDisplay())) return;
        const std::string reason = started ? WhyNoDisplay() : SDL_GetError();
        SDL_Quit();
        throw NoDisplayError("cannot open a window: {0}", reason);
    }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary() { SDL_Quit(); }

private:
    // Finding no display, SDL quietly falls back on a driver that shows nothing.
    static bool HasDisplay() {
        // Asked only once SDL_Init has succeeded: without a driver SDL answers null, from which no
        // string_view can be made.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        return driver != "offscreen" && driver != "dummy";
    }

    /// A display that is named and cannot be opened is a different fault from no display at all.
    static std::string WhyNoDisplay() {
        std::string named;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* display = std::getenv(variable);
            if (!display || !*display) continue;
            named += Format("{0}'{1}' ({2})", named.empty() ? "" : " or ", display, variable);
        }
        return named.empty() ? "there is no display, since DISPLAY is not set"
                             : Format("cannot open the display {0}", named);
    }
};

// The width follows the height: 540 x 960 on a display with 1040 usable rows becomes 1040 * 9 / 10
// = 936 high and 540 * 936 / 960 = 526 wide. If the display's bounds cannot be read, the height
// stays as asked.
SdlWindow OpenWindow(const SdlOptions& options) {
    int32_t height = options.Height;
    SDL_Rect desktop;
    if (!options.Headless && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
        height = std::min(height, desktop.h * 9 / 10);  // Leaves room for the title bar.
    }
    const int32_t width = options.Width * height / std::max(options.Height, 1);
    SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    return SdlWindow(CheckSdl(window, "open a window"));
}

}  // namespace

struct SdlBackend::Parts {
    explicit Parts(const SdlOptions& options)
        : Library(options.Headless),
          Window(OpenWindow(options)),
          Painter(*Window),
          Typeface(options.FontFile),
          Speaker(options.Headless) {}

    // Members are built in this order and torn down in reverse, so SDL starts before the window
    // opens, the renderer goes before its window, and SDL_Quit comes last. If a later part throws,
    // the earlier ones are undone likewise.
    SdlLibrary Library;
    SdlWindow Window;
    SdlPainter Painter;
    SdlTypeface Typeface;
    SdlSpeaker Speaker;
};

// Parts reads m_Options, not the moved-from parameter, which relies on the header declaring
// m_Options before m_Parts. In the same way m_LastFrame must come before m_LastDue.
SdlBackend::SdlBackend(SdlOptions options)
    : m_Options(std::move(options)),
      m_Parts(std::make_unique<Parts>(m_Options)),
      m_LastFrame(std::chrono::steady_clock::now()),
      m_LastDue(m_LastFrame) {}

// Defined here because unique_ptr can destroy Parts only where that type is complete.
SdlBackend::~SdlBackend() = default;

ScreenInfo SdlBackend::Screen() const {
    const SDL_Point size = m_Parts->Painter.ScreenSize();
    ScreenInfo screen{.Width = std::max(size.x, 1), .Height = std::max(size.y, 1)};
    const int display = SDL_GetWindowDisplayIndex(m_Parts->Window.get());
    if (float dpi = 0; SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) screen.Dpi = dpi;
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        screen.DisplayWidth = mode.w;
        screen.DisplayHeight = mode.h;
        screen.RefreshRate = mode.refresh_rate;
    }
    return screen;
}

DeviceInfo SdlBackend::Device() const {
    utsname system{};
    uname(&system);
    DeviceInfo device;
    device.Name = system.nodename;
    device.Model = "PC";
    device.Processor = Format("{0}, {1} cores", std::string(system.machine), SDL_GetCPUCount());
    device.MemoryMegabytes = SDL_GetSystemRAM();
    device.OperatingSystem = std::string(system.sysname) + " " + system.release;
    device.Platform = SDL_GetPlatform();
    return device;
}

void SdlBackend::CopyToClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

// A fixed frame time without KeepsRealTime returns at once. Otherwise this sleeps until the frame
// is due, then answers the fixed time or, with none, the time measured since the frame before.
float SdlBackend::WaitForFrame(int32_t targetFrameRate) {
    using namespace std::chrono;
    const std::optional<float> fixed = m_Options.FixedFrameTime;
    if (fixed && !m_Options.KeepsRealTime) return *fixed;

    // Counted from when the last frame was due, so that oversleeping does not lower the rate; a late frame is not
    // made up for.
    const duration<float> period(fixed.value_or(targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0));
    // At 50 frames a second, a frame due at 100 ms is followed by one due at 120 ms, even if the
    // sleep ran on to 103. If the next call comes only at 150 ms, that frame is due at once and
    // later ones count from there. A rate of 0 or less means no wait.
    m_LastDue = std::max(m_LastDue + duration_cast<steady_clock::duration>(period), steady_clock::now());
    std::this_thread::sleep_until(m_LastDue);

    const steady_clock::time_point now = steady_clock::now();
    return fixed.value_or(duration<float>(now - std::exchange(m_LastFrame, now)).count());
}

bool SdlBackend::PollInput(Input& input) {
    const SDL_Point pixels = m_Parts->Painter.ScreenSize();
    // Starts at 1 x 1 rather than zero because PollSdlEvents divides by it.
    SDL_Point points{1, 1};
    SDL_GetWindowSize(m_Parts->Window.get(), &points.x, &points.y);
    return PollSdlEvents(input, Vector2(points.x, points.y), Vector2(pixels.x, pixels.y));
}

void SdlBackend::Present(std::span<const RenderPass> passes) {
    if (!m_Options.Headless) m_Parts->Painter.Present(passes);
}

Bitmap SdlBackend::Capture(std::span<const RenderPass> passes, int32_t width, int32_t height) {
    return m_Parts->Painter.Capture(passes, width, height);
}

Bitmap SdlBackend::DecodeImage(std::string_view bytes) { return DecodePicture(bytes); }

GlyphBitmap SdlBackend::DrawGlyph(char32_t character, int32_t pixelSize) {
    return m_Parts->Typeface.Draw(character, pixelSize);
}

float SdlBackend::GlyphAdvance(char32_t character) { return m_Parts->Typeface.Advance(character); }

std::unique_ptr<BackendData> SdlBackend::DecodeSound(std::string_view bytes) { return SdlSpeaker::Decode(bytes); }

VoiceId SdlBackend::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    return m_Parts->Speaker.Play(std::move(clip), volume, loop);
}

void SdlBackend::StopVoice(VoiceId voice) { m_Parts->Speaker.Stop(voice); }

bool SdlBackend::IsVoicePlaying(VoiceId voice) const { return m_Parts->Speaker.IsPlaying(voice); }

}  // namespace tavro
