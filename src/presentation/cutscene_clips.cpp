// Each kind of clip is a pair: the asset is what the author wrote in the prefab, the behaviour what plays it.
#include "presentation/cutscene_clips.h"

#include <optional>
#include <utility>

#include "app/game_entry.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/engine/animation/sequencer.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

/// From the clip's node to another.
using NodePath = std::optional<std::string>;

struct BloodPlayableAsset {
    int32_t Index = 0;
    NodePath Target;
};
TAVRO_RECORD(BloodPlayableAsset, Index, Target);

struct TalkPlayableAsset {
    int32_t TalkId = 0;
    Vector2 Position{0, 0};
    bool Right = false;
};
TAVRO_RECORD(TalkPlayableAsset, TalkId, Position, Right);

struct ShakePlayableAsset {
    std::string ShakeName;
};
TAVRO_RECORD(ShakePlayableAsset, ShakeName);

using ConstantShakePlayableAsset = ShakePlayableAsset;

struct ScalePlayableAsset {
    NodePath Source;
    NodePath Target;
};
TAVRO_RECORD(ScalePlayableAsset, Source, Target);

namespace {

template <class ClipAsset>
class ClipOf : public SequenceClip, protected ClipAsset {
public:
    explicit ClipOf(const BehaviourData& data) : SequenceClip(data), ClipAsset(data.As<ClipAsset>()) {}

protected:
    Node* Resolve(const NodePath& path) const { return path ? Owner().Find(*path) : nullptr; }
};

CameraController* FindCameraController() { return Engine::Current().Root().GetInChildren<CameraController>(); }

/// Has the script show a role's health bar.
class BloodPlayableBehaviour : public ClipOf<BloodPlayableAsset> {
public:
    using ClipOf::ClipOf;

private:
    void OnCreate() override { m_BloodObj = Resolve(Target); }

    void OnClipPlay() override {
        if (GameEntry::GameBridge) GameEntry::GameBridge->ShowRoleLevelBlood(Index, m_BloodObj.Get(), Duration);
    }

    SceneRef<Node> m_BloodObj;
};

/// Has the script show a speech bubble.
class TalkPlayableBehaviour : public ClipOf<TalkPlayableAsset> {
public:
    using ClipOf::ClipOf;

private:
    void OnClipPlay() override {
        if (GameEntry::GameBridge) GameEntry::GameBridge->ShowRoleLevelTalk(TalkId, Position, Duration, Right);
    }
};

/// Shakes the camera the first time it plays, even for a player who has switched the fight's shakes off.
class ShakePlayableBehaviour : public ClipOf<ShakePlayableAsset> {
public:
    using ClipOf::ClipOf;

private:
    void OnClipPlay() override {
        if (std::exchange(m_Played, true)) return;
        if (CameraController* camera = FindCameraController()) camera->Shake(ShakeName);
    }

    bool m_Played = false;
};

/// The same, for as long as the clip lasts.
class ConstantShakePlayableBehaviour : public ClipOf<ConstantShakePlayableAsset> {
public:
    using ClipOf::ClipOf;

private:
    static constexpr float FadeOutSeconds = 0.3f;

    void OnClipPlay() override {
        if (std::exchange(m_Played, true)) return;
        m_Camera2DShake = FindCameraController();
        if (m_Camera2DShake) m_Camera2DShake->StartConstantShake(ShakeName);
    }

    void OnClipStop() override {
        if (m_Camera2DShake) m_Camera2DShake->StopConstantShake(FadeOutSeconds);
    }

    bool m_Played = false;
    SceneRef<CameraController> m_Camera2DShake;
};

/// Keeps `Source` at the scale of `Target`, despite their names.
class ScalePlayableBehaviour : public ClipOf<ScalePlayableAsset> {
public:
    using ClipOf::ClipOf;

private:
    void OnCreate() override {
        m_Self = Resolve(Source);
        m_Target = Resolve(Target);
    }

    void OnClipFrame() override {
        if (m_Self && m_Target) m_Self->Scale = m_Target->Scale;
    }

    SceneRef<Node> m_Self;
    SceneRef<Node> m_Target;
};

}  // namespace

void RegisterCutsceneClips(BehaviourTypes& types) {
    types.Register<BloodPlayableBehaviour>("BloodClip");
    types.Register<TalkPlayableBehaviour>("TalkClip");
    types.Register<ShakePlayableBehaviour>("ShakeClip");
    types.Register<ConstantShakePlayableBehaviour>("ConstantShakeClip");
    types.Register<ScalePlayableBehaviour>("ScaleClip");
}

}  // namespace tavro
