#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/animation/flipbook_player.h"
#include "platform/engine/drawing/renderer.h"
#include "platform/engine/signal.h"

namespace tavro {

/// An animated figure with skins, events and bones. It draws itself, as a renderer of the mesh kind.
class Skeleton : public Renderer {
public:
    explicit Skeleton(std::shared_ptr<const Flipbook> flipbook);
    explicit Skeleton(const BehaviourData& data);

    /// Goes back to the animation, skin and colour that its prefab gave it, and drops the handlers of `EventReached`.
    void Initialize();

    bool HasAnimation(const std::string& name) const { return Track.Book().Clips.Contains(name); }

    /// Logs an error for a skin that is missing, and changes nothing. An empty name is no skin.
    void SetSkin(const std::string& name);
    const std::string& SkinName() const { return m_SkinName; }

    /// Moves the track on and raises the events that it passes.
    void Advance(float seconds);

    /// Where a bone is now, in the space of this node, or nothing if there is no such bone.
    std::optional<Affine> FindBone(const std::string& name) const;

    void Draw(DrawList& list, const Affine& toPixels) override;

    FlipbookPlayer Track;
    tavro::Color Color;         ///< On top of the renderer's tint.
    bool UpdatesItself = true;  ///< Otherwise its user calls `Advance`.
    Signal<const std::string&> EventReached;

    // Only kept.
    float DefaultMix = 0;
    std::map<std::string, std::string> SlotMaterials;      ///< A material's name by a slot's.
    std::map<std::string, std::string> MaterialOverrides;  ///< One material's name by another's.

protected:
    void OnUpdate(float seconds) override;

private:
    std::string m_StartAnimation;
    bool m_StartLoop = true;
    std::string m_StartSkin;
    tavro::Color m_StartColor;
    std::string m_SkinName;
    const FlipbookSkin* m_Skin = nullptr;
};

/// Keeps its node on a bone of a skeleton.
class BoneFollower : public Behaviour {
public:
    BoneFollower() = default;
    explicit BoneFollower(const BehaviourData& data);

    /// Does now what it does after each frame's updates. Without a skeleton or with an unknown bone, nothing moves.
    void Follow();

    SceneRef<Skeleton> Target;  ///< Unless set, the nearest skeleton above its node.
    std::string BoneName;
    bool FollowsRotation = true;

protected:
    void OnLateUpdate() override { Follow(); }
};

}  // namespace tavro
