/*
 * Makes behaviours from the type names in prefabs, and copies behaviours whose class is known only
 * at run time. Registering a class fills two tables at once, one keyed by name for making and one
 * keyed by class for copying. A name must therefore be registered before `Make` is asked for it.
 */
#include "platform/engine/scene/behaviour_types.h"

#include "core/error.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/animation/sequencer.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/engine/drawing/mesh.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

std::shared_ptr<Behaviour> BehaviourTypes::Make(const std::string& name, const BehaviourData& data) const {
    const auto maker = m_Makers.find(name);
    if (maker == m_Makers.end()) throw DataError("there is no behaviour type '{0}'", name);
    return maker->second(data);
}

std::shared_ptr<Behaviour> BehaviourTypes::Copy(const Behaviour& source) const {
    // The key is the object's own class, not `Behaviour`, so a class derived from a registered one
    // needs its own registration.
    const auto copier = m_Copiers.find(typeid(source));
    return copier == m_Copiers.end() ? nullptr : copier->second(source);
}

void RegisterBuiltInBehaviours(BehaviourTypes& types) {
    types.Register<SpriteRenderer>("Sprite");
    types.Register<Skeleton>("Skeleton");
    types.Register<BoneFollower>("BoneFollower");
    types.Register<Animator>("Animator");
    types.Register<ParticleSystem>("Particles");
    types.Register<MeshRenderer>("Mesh");
    types.Register<Trail>("Trail");
    types.Register<Sequencer>("Sequencer");
    types.Register<ActivationClip>("ActivationClip");
}

}  // namespace tavro
