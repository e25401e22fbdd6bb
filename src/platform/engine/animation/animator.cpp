/*
 * Connects a flipbook player to the sprite renderer of the same node: Trigger, Restart, Advance
 * and OnDisable first move the player, then Show copies its pose over.
 */
#include "platform/engine/animation/animator.h"

#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/engine/scene/node.h"

namespace tavro {

Animator::Animator(const BehaviourData& data) : m_Player(Flipbook::OfEntry(data)) { Rewind(); }

void Animator::Trigger(const std::string& clipName) {
    const FlipbookClip* clip = m_Player.Book().Clips.Find(clipName);
    // A missing clip counts as not looping here, which has no effect, since Play keeps the present
    // clip.
    m_Player.Play(clipName, {.Loop = clip && clip->Loop});
    Show();
}

void Animator::Restart(float normalizedTime) {
    m_Player.Seek(normalizedTime);
    Show();
}

void Animator::Advance(float seconds) {
    m_Player.Advance(seconds * Speed);
    Show();
}

void Animator::OnDisable() {
    if (Owner().IsActiveInScene()) return;
    Rewind();
    Show();
}

void Animator::Rewind() {
    const auto& clips = m_Player.Book().Clips;
    if (clips.empty()) return;
    const auto& [name, clip] = *clips.begin();
    m_Player.Play(name, {.Loop = clip.Loop});
}

void Animator::Show() {
    auto* const renderer = Owner().Get<SpriteRenderer>();
    if (!renderer) return;
    const FlipbookPose pose = m_Player.Pose();
    // Without a texture the renderer keeps its former picture, but takes the new placement and
    // tint.
    if (pose.Sprite->Texture) renderer->Sprite = *pose.Sprite;
    renderer->Pose = pose.Placement;
    renderer->PoseTint = pose.Tint;
}

}  // namespace tavro
