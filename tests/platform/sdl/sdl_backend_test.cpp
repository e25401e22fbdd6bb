/*
 * Checks what the SDL backend draws, decodes, plays and reports, for the most part without a
 * window. The drawing tests capture a screen of 100 x 200 pixels and compare chosen ones, relying
 * on the camera's scale and on a flag that looks different however it is turned or mirrored.
 * Others feed the decoders damaged or oversized data, or take away the display or the sound
 * device, and expect a clear error or warning with nothing on stderr.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/file.h"
#include "core/text.h"
#include "platform/engine/audio.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/font.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/sdl/sdl_speaker.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

struct HeadlessBackend : SdlBackend {
    HeadlessBackend() : SdlBackend({.Width = 100, .Height = 200, .Headless = true, .FixedFrameTime = 0.25f}) {}
};

/// The camera shows one unit per pixel, with the origin at pixel (50, 100).
class Sdl : public EngineFixtureOn<HeadlessBackend> {
protected:
    Sdl() {
        View.HalfHeight = 100;
        View.Background = Blue;
        // Red across the top, green at the lower left, and the lower right left transparent, so no
        // quarter turn or reflection looks like another. The name says PNG but the bytes are SVG:
        // the content decides how they are decoded.
        Files["flag.png"] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
            <rect width="40" height="20" fill="#f00"/><rect y="20" width="20" height="20" fill="#0f0"/></svg>)";
    }

    Camera& View = Engine.Root().AddChild("Camera").Add<Camera>();
};

MATCHER_P(LooksLike, expected, "") {
    // Allows about 5 of 255 levels, so a half that was rounded to 128 / 255 still passes.
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
    *result_listener << arg.R << " " << arg.G << " " << arg.B << " " << arg.A;
    return near(arg.R, expected.R) && near(arg.G, expected.G) && near(arg.B, expected.B) && near(arg.A, expected.A);
}

/// A WAV file of ten seconds of silence: 8,000 one-byte samples a second.
std::string SilentWave() {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes of the header; a string made from the plain literal would
    // end at the first. One-byte samples are unsigned with their middle at 0x80, so that value is
    // silence.
    return "RIFF\xA4\x38\x01\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x40\x1F\0\0\x01\0\x08\0data\x80\x38\x01\0"s +
           std::string(80000, '\x80');
}

/// Sets an environment variable, or with none unsets it, for as long as it lives.
class Environment {
public:
    Environment(const char* name, const char* value) : m_Name(name) {
        // Copied before setenv, which may invalidate what getenv returned. A variable that was not
        // set leaves m_Old empty, and the destructor then unsets it.
        if (const char* old = std::getenv(name)) m_Old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive this object, as
    // a literal does.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(SdlDisplay, SaysWhetherThereIsNoneOrItCannotBeOpened) {
    const Environment noWayland("WAYLAND_DISPLAY", nullptr);
    // Else, with a DISPLAY and no session bus, SDL's message bus starts one for the display, and keeps it to the end.
    const Environment noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    testing::internal::CaptureStderr();
    {
        const Environment display("DISPLAY", ":97");
        EXPECT_ERROR(SdlBackend(), Error, "cannot open a window: cannot open the display ':97' (DISPLAY)");
    }
    const Environment noDisplay("DISPLAY", nullptr);
    EXPECT_ERROR(SdlBackend(), Error, "cannot open a window: there is no display, since DISPLAY is not set");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the error says it all";
}

TEST(SdlSound, WithoutADeviceIsSilentWithOneWarning) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    const Environment device("AUDIODEV", "no-such-device");
    const LogCapture log;
    testing::internal::CaptureStderr();
    {
        // Must not throw: a missing device costs the sound, not the program. The single warning in
        // the log is the only trace of it.
        const SdlSpeaker speaker(false);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(testing::StartsWith("there will be no sound: ")));
}

TEST_F(Sdl, DrawsSpritesUprightTurnedAndMirrored) {
    Spawn(R"({"Position": {"y": 60}, "Behaviours": [{"Type": "Sprite", "Image": "flag.png"}]})");
    Spawn(R"({"Rotation": 90, "Behaviours": [{"Type": "Sprite", "Image": "flag.png"}]})");
    Spawn(R"({"Position": {"y": -60}, "Scale": {"x": -1}, "Behaviours": [{"Type": "Sprite", "Image": "flag.png"}]})");
    const Bitmap picture = Engine.CaptureScreen();

    // The sprite's centre is at pixel (50, 40), as y points up in the world and down in the
    // picture, so it covers x from 30 to 70 and y from 20 to 60. Its lower right lets the
    // background through.
    EXPECT_THAT(picture.At(60, 30), LooksLike(Red));
    EXPECT_THAT(picture.At(40, 50), LooksLike(Green));
    EXPECT_THAT(picture.At(60, 50), LooksLike(Blue));

    // Turned a quarter counterclockwise: the red top lies on the left and the green corner at the
    // lower right.
    EXPECT_THAT(picture.At(40, 110), LooksLike(Red));
    EXPECT_THAT(picture.At(60, 110), LooksLike(Green));
    EXPECT_THAT(picture.At(60, 90), LooksLike(Blue));

    // Mirrored by the negative x scale, so the green corner has gone from the left to the right.
    EXPECT_THAT(picture.At(60, 170), LooksLike(Green));
    EXPECT_THAT(picture.At(40, 170), LooksLike(Blue));
}

TEST_F(Sdl, BlendsAddsAndClips) {
    const auto overlay = Engine.DrawOverlay.Connect([](DrawList& list) {
        list.AddSprite({}, {0, 0, 100, 20}, {}, Red.Faded(0.5f));
        list.AddSprite({}, {0, 20, 100, 20}, {}, Red, BlendMode::Additive);
        list.PushClip({0, 40, 50, 20});
        list.AddSprite({}, {0, 40, 100, 20}, {}, Green);
        // This clip shares no pixel with the one around it: x from 60 to 70 against 0 to 50. Clips
        // intersect, so the red sprite is not drawn at all; were the inner one to replace the
        // outer, (65, 50) would be red.
        list.PushClip({60, 40, 10, 20});
        list.AddSprite({}, {0, 0, 100, 200}, {}, Red);
        list.PopClip();
        list.PopClip();
        list.AddSprite({}, {0, 60, 100, 20}, {}, Green);
    });
    const Bitmap picture = Engine.CaptureScreen();

    // Red at half strength over blue leaves half of each, while adding red keeps all of the blue:
    // 0.5, 0, 0.5 against 1, 0, 1.
    EXPECT_THAT(picture.At(10, 10), LooksLike(Color{0.5f, 0, 0.5f, 1}));
    EXPECT_THAT(picture.At(10, 30), LooksLike(Color{1, 0, 1, 1}));
    EXPECT_THAT(picture.At(49, 50), LooksLike(Green));
    EXPECT_THAT(picture.At(65, 50), LooksLike(Blue));
    EXPECT_THAT(picture.At(90, 70), LooksLike(Green));
}

TEST_F(Sdl, ShowsWhatAnotherCameraDrewIntoATexture) {
    // Far outside the main camera's view, which spans x from -50 to 50, so the flag can reach the
    // screen only through the texture.
    Spawn(R"({"Position": {"x": 1000}, "Behaviours": [{"Type": "Sprite", "Image": "flag.png"}]})");
    Camera& preview = Engine.Root().AddChild("Preview").Add<Camera>();
    preview.Owner().Position = {1000, 0};
    preview.HalfHeight = 20;
    preview.Background = Color::Transparent();
    preview.Target = Texture::MakeRenderTarget(40, 40);
    Engine.Root().AddChild("Picture").Add<SpriteRenderer>().Sprite = Sprite::Whole(preview.Target);

    const Bitmap picture = Engine.CaptureScreen();
    EXPECT_THAT(picture.At(40, 90), LooksLike(Red));
    EXPECT_THAT(picture.At(60, 110), LooksLike(Blue));

    const auto captured = preview.Capture(20, 20);
    EXPECT_THAT(captured->Pixels.At(5, 15), LooksLike(Green));
    EXPECT_EQ(captured->Pixels.At(15, 15).A, 0);
}

TEST_F(Sdl, DrawsChineseTextWithinItsMeasuredBox) {
    const Vector2 size = Engine.Font().Measure("加载", 40);
    EXPECT_NEAR_VECTOR(size, 80, 48);

    const auto overlay = Engine.DrawOverlay.Connect(
        [](DrawList& list) { list.AddText("加载", {.Size = 40, .Color = Red}, Affine::Of({10, 50})); });
    const Bitmap picture = Engine.CaptureScreen();

    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < picture.Height; ++y) {
        for (int32_t x = 0; x < picture.Width; ++x) {
            // The background has no red, so each pixel counted here belongs to the text.
            if (picture.At(x, y).R > 0.5f) ++(Rect{10, 50, 80, 48}.Contains(Vector2(x, y)) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    // Different bytes show that the two characters have glyphs of their own, not one shared box
    // for unknown characters.
    EXPECT_NE(Backend.DrawGlyph(U'加', 20).Pixels.Bytes, Backend.DrawGlyph(U'载', 20).Pixels.Bytes);
}

TEST_F(Sdl, SavesAFrameThatReadsBackTheSame) {
    Spawn(R"({"Rotation": 30, "Behaviours": [{"Type": "Sprite", "Image": "flag.png"}]})");
    const TemporaryFolder folder;
    const Bitmap picture = Engine.CaptureScreen();
    SavePng(picture, folder / "frame.png");

    const Bitmap read = Backend.DecodeImage(ReadFile(folder / "frame.png", MostTestFileBytes));
    EXPECT_EQ(read.Width, 100);
    // Byte for byte, without the tolerance of LooksLike, since PNG loses nothing.
    EXPECT_EQ(read.Bytes, picture.Bytes);
}

TEST_F(Sdl, RefusesBytesThatAreNoPictureOrSound) {
    const std::string cutPng = EncodePng(Bitmap::Blank(8, 8)).substr(0, 30);
    std::string damagedPng = EncodePng(Bitmap::Blank(8, 8));
    // Past the four letters of IDAT this changes the third byte of the compressed pixels, so the
    // chunks keep their places and lengths while the content is wrong.
    damagedPng[damagedPng.find("IDAT") + 6] ^= 0x55;
    testing::internal::CaptureStderr();
    for (const std::string& bytes : {std::string(), std::string("nonsense"), cutPng, damagedPng}) {
        EXPECT_THROW(Backend.DecodeImage(bytes), DataError);
        EXPECT_THROW(Backend.DecodeSound(bytes), DataError);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the error says it all";
}

/// An SVG picture of one red square that fills it, with `size` standing for the attributes of its size.
std::string SquareSvg(std::string_view size) {
    return Format(R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" {0} viewBox="0 0 10 10">
        <rect width="10" height="10" fill="#f00"/></svg>)",
                  size);
}

TEST_F(Sdl, RefusesAPictureThatStatesAnAbsurdSizeBeforeDecodingIt) {
    // The decoders make room for every pixel first: this PNG cost 3.4 GB before it was found cut short, and one of
    // 60,000 x 60,000 pixels whole crashed the decoder.
    std::string claimsTooMuch = EncodePng(Bitmap::Blank(8, 8)).substr(0, 40);
    // A PNG states its width and height here, four bytes each. The 40 bytes kept reach past them,
    // so the stated size can be read although the pixels are cut off.
    claimsTooMuch.replace(16, 8, std::string("\0\0\xEA\x60\0\0\xEA\x60", 8));
    EXPECT_ERROR(Backend.DecodeImage(claimsTooMuch), LimitError, "a picture cannot be 60000 x 60000 pixels:");
    // Within a side, but not in all: 1.1 GB before it was found cut short.
    claimsTooMuch.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
    EXPECT_ERROR(Backend.DecodeImage(claimsTooMuch), LimitError, "a picture cannot be 16384 x 16384 pixels:");

    // Both limits count: 50000 x 1 is few pixels but too long a side, and 4097 x 4096 is 4,096
    // pixels over the total. The viewBox does not make up for a missing size, and inches are
    // refused.
    const std::tuple<std::string_view, std::string_view> refused[] = {
        {R"(width="50000" height="1")",
         "a picture cannot be 50000 x 1 pixels: 16777216 in all at most, and 16384 a side"},
        {R"(width="1e9px" height="1e9px")", "a picture cannot be 1000000000 x 1000000000 pixels:"},
        {R"(width="4097" height="4096")", "a picture cannot be 4097 x 4096 pixels:"},
        {"", "an SVG picture must state its width and height in pixels"},
        {R"(width="40")", "an SVG picture must state its width and height in pixels"},
        {R"(width="10in" height="10in")", "an SVG picture must state its width and height in pixels"},
        {R"(width="40" height="0")", "the picture is damaged or has no size"},
    };
    for (const auto& [size, error] : refused) EXPECT_ERROR(Backend.DecodeImage(SquareSvg(size)), DataError, error);

    // Each element may be drawn over every pixel: 2,000 circles at 16,384 pixels a side drew for more than 15 minutes.
    std::string circles = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">)";
    for (int i = 0; i < 600; ++i) circles += R"(<circle cx="500" cy="500" r="400"/>)";
    EXPECT_ERROR(Backend.DecodeImage(circles + "</svg>"), LimitError,
                 "an SVG picture of 1048576 pixels cannot have 601 elements: 512 at most at that size");
}

TEST_F(Sdl, RefusesAPictureOrSoundBeyondItsLimitWithALineThatNamesIt) {
    std::string wave = SilentWave();
    // Offset 24 holds the sample rate and then the bytes per second, both 200 here, so the 80,000
    // samples last 400 seconds.
    wave.replace(24, 8, std::string("\xC8\0\0\0\xC8\0\0\0", 8));  // 200 samples a second: 70 MB converted.
    Files["slow.wav"] = wave;
    Files["huge.svg"] = SquareSvg(R"(width="4097" height="4096")");
    const LogCapture log;
    EXPECT_ERROR(Engine.Assets.Load<AudioClip>("slow.wav"), DataError,
                 "slow.wav: a sound cannot last 400 seconds: converted, it would take 67 MiB, and 64 at most");
    EXPECT_ERROR(Engine.Assets.Load<Texture>("huge.svg"), DataError, "huge.svg: a picture cannot be 4097 x 4096");
    EXPECT_THAT(log.Messages(LogLevel::Warning),
                ElementsAre(testing::StartsWith("slow.wav: a sound"), testing::StartsWith("huge.svg: a picture")));

    // At the limit of its pixels, and a sound as long as the shipped music.
    EXPECT_EQ(Backend.DecodeImage(SquareSvg(R"(width="4096" height="4096")")).Width, 4096);
    EXPECT_NO_THROW(Backend.DecodeSound(SilentWave()));
}

TEST_F(Sdl, DrawsAnSvgPictureAtTheSizeItStates) {
    // The second form changes the order, quotes and spacing of the attributes, all of which XML
    // allows.
    for (const std::string_view size : {R"(width="40" height="30")", R"(height = '30px'  width= "40px")"}) {
        const Bitmap picture = Backend.DecodeImage(SquareSvg(size));
        EXPECT_EQ(picture.Width, 40);
        EXPECT_EQ(picture.Height, 30);
        EXPECT_THAT(picture.At(20, 15), LooksLike(Red));
    }
    // An inner element that states more cannot make the picture larger than the outermost one says.
    const Bitmap nested = Backend.DecodeImage(SquareSvg(R"(width="40" height="30"><svg width="20000" height="20000")"));
    EXPECT_LE(nested.Width, 40);
    EXPECT_LE(nested.Height, 30);
}

TEST_F(Sdl, MusicOutlastsMoreOneShotsThanThereAreChannels) {
    Files["silence.mp3"] = SilentWave();
    AudioSource& music = Engine.Root().Add<AudioSource>();
    AudioSource& sounds = Engine.Root().Add<AudioSource>();
    music.Clip = Engine.Assets.Load<AudioClip>("silence.mp3");
    music.Loop = true;
    music.Play();

    // However many of these start, none may take the music's channel, and Stop on their source
    // must end only its own sounds.
    for (int32_t i = 0; i < 100; ++i) sounds.PlayOneShot(music.Clip);
    sounds.Stop();
    EXPECT_TRUE(music.IsPlaying());

    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(Sdl, RunsAtItsFixedFrameTimeAndReportsKeysTheMouseAndTheEnd) {
    // Takes the event by value so that a temporary can be passed; SDL_PushEvent copies it into the
    // queue.
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event key{.type = SDL_KEYDOWN};
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_Event click{.type = SDL_MOUSEBUTTONDOWN};
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = 30;
    click.button.y = 40;
    push(key);
    push(click);

    const auto check = Engine.On(FramePhase::Input, [&] {
        // Neither press is ever released: the key goes down on frame 1 only, while the click
        // remains as a touch on every frame.
        EXPECT_EQ(Engine.Input.WentDown(Key::W), Engine.Time.FrameCount == 1);
        EXPECT_NEAR_VECTOR(Engine.Input.Touches().at(0).Position, 30, 40);
        if (Engine.Time.FrameCount == 3) push({.type = SDL_QUIT});
    });
    EXPECT_EQ(Engine.Run(), RunState::Quitting);
    // The end pushed during frame 3 is read in the fourth, and 4 * 0.25 is exactly 1, with no
    // rounding in binary.
    EXPECT_EQ(Engine.Time.Elapsed, 1);
}

}  // namespace
}  // namespace tavro
