/*
 * A skeleton plays a flipbook through its track and draws the track's current pose as one sprite,
 * with a skin and a colour laid over it. Bones are fixed points of the flipbook that move with the
 * pose's placement. A follower asks for such a point after the frame's updates and moves its own
 * node there in world space.
 */
#include "platform/engine/animation/skeleton.h"

#include "core/log.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

struct SkeletonEntry {
    std::string Animation;
    bool Loop = true;
    std::string Skin;
    tavro::Color Color;
};
TAVRO_RECORD(SkeletonEntry, Animation, Loop, Skin, Color);

struct BoneFollowerEntry {
    std::string Bone;
    bool FollowsRotation = true;
};
TAVRO_RECORD(BoneFollowerEntry, Bone, FollowsRotation);

namespace {

// The search starts at the parent, so a skeleton on the node itself is not found.
Skeleton* SkeletonAbove(const Node& node) {
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (auto* skeleton = above->Get<Skeleton>()) return skeleton;
    }
    return nullptr;
}

}  // namespace

// This way in leaves the start values at their defaults, so a later `Initialize` clears the track
// and plays nothing.
Skeleton::Skeleton(std::shared_ptr<const Flipbook> flipbook)
    : Renderer(RendererKind::Mesh), Track(std::move(flipbook)) {}

Skeleton::Skeleton(const BehaviourData& data) : Renderer(RendererKind::Mesh, data), Track(Flipbook::OfEntry(data)) {
    const auto entry = data.As<SkeletonEntry>();
    m_StartAnimation = entry.Animation;
    m_StartLoop = entry.Loop;
    m_StartSkin = entry.Skin;
    m_StartColor = entry.Color;
    Initialize();
}

void Skeleton::Initialize() {
    EventReached.Clear();
    Track.Clear();
    if (!m_StartAnimation.empty()) Track.Play(m_StartAnimation, {.Loop = m_StartLoop});
    SetSkin(m_StartSkin);
    Color = m_StartColor;
}

void Skeleton::SetSkin(const std::string& name) {
    const FlipbookSkin* skin = Track.Book().Skins.Find(name);
    // Only a name that is not empty can fail here. The pointer kept below leads into the track's
    // flipbook and is valid no longer than that is.
    if (!skin && !name.empty()) return Log::Error("'{0}' has no skin '{1}'", Track.Book().Name, name);
    m_SkinName = name;
    m_Skin = skin;
}

void Skeleton::Advance(float seconds) {
    for (const std::string& event : Track.Advance(seconds)) EventReached.Raise(event);
}

void Skeleton::OnUpdate(float seconds) {
    if (UpdatesItself) Advance(seconds);
}

std::optional<Affine> Skeleton::FindBone(const std::string& name) const {
    const Vector2* point = Track.Book().Bones.Find(name);
    if (!point) return std::nullopt;
    // The right-hand transform applies first: the bone's point is taken in the flipbook, then
    // carried along by the pose.
    return Track.Pose().Placement * Affine::Of(*point);
}

void Skeleton::Draw(DrawList& list, const Affine& toPixels) {
    const FlipbookPose pose = Track.Pose(m_Skin);
    DrawSprite(list, *pose.Sprite, Track.Book().Size, Track.Book().Pivot, toPixels * pose.Placement, pose.Tint * Color);
}

BoneFollower::BoneFollower(const BehaviourData& data) {
    const auto entry = data.As<BoneFollowerEntry>();
    BoneName = entry.Bone;
    FollowsRotation = entry.FollowsRotation;
}

void BoneFollower::Follow() {
    const Skeleton* skeleton = Target ? Target.Get() : SkeletonAbove(Owner());
    const std::optional<Affine> bone = skeleton ? skeleton->FindBone(BoneName) : std::nullopt;
    if (!bone) return;
    // `FindBone` answers in the skeleton's node space, hence the step to world space. With a bone
    // at (2, 0) and an unturned, unscaled skeleton at (10, 5), the follower goes to (12, 5).
    const Affine boneToWorld = skeleton->Owner().LocalToWorld() * *bone;
    Owner().SetWorldPosition(boneToWorld.Origin);
    if (FollowsRotation) Owner().SetWorldRotation(boneToWorld.Degrees());
}

}  // namespace tavro
