#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/asset_cache.h"
#include "platform/engine/device.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene/behaviour_types.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/signal.h"

namespace tavro {

class Backend;
class Compositor;
class DrawList;
class Font;
class Node;
class Scene;
class SpriteAtlas;
struct Bitmap;
struct RenderPass;

/// The steps of a frame, in order. The frame is drawn between `Camera` and `EndOfFrame`.
enum class FramePhase : int32_t {
    Input,       ///< Keys and touches are in.
    Timers,      ///< After the scheduler's due calls.
    Loads,       ///< Assets, web requests and sockets report.
    Events,      ///< Queued events are delivered.
    Logic,       ///< The application's components.
    Views,       ///< What mirrors the logic.
    Behaviours,  ///< After the updates, then the late updates, of the scene's behaviours.
    Tweens,
    Camera,
    EndOfFrame,
};

enum class RunState : int32_t { Running, Restarting, Quitting };

struct EngineSettings {
    std::string ApplicationVersion = "1.0.0";
    std::filesystem::path DataFolder{};        ///< What ships with the program; holds "StreamingAssets".
    std::filesystem::path PersistentFolder{};  ///< What the program may write; with none, preferences are not kept.
};

/// One run of the application: its frame loop, scene, clocks and assets.
///
/// There is one at a time, and nothing of a run is kept anywhere else: to restart, destroy it and make another.
class Engine {
public:
    static constexpr std::string_view Version = "1.0";

    explicit Engine(tavro::Backend& backend, EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Raises an InvalidOperationError when there is none.
    static Engine& Current();

    /// Runs frames at the backend's pace until a restart or the end is asked for, and answers which. A stop signal
    /// (see StopSignals) ends it before the next frame.
    RunState Run();

    /// Runs one frame that is taken to have lasted `seconds`.
    void RunFrame(float seconds);

    /// Calls `handler` in that phase of every frame. An error that it raises is logged, and the frame goes on.
    Subscription On(FramePhase phase, std::function<void()> handler);

    /// Both let the present frame finish.
    void RequestRestart();
    void RequestQuit();
    RunState State() const { return m_State; }

    /// The node that the whole scene hangs from.
    Node& Root();

    tavro::Font& Font() { return *m_Font; }

    /// What the latest frame drew.
    std::span<const RenderPass> DrawnPasses() const;

    /// Draws everything as it stands into a picture the size of the screen.
    Bitmap CaptureScreen();

    /// The wall clock, in the machine's time zone.
    std::chrono::local_time<std::chrono::microseconds> LocalNow() const;
    int32_t LocalDayOfYear() const;

    std::filesystem::path StreamingAssetsFolder() const { return Settings.DataFolder / "StreamingAssets"; }

    tavro::Backend& Backend;
    const EngineSettings Settings;
    const DeviceInfo Device;
    ScreenInfo Screen;  ///< Read afresh at the start of each frame.
    FrameTime Time;
    tavro::Input Input;
    tavro::Scheduler Scheduler{Time};
    tavro::Preferences Preferences;
    RandomSource Random;
    tavro::BehaviourTypes BehaviourTypes;
    AssetCache Assets{*this};

    int32_t TargetFrameRate = 60;
    int32_t QualityLevel = 0;  ///< Only kept: every level draws the same.

    /// Back to front. A renderer on a layer that is not listed is drawn behind them all.
    std::vector<std::string> SortingLayers{"Default"};

    /// Raised after the cameras have drawn, for what goes over them, in screen pixels.
    Signal<DrawList&> DrawOverlay;

    /// Raised when a sprite needs an atlas that it knows only by name; answer, at any time, through the callback.
    using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    Signal<const std::string&, const AtlasCallback&> AtlasRequested;

private:
    void AdvanceTime(float seconds);
    void RunPhase(FramePhase phase);

    std::array<Signal<>, static_cast<size_t>(FramePhase::EndOfFrame) + 1> m_Phases;
    std::unique_ptr<tavro::Font> m_Font;
    std::unique_ptr<Compositor> m_Compositor;
    std::unique_ptr<Scene> m_Scene;
    RunState m_State = RunState::Running;
};

}  // namespace tavro
