#pragma once

#include <string>

#include "platform/engine/animation/flipbook_player.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

/// Plays a flipbook on the sprite renderer of its node, from its first clip, to which it returns when the node is
/// switched off. Disabling it only holds the picture still.
class Animator : public Behaviour {
public:
    explicit Animator(const BehaviourData& data);

    /// Switches to the clip of that name.
    void Trigger(const std::string& clipName);

    /// Plays the present clip again from a point between 0 and 1.
    void Restart(float normalizedTime = 0);

    /// What it does by itself in each frame while it is enabled; this works while it is disabled too.
    void Advance(float seconds);

    /// Goes back to its first clip, which shows from the next `Advance`.
    void Rewind();

    bool HasClip(const std::string& clipName) const { return m_Player.Book().Clips.Contains(clipName); }
    std::string ClipName() const { return m_Player.ClipName(); }

    float Speed = 1;

protected:
    void OnCreate() override { Show(); }
    void OnUpdate(float seconds) override { Advance(seconds); }
    void OnDisable() override;

private:
    void Show();

    FlipbookPlayer m_Player;
};

}  // namespace tavro
