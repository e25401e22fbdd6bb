#pragma once

// Small behaviours that any prefab may carry. What is random in them draws from the engine, never from the fight.

#include <cstdint>

#include "core/record.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

class BehaviourData;
class MeshRenderer;

struct DelayActiveSettings {
    float DelayTime = 0;  ///< Scaled seconds.
};
TAVRO_RECORD(DelayActiveSettings, DelayTime);

/// Holds back the particle systems and animators below it for a while after it is first shown.
class DelayActive : public Behaviour, public DelayActiveSettings {
public:
    explicit DelayActive(const BehaviourData& data);

protected:
    void OnCreate() override { SetEffectsActive(false); }
    void OnEnable() override;

private:
    void SetEffectsActive(bool active);
};

struct AnimatorHelperSettings {
    bool RandomStartFrame = false;
};
TAVRO_RECORD(AnimatorHelperSettings, RandomStartFrame);

/// Starts the animator of its node at a random point, so that copies do not move in step.
class AnimatorHelper : public Behaviour, public AnimatorHelperSettings {
public:
    explicit AnimatorHelper(const BehaviourData& data);

protected:
    void OnStart() override;
};

struct RotationRange {
    int32_t MinRotation = 0;
    int32_t MaxRotation = 360;  ///< Excluded.
};
TAVRO_RECORD(RotationRange, MinRotation, MaxRotation);

/// Turns its node, once, to a random angle in the world.
class GameObjectRotationHelper : public Behaviour, public RotationRange {
public:
    explicit GameObjectRotationHelper(const BehaviourData& data);

    int32_t mRandomRotation = 0;  ///< The angle drawn.

protected:
    void OnStart() override;
};

/// Marks a bullet whose mesh is animated by its material.
class BulletShaderFrameHelper : public Behaviour {
public:
    /// Only checks that its node has a mesh, which it answers.
    bool PlayResetTime() const { return static_cast<bool>(m_Mesh); }

protected:
    void OnCreate() override;

private:
    SceneRef<MeshRenderer> m_Mesh;
};

struct AirshipLandSettings {
    int32_t LeftColliderIndex = 0;
    int32_t RightColliderIndex = 0;
};
TAVRO_RECORD(AirshipLandSettings, LeftColliderIndex, RightColliderIndex);

/// Only carries its two values.
class AirshipLand : public Behaviour, public AirshipLandSettings {
public:
    explicit AirshipLand(const BehaviourData& data);
};

}  // namespace tavro
