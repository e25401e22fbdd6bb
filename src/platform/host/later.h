#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/scheduler.h"

namespace tavro {

/// Puts calls off to the next frame, and drops those still waiting when it is destroyed.
class Later {
public:
    explicit Later(Scheduler& scheduler) : m_Scheduler(scheduler) {}

    void Call(std::function<void()> call) {
        m_Scheduler.NextFrame([lifetime = std::weak_ptr(m_Lifetime), call = std::move(call)] {
            if (!lifetime.expired()) call();
        });
    }

private:
    Scheduler& m_Scheduler;
    std::shared_ptr<bool> m_Lifetime = std::make_shared<bool>();
};

}  // namespace tavro
