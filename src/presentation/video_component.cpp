/*
 * Waking registers the cut-scene clips with the engine and adds the "Video" node;
 * InstantiateTimeline clones below that node and dereferences SceneNode, so OnAwake has to run
 * first.
 */
#include "presentation/video_component.h"

#include "platform/engine/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/node.h"
#include "presentation/cutscene_clips.h"

namespace tavro {

void VideoComponent::OnAwake() {
    Engine& engine = Engine::Current();
    RegisterCutsceneClips(engine.BehaviourTypes);
    SceneNode = &engine.Root().AddChild("Video");
}

Node& VideoComponent::InstantiateTimeline(const Prefab& asset) {
    return asset.Template().CloneInto(*SceneNode, Keep::WorldPlacement);
}

}  // namespace tavro
