/*
 * Small behaviours that prefabs carry, most of them set up from the prefab's data: one switches
 * effects on after a delay, one starts an animation at a random point, and one gives its node a
 * random rotation.
 */
#include "presentation/helpers/prefab_behaviours.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/drawing/mesh.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

DelayActive::DelayActive(const BehaviourData& data) : DelayActiveSettings(data.As<DelayActiveSettings>()) {}

void DelayActive::OnEnable() {
    // Starts a new wait whenever the node is enabled. The effects have to be off beforehand for
    // the delay to be seen, since nothing here switches them off.
    After(DelayTime, [this] { SetEffectsActive(true); });
}

void DelayActive::SetEffectsActive(bool active) {
    for (Node* node : Owner().Subtree()) {
        // With its own node switched off, it could never switch anything on again.
        if (node == &Owner()) continue;
        // Nodes without a particle system or an animator keep their state, so an effect under an
        // inactive plain node stays hidden.
        if (node->Get<ParticleSystem>() || node->Get<Animator>()) node->SetActive(active);
    }
}

AnimatorHelper::AnimatorHelper(const BehaviourData& data) : AnimatorHelperSettings(data.As<AnimatorHelperSettings>()) {}

void AnimatorHelper::OnStart() {
    Animator* const animator = Owner().Get<Animator>();
    if (animator && RandomStartFrame) animator->Restart(Engine::Current().Random.Range(0.0f, 1.0f));
}

GameObjectRotationHelper::GameObjectRotationHelper(const BehaviourData& data)
    : RotationRange(data.As<RotationRange>()) {}

void GameObjectRotationHelper::OnStart() {
    mRandomRotation = Engine::Current().Random.Range(MinRotation, MaxRotation);
    // Sets the rotation in the world, so the parent's rotation is not added to the random angle.
    Owner().SetWorldRotation(static_cast<float>(mRandomRotation));
}

void BulletShaderFrameHelper::OnCreate() { m_Mesh = Owner().Get<MeshRenderer>(); }

AirshipLand::AirshipLand(const BehaviourData& data) : AirshipLandSettings(data.As<AirshipLandSettings>()) {}

}  // namespace tavro
