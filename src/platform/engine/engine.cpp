/*
 * Drives one run of the application. Run waits for the backend, checks for a stop signal and hands
 * the elapsed time to RunFrame, which reads input, advances the clocks, starts new behaviours,
 * raises the phases in a fixed order, draws, and finally frees destroyed nodes. Handlers connected
 * through On are guarded one by one, so an error in one does not keep the rest from running. The
 * engine registers itself in a file-wide pointer, which is how Current finds it.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <ctime>

#include "core/error.h"
#include "platform/engine/backend.h"
#include "platform/engine/drawing/compositor.h"
#include "platform/engine/drawing/font.h"
#include "platform/engine/guarded.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/stop_signals.h"

namespace tavro {
namespace {

/// After a stall, such as a dragged window, scaled time moves on by no more than this.
constexpr float LongestFrameSeconds = 1.0f / 3;

Engine* currentEngine = nullptr;

// An empty path tells Preferences to keep its values in memory only.
std::filesystem::path PreferencesFile(const EngineSettings& settings) {
    if (settings.PersistentFolder.empty()) return {};
    return settings.PersistentFolder / "preferences.json";
}

std::tm LocalCalendar(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

}  // namespace

// Members are initialised in the order the class declares them: Settings comes before Preferences,
// so the path is made from the stored settings and not from the moved-from parameter.
Engine::Engine(tavro::Backend& backend, EngineSettings settings)
    : Backend(backend),
      Settings(std::move(settings)),
      Device(backend.Device()),
      Screen(backend.Screen()),
      Preferences(PreferencesFile(Settings)),
      Random(static_cast<uint32_t>(backend.Now().time_since_epoch().count())),
      m_Font(std::make_unique<tavro::Font>(backend)),
      m_Compositor(std::make_unique<Compositor>(*this)),
      m_Scene(std::make_unique<Scene>()) {
    // Throwing here unwinds the members without running ~Engine, so the pointer to the existing
    // engine stays as it is.
    if (currentEngine) throw InvalidOperationError("there is an engine already");
    RegisterBuiltInBehaviours(BehaviourTypes);
    currentEngine = this;
}

Engine::~Engine() {
    // Callbacks hold things of the application, which may still call on the engine as they go.
    Root().Destroy();
    m_Scene->FreeDestroyedNodes();
    for (Signal<>& phase : m_Phases) phase.Clear();
    DrawOverlay.Clear();
    AtlasRequested.Clear();
    Assets.Source = nullptr;
    Scheduler.Clear();
    // Cleared last, so that Current still answers for whatever the steps above set off.
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (!currentEngine) throw InvalidOperationError("there is no engine");
    return *currentEngine;
}

RunState Engine::Run() {
    while (m_State == RunState::Running) {
        const float seconds = Backend.WaitForFrame(TargetFrameRate);
        // Asked by a signal to stop, it runs no more frames: nothing that one would begin could be finished.
        if (StopSignals::Received() != 0) return m_State = RunState::Quitting;
        RunFrame(seconds);
    }
    return m_State;
}

void Engine::RunFrame(float seconds) {
    // A quit asked for here does not cut the frame short; Run sees the new state only when it
    // tests its loop again.
    if (!Backend.PollInput(Input)) RequestQuit();
    Screen = Backend.Screen();
    AdvanceTime(seconds);
    m_Scene->StartBehaviours();

    RunPhase(FramePhase::Input);
    Scheduler.RunDueTasks();
    RunPhase(FramePhase::Timers);
    RunPhase(FramePhase::Loads);
    RunPhase(FramePhase::Events);
    RunPhase(FramePhase::Logic);
    RunPhase(FramePhase::Views);
    m_Scene->Update(Time.Delta);
    RunPhase(FramePhase::Behaviours);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Camera);
    // Guarded, so that an error while composing or presenting still leaves the end of the frame to
    // run.
    RunGuarded([this] { Backend.Present(m_Compositor->ComposeFrame()); });
    RunPhase(FramePhase::EndOfFrame);

    // Comes after the last phase, so handlers in every phase see the same key and touch changes.
    Input.EndFrame();
    m_Scene->FreeDestroyedNodes();
}

void Engine::AdvanceTime(float seconds) {
    Time.UnscaledDelta = seconds;
    // With a scale of 0.5, a stall of 2 seconds gives a Delta of 1/6 while UnscaledDelta stays 2.
    // A negative scale counts as 0, so scaled time never runs backwards.
    Time.Delta = std::min(seconds, LongestFrameSeconds) * std::max(0.0f, Time.Scale);
    Time.UnscaledElapsed += Time.UnscaledDelta;
    Time.Elapsed += Time.Delta;
    ++Time.FrameCount;
}

void Engine::RunPhase(FramePhase phase) { m_Phases[static_cast<size_t>(phase)].Raise(); }

Subscription Engine::On(FramePhase phase, std::function<void()> handler) {
    return m_Phases.at(static_cast<size_t>(phase)).Connect([handler = std::move(handler)] { RunGuarded(handler); });
}

void Engine::RequestRestart() {
    // A quit already asked for wins over a restart, whereas RequestQuit overrides either state.
    if (m_State == RunState::Running) m_State = RunState::Restarting;
}

void Engine::RequestQuit() { m_State = RunState::Quitting; }

Node& Engine::Root() { return m_Scene->Root(); }

std::span<const RenderPass> Engine::DrawnPasses() const { return m_Compositor->Passes(); }

Bitmap Engine::CaptureScreen() {
    // A compositor of its own, so that DrawnPasses goes on describing the latest frame and not
    // this capture.
    Compositor compositor(*this);
    return Backend.Capture(compositor.ComposeFrame(), Screen.Width, Screen.Height);
}

std::chrono::local_time<std::chrono::microseconds> Engine::LocalNow() const {
    using namespace std::chrono;
    const system_clock::time_point now = Backend.Now();
    // tm_gmtoff is in seconds east of UTC, so two hours ahead adds 7200. It is looked up for this
    // very moment and so includes daylight saving time.
    const seconds zoneOffset(LocalCalendar(now).tm_gmtoff);
    return local_time<microseconds>(duration_cast<microseconds>(now.time_since_epoch()) + zoneOffset);
}

// tm_yday counts from 0; adding one makes 1 January day 1.
int32_t Engine::LocalDayOfYear() const { return LocalCalendar(Backend.Now()).tm_yday + 1; }

}  // namespace tavro
