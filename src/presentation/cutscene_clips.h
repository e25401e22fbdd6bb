#pragma once

namespace tavro {

class BehaviourTypes;

/// Lets a cut-scene's prefab name "BloodClip", "TalkClip", "ShakeClip", "ConstantShakeClip" and "ScaleClip".
void RegisterCutsceneClips(BehaviourTypes& types);

}  // namespace tavro
