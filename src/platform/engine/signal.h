#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavro {

/// Keeps a handler connected to a signal for as long as it lives. Either of the two may go first.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> connected) : m_Connected(std::move(connected)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_Connected = std::move(other.m_Connected);
        }
        return *this;
    }
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (const auto connected = m_Connected.lock()) *connected = false;
        m_Connected.reset();
    }

    /// Leaves the handler connected for the rest of the signal's life.
    void Detach() { m_Connected.reset(); }

private:
    std::weak_ptr<bool> m_Connected;
};

/// A list of handlers, called in the order they were connected.
///
/// A handler may connect, cancel or raise again, and may destroy the signal: one that is cancelled is not called any
/// more, and one that is connected waits for the next raise. A copy of a signal has no handlers.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Clear(); }

    Subscription Connect(Handler handler) {
        std::erase_if(m_Slots, [](const auto& slot) { return !slot->Connected; });
        const auto& slot = m_Slots.emplace_back(std::make_shared<Slot>(Slot{std::move(handler)}));
        return Subscription(std::shared_ptr<bool>(slot, &slot->Connected));
    }

    void Raise(Args... args) const {
        for (const auto& slot : Slots(m_Slots)) {
            if (slot->Connected) slot->Call(args...);
        }
    }

    void Clear() {
        for (const auto& slot : std::exchange(m_Slots, {})) slot->Connected = false;
    }

private:
    struct Slot {
        Handler Call;
        bool Connected = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    Slots m_Slots;
};

}  // namespace tavro
