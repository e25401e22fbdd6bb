#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/framework/event_bus.h"

namespace tavro {

/// The callbacks of the requests under way, each pair kept by serial id until one of the two events names it.
template <class SuccessEvent, class FailureEvent>
class RequestCallbacks {
public:
    /// Either may be empty.
    struct Pair {
        std::function<void(const SuccessEvent&)> Success{};
        std::function<void(const FailureEvent&)> Failure{};
    };

    explicit RequestCallbacks(EventBus& events)
        : m_Successes(Listen<SuccessEvent>(events, &Pair::Success)),
          m_Failures(Listen<FailureEvent>(events, &Pair::Failure)) {}

    void Add(int32_t serialId, Pair callback) {
        if (callback.Success || callback.Failure) m_DictCallback.insert_or_assign(serialId, std::move(callback));
    }

private:
    template <class Event>
    Subscription Listen(EventBus& events, std::function<void(const Event&)> Pair::* outcome) {
        return events.Subscribe<Event>([this, outcome](const Event& event) {
            const auto entry = m_DictCallback.extract(event.SerialId);
            if (entry && entry.mapped().*outcome) (entry.mapped().*outcome)(event);
        });
    }

    std::map<int32_t, Pair> m_DictCallback;
    Subscription m_Successes;
    Subscription m_Failures;
};

}  // namespace tavro
