#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/null_backend.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/framework.h"

namespace tavro {

/// Runs frames of `seconds` each while real sockets do their work. False when they take absurdly long.
[[nodiscard]] inline bool RunEngineUntil(Engine& engine, const std::function<bool()>& isDone, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.RunFrame(seconds);
        std::this_thread::yield();
    }
    return true;
}

/// One run of an engine and a framework, with no display. Add components, then call `Framework.Start()`.
struct FrameworkRun {
    explicit FrameworkRun(FrameworkSettings settings = {}) : Framework(Engine, std::move(settings)) {}

    template <class T>
    T& Get() {
        return Framework.Get<T>();
    }

    void RunFrames(int count, float seconds = 1.0f / 60) {
        for (int frame = 0; frame < count; ++frame) Engine.RunFrame(seconds);
    }

    [[nodiscard]] bool RunUntil(const std::function<bool()>& isDone, float seconds = 0.001f) {
        return RunEngineUntil(Engine, isDone, seconds);
    }

    NullBackend Backend;
    tavro::Engine Engine{Backend};
    tavro::Framework Framework;
};

/// Copies of the events of one class that are delivered while it lives.
template <class Event>
struct EventLog : std::vector<Event> {
    explicit EventLog(FrameworkRun& run)
        : Listening(run.Get<EventBus>().Subscribe<Event>([this](const Event& event) { this->push_back(event); })) {}

    Subscription Listening;
};

}  // namespace tavro
