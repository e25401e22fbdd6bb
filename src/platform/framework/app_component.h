#pragma once

#include "platform/engine/frame_time.h"

namespace tavro {

class Framework;

/// A service of the application, found by type in the `Framework` and living as long as one run.
///
/// Components wake, start and update in the order they were added; each step is done for all before the next begins.
/// They are told of the end in the reverse order, and none is freed until all have been told.
class AppComponent {
public:
    AppComponent() = default;
    AppComponent(const AppComponent&) = delete;
    AppComponent& operator=(const AppComponent&) = delete;
    virtual ~AppComponent() = default;

protected:
    friend class Framework;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    /// Once per frame, in the logic phase: after queued events and before entities.
    virtual void OnUpdate(const FrameTime& /*time*/) {}
    virtual void OnDestroy() {}
};

}  // namespace tavro
