/*
 * Sends events through one signal per event id, either at once or from a queue that is emptied in
 * the events phase. The bus owns an event from the moment it is passed in until its handlers have
 * run.
 */
#include "platform/framework/event_bus.h"

#include "core/checked.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"

namespace tavro {

EventBus::EventBus(Engine& engine) : m_Updates(engine.On(FramePhase::Events, [this] { DeliverQueued(); })) {}

Subscription EventBus::Subscribe(int32_t eventId, Handler handler) {
    return m_Handlers[eventId].Connect(
        [handler = std::move(handler)](const EventArgs& event) { RunGuarded([&] { handler(event); }); });
}

void EventBus::Fire(const void* sender, Pooled<EventArgs> event) {
    Require(event, "event").Sender = sender;
    m_Queue.push_back(std::move(event));
}

void EventBus::FireNow(const void* sender, Pooled<EventArgs> event) {
    Require(event, "event").Sender = sender;
    Deliver(*event);
}

void EventBus::OnDestroy() {
    m_Queue.clear();
    m_Handlers.clear();
}

void EventBus::DeliverQueued() {
    // The exchange empties the queue first, so handlers can fire more events without disturbing
    // this walk over the old batch.
    for (const Pooled<EventArgs>& event : std::exchange(m_Queue, {})) Deliver(*event);
}

void EventBus::Deliver(const EventArgs& event) {
    if (const auto handlers = m_Handlers.find(event.Id()); handlers != m_Handlers.end()) handlers->second.Raise(event);
}

}  // namespace tavro
