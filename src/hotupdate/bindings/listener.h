#pragma once

#include <functional>
#include <memory>

#include "platform/engine/signal.h"

namespace tavro {

/// A script's function on a signal. It stays connected until it is removed, whether or not the script keeps this.
class Listener {
public:
    explicit Listener(Subscription subscription) : m_Subscription(std::move(subscription)) {}
    Listener(Listener&&) = default;
    ~Listener() { m_Subscription.Detach(); }

    void Remove() { m_Subscription.Cancel(); }

private:
    Subscription m_Subscription;
};

/// The method that connects a function to one of an object's signals.
template <class Owner, class... Args>
auto ListenTo(Signal<Args...> Owner::* signal) {
    return [signal](Owner& owner, std::function<void(Args...)> handler) {
        return Listener((owner.*signal).Connect(std::move(handler)));
    };
}

}  // namespace tavro
