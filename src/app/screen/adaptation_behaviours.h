#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/signal.h"

namespace tavro {

class AdaptationComponent;
class CanvasScaler;

/// A behaviour that is told of every change of the screen, from its start to its end.
class AdaptationBase : public Behaviour {
public:
    AdaptationBase() = default;
    AdaptationBase(const AdaptationBase& other) : Behaviour(other) {}

    virtual void OnScreenResize() = 0;

protected:
    static AdaptationComponent& Adaptation();

    void OnStart() override;
    void OnDestroy() override { m_Resizes.Cancel(); }

private:
    Subscription m_Resizes;
};

/// Scales its node's canvas so that the whole design size stays in view.
class AdaptationCanvas : public AdaptationBase {
public:
    void OnScreenResize() override;

private:
    void OnStart() override;

    SceneRef<CanvasScaler> m_CanvasScaler;
};

/// Has the running fight fit its camera to the screen.
class AdaptationProCamera2D : public AdaptationBase {
public:
    void OnScreenResize() override;

private:
    void OnStart() override;
};

}  // namespace tavro
