/*
 * Moves through a queue of clips whose first entry is the one playing, with `m_Time` counted from
 * that entry's start. Play and Append fill the queue, Advance moves the time, drops entries that
 * reach their end time and gathers event names, and Pose shows the first entry. Entries point into
 * the flipbook's clips, which `m_Flipbook` keeps alive.
 */
#include "platform/engine/animation/flipbook_player.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace tavro {
namespace {

/// How often an event has come up by `time`.
double TimesReached(const FlipbookEvent& event, const FlipbookClip& clip, bool loop, double time) {
    if (time < event.Time) return 0;
    // With a 2-second loop and an event at 0.5, time 4.6 gives floor(2.05) + 1 = 3.
    return loop ? std::floor((time - event.Time) / clip.Duration) + 1 : 1;
}

}  // namespace

const FlipbookClip* FlipbookPlayer::FindOrReport(const std::string& clipName) const {
    const FlipbookClip* clip = m_Flipbook->Clips.Find(clipName);
    if (!clip) Log::Error("'{0}' has no animation '{1}'", m_Flipbook->Name, clipName);
    return clip;
}

void FlipbookPlayer::Play(const std::string& clipName, Playback playback) {
    const FlipbookClip* clip = FindOrReport(clipName);
    if (!clip) return;
    Clear();
    m_Queue.push_back({playback, clipName, clip});
}

void FlipbookPlayer::Append(const std::string& clipName, Playback playback) {
    const FlipbookClip* clip = FindOrReport(clipName);
    if (!clip) return;
    if (!m_Queue.empty() && !m_Queue.back().EndTime) {
        Entry& last = m_Queue.back();
        const double duration = last.Clip->Duration;
        const double played = m_Queue.size() == 1 ? m_Time : 0;
        // A 2-second loop that has played 3 seconds ends at 4; a single run that is already over
        // ends at the next Advance.
        last.EndTime = last.Loop ? (std::floor(played / duration) + 1) * duration : std::max(duration, played);
    }
    m_Queue.push_back({playback, clipName, clip});
}

void FlipbookPlayer::Clear() {
    m_Queue.clear();
    m_Time = 0;
    m_HasMoved = false;
}

void FlipbookPlayer::Seek(float normalizedTime) {
    if (m_Queue.empty()) return;
    m_Time = std::max(0.0f, normalizedTime) * m_Queue.front().Clip->Duration;
    // Events up to the new point count as passed, except after a jump to 0, where one at the start
    // comes up again.
    m_HasMoved = m_Time > 0;
}

std::vector<std::string> FlipbookPlayer::Advance(float seconds) {
    std::vector<std::string> events;
    double target = m_Time + std::max(0.0f, seconds);
    // One long step can finish several entries: with end times 1 and 2, a step of 3.5 leaves 0.5
    // for the third.
    while (!m_Queue.empty() && m_Queue.front().EndTime && target >= *m_Queue.front().EndTime) {
        const double endTime = std::max(0.0, *m_Queue.front().EndTime);
        MoveTo(endTime, events);
        target -= endTime;
        m_Queue.erase(m_Queue.begin());
        m_Time = 0;
        m_HasMoved = false;
    }
    if (!m_Queue.empty()) MoveTo(target, events);
    return events;
}

void FlipbookPlayer::MoveTo(double time, std::vector<std::string>& events) {
    const Entry& entry = m_Queue.front();
    for (const FlipbookEvent& event : entry.Clip->Events) {
        const double before = m_HasMoved ? TimesReached(event, *entry.Clip, entry.Loop, m_Time) : 0;
        if (TimesReached(event, *entry.Clip, entry.Loop, time) > before) events.push_back(event.Name);
    }
    m_Time = time;
    m_HasMoved = true;
}

FlipbookPose FlipbookPlayer::Pose(const FlipbookSkin* skin) const {
    if (m_Queue.empty()) return m_Flipbook->PoseAt(nullptr, 0, false, skin);
    return m_Flipbook->PoseAt(m_Queue.front().Clip, m_Time, m_Queue.front().Loop, skin);
}

}  // namespace tavro
