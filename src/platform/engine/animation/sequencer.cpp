/*
 * Each update moves the sequence's time on, tells the clips on the same node which of them that
 * frame touched, and stops, loops or finishes once the time is past the last clip. The clips are
 * looked up afresh and remember for themselves whether they play, so their play and stop callbacks
 * come only on a change.
 */
#include "platform/engine/animation/sequencer.h"

#include <algorithm>

#include "platform/engine/guarded.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

TAVRO_RECORD(ClipSpan, Start, Duration);
TAVRO_RECORD(SequencerSettings, Loop, PlayOnEnable);

struct ActivationEntry {
    std::string Target;
};
TAVRO_RECORD(ActivationEntry, Target);

SequenceClip::SequenceClip(const BehaviourData& data) : ClipSpan(data.As<ClipSpan>()) {}

void SequenceClip::SetPlaying(bool playing) {
    // The flag changes before the callback runs, so a callback that pauses the sequencer finds the
    // new state and the clip gets its stop.
    if (std::exchange(m_Playing, playing) == playing) return;
    RunGuarded([&] { playing ? OnClipPlay() : OnClipStop(); });
}

ActivationClip::ActivationClip(const BehaviourData& data)
    : SequenceClip(data), m_TargetPath(data.As<ActivationEntry>().Target) {}

void ActivationClip::SetTargetActive(bool active) {
    if (Node* target = Owner().Find(m_TargetPath)) target->SetActive(active);
}

Sequencer::Sequencer(const BehaviourData& data) : SequencerSettings(data.As<SequencerSettings>()) {}

void Sequencer::Pause() {
    m_Playing = false;
    for (SequenceClip* clip : Clips()) clip->SetPlaying(false);
}

void Sequencer::Stop() {
    Pause();
    m_Time = 0;
}

float Sequencer::Duration() const {
    float end = 0;
    for (const SequenceClip* clip : Clips()) end = std::max(end, clip->Start + clip->Duration);
    return end;
}

void Sequencer::OnEnable() {
    if (PlayOnEnable) Play();
}

void Sequencer::OnUpdate(float seconds) {
    if (!m_Playing) return;
    const float from = m_Time;
    m_Time += seconds;
    const auto overlapsFrame = [&](const SequenceClip& clip) {
        // The second test lets a clip of no length play: with Start 1 and Duration 0, a frame from
        // 1 to 1.02 fails `from < 1` but passes `from <= 1`. The next frame, from 1.02, fails
        // both.
        return clip.Start < m_Time && (from < clip.Start + clip.Duration || from <= clip.Start);
    };

    // Clips that end make way before others begin. Any callback may pause the sequence.
    const std::vector<SequenceClip*> clips = Clips();
    for (SequenceClip* clip : clips) {
        if (!overlapsFrame(*clip)) clip->SetPlaying(false);
    }
    for (SequenceClip* clip : clips) {
        if (m_Playing && overlapsFrame(*clip)) clip->SetPlaying(true);
        if (clip->m_Playing) RunGuarded([clip] { clip->OnClipFrame(); });
    }
    if (m_Playing && m_Time > Duration()) ReachEnd();
}

void Sequencer::ReachEnd() {
    // Stopping first resets the clips' flags, so that they play again in the next round. Time past
    // the end is dropped: a loop restarts at 0.
    Stop();
    if (Loop) return Play();
    Finished.Raise();
}

std::vector<SequenceClip*> Sequencer::Clips() const {
    std::vector<SequenceClip*> clips;
    for (const auto& behaviour : Owner().Behaviours()) {
        if (auto* clip = dynamic_cast<SequenceClip*>(behaviour.get())) clips.push_back(clip);
    }
    return clips;
}

}  // namespace tavro
