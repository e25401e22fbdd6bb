#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/signal.h"

namespace tavro {

class BehaviourData;

/// When a clip plays, in seconds of its sequence.
struct ClipSpan {
    float Start = 0;
    float Duration = 0;
};

/// Something that happens during a stretch of a sequence. Each kind derives from this and is a behaviour type.
class SequenceClip : public Behaviour, public ClipSpan {
public:
    explicit SequenceClip(ClipSpan span) : ClipSpan(span) {}
    explicit SequenceClip(const BehaviourData& data);

protected:
    /// The sequence has entered the clip, or resumes within it.
    virtual void OnClipPlay() {}

    /// In every frame that the clip plays, the first included.
    virtual void OnClipFrame() {}

    /// The sequence has left the clip, or was paused or stopped within it.
    virtual void OnClipStop() {}

private:
    friend class Sequencer;

    void SetPlaying(bool playing);

    bool m_Playing = false;
};

/// Keeps a node active while the clip plays, and inactive afterwards.
class ActivationClip : public SequenceClip {
public:
    explicit ActivationClip(const BehaviourData& data);

protected:
    void OnClipPlay() override { SetTargetActive(true); }
    void OnClipStop() override { SetTargetActive(false); }

private:
    void SetTargetActive(bool active);

    std::string m_TargetPath;
};

struct SequencerSettings {
    bool Loop = false;
    bool PlayOnEnable = true;
};

/// Plays the clips on its own node, on scaled time. The sequence ends with its last clip.
///
/// A clip that is shorter than a frame still plays, for one frame.
class Sequencer : public Behaviour, public SequencerSettings {
public:
    Sequencer() = default;
    explicit Sequencer(const BehaviourData& data);

    /// Goes on from where it is; the clips hear of it in its next update.
    void Play() { m_Playing = true; }
    void Pause();

    /// Pauses and goes back to the start.
    void Stop();

    bool IsPlaying() const { return m_Playing; }
    float Time() const { return m_Time; }
    float Duration() const;

    /// Raised when a sequence that does not loop has played to its end.
    Signal<> Finished;

protected:
    void OnEnable() override;
    void OnUpdate(float seconds) override;
    void OnDisable() override { Stop(); }

private:
    std::vector<SequenceClip*> Clips() const;
    void ReachEnd();

    float m_Time = 0;
    bool m_Playing = false;
};

}  // namespace tavro
