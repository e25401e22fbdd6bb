#pragma once

#include <cstdint>

#include "platform/framework/reference_pool.h"

namespace tavro {

/// What the event bus delivers. The object is reused afterwards, so a handler must not keep it.
class EventArgs : public IReference {
public:
    virtual int32_t Id() const = 0;

    const void* Sender = nullptr;  ///< Who fired it. Only for telling senders apart: a queued event may outlive it.

protected:
    static int32_t NewEventId();
};

/// Gives an event class its id and its clearing:
///
///     struct DoorOpenedEvent : EventOf<DoorOpenedEvent> { int32_t DoorId = 0; };
template <class Self>
class EventOf : public EventArgs {
public:
    /// Unique to the class, and stable while the process runs.
    static int32_t EventId() {
        static const int32_t id = NewEventId();
        return id;
    }

    /// A cleared event from the pool, to be filled and fired.
    static Pooled<Self> Acquire() { return ReferencePool::Acquire<Self>(); }

    int32_t Id() const override { return EventId(); }
    void Clear() override { static_cast<Self&>(*this) = Self(); }
};

}  // namespace tavro
