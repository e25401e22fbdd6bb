#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/signal.h"

namespace tavro {

class Camera;

struct ShakePreset {
    Vector2 Amplitude{10, 10};  ///< In world units.
    float Duration = 0.3f;      ///< Seconds in which it dies away; a constant shake has no use for it.
    float Frequency = 20;       ///< Swings per second.
};

/// Moves, zooms and shakes the camera of its node, in the camera phase of each frame and on scaled time.
class CameraController : public Behaviour {
public:
    /// The world's x coordinates that the view must stay between. It is centred on a range that is too narrow.
    struct Limits {
        float Left = 0;
        float Right = 0;
    };

    /// Raises an InvalidOperationError when its node has no camera.
    Camera& GetCamera() const;

    /// Does now what it does every frame: moves to the look point, as far as the boundaries allow.
    void CenterOnLookPoint();

    /// Eases the camera's half-height to a new value, in place of any zoom under way. No time means at once.
    void ZoomTo(float halfHeight, float seconds = 0);

    /// These two log a warning for a preset that is missing.
    void Shake(const std::string& presetName);
    void StartConstantShake(const std::string& presetName);

    void StopConstantShake(float fadeSeconds);
    void StopShaking();

    SceneRef<Node> LookPoint;
    std::optional<Limits> Boundaries;
    std::map<std::string, ShakePreset> ShakePresets;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Zoom {
        float From = 0;
        float To = 0;
        float Duration = 0;
        float Age = 0;
    };

    struct RunningShake {
        ShakePreset Preset;
        bool IsConstant = false;
        float Age = 0;
        float FadeAge = 0;  ///< How much of the preset's duration has gone by.
    };

    void StartShake(const std::string& presetName, bool isConstant);
    void AdvanceZoom(float seconds);
    void AdvanceShakes(float seconds);

    Subscription m_EveryFrame;
    std::optional<Zoom> m_Zoom;
    std::vector<RunningShake> m_Shakes;
};

}  // namespace tavro
