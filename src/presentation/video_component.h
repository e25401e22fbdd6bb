#pragma once

#include <functional>
#include <string>

#include "platform/framework/app_component.h"

namespace tavro {

class Node;
class PictureLoader;
class Prefab;

/// Puts cut-scenes on the stage. It also takes the scripts' requests for videos, but plays none.
class VideoComponent : public AppComponent {
public:
    /// A copy of the cut-scene below `SceneNode`, where the prefab places it in the world.
    Node& InstantiateTimeline(const Prefab& asset);

    PictureLoader* PlayingLoader() const { return nullptr; }

    /// Calls neither callback.
    void PlayVideo(PictureLoader* /*holder*/, const std::string& /*folder*/, const std::string& /*videoName*/,
                   bool /*online*/, bool /*fullScreen*/, bool /*loop*/, std::function<void()> /*loopPointCallback*/,
                   std::function<void()> /*prepareCallback*/) {}
    void PauseVideo(PictureLoader* /*holder*/) {}
    void ResumeVideo(PictureLoader* /*holder*/) {}
    void StopVideo(PictureLoader* /*holder*/) {}
    void HideVideo(PictureLoader* /*holder*/) {}
    void ShowVideo(PictureLoader* /*holder*/) {}
    void ForceHideTopVideo() {}

    Node* SceneNode = nullptr;  ///< The parent of the cut-scenes.

private:
    void OnAwake() override;
};

}  // namespace tavro
