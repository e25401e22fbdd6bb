#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/event_args.h"

namespace tavro {

class Engine;

/// Delivers events to the handlers of their id, in the order those subscribed.
///
/// A handler may subscribe, unsubscribe and fire: one that is cancelled is not called any more, and a new one waits for
/// the next event. An error that a handler raises is logged, and the others still get the event.
class EventBus : public AppComponent {
public:
    using Handler = std::function<void(const EventArgs&)>;

    explicit EventBus(Engine& engine);

    Subscription Subscribe(int32_t eventId, Handler handler);

    template <class Event>
    Subscription Subscribe(std::function<void(const Event&)> handler) {
        return Subscribe(Event::EventId(), [handler = std::move(handler)](const EventArgs& event) {
            handler(static_cast<const Event&>(event));
        });
    }

    /// Queues the event for the next events phase. One fired during that phase waits for the following frame.
    void Fire(const void* sender, Pooled<EventArgs> event);
    /// Runs the handlers before it returns.
    void FireNow(const void* sender, Pooled<EventArgs> event);

private:
    void OnDestroy() override;
    void DeliverQueued();
    void Deliver(const EventArgs& event);

    std::map<int32_t, Signal<const EventArgs&>> m_Handlers;
    std::vector<Pooled<EventArgs>> m_Queue;
    Subscription m_Updates;
};

}  // namespace tavro
