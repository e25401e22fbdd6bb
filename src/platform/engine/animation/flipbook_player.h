#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/flipbook.h"

namespace tavro {

/// How one clip of a queue is played.
struct Playback {
    bool Loop = false;
    std::optional<double> EndTime{};  ///< Seconds after which it leaves the queue, whether or not another follows.
};

/// Plays a queue of one flipbook's clips, one after another.
class FlipbookPlayer {
public:
    explicit FlipbookPlayer(std::shared_ptr<const Flipbook> flipbook) : m_Flipbook(std::move(flipbook)) {}

    const Flipbook& Book() const { return *m_Flipbook; }

    /// Replaces the queue. For a clip that is missing, these two log an error and change nothing.
    void Play(const std::string& clipName, Playback playback);

    /// It starts at the end time of the one before or, if that has none, when that next reaches its last frame's end.
    void Append(const std::string& clipName, Playback playback);

    void Clear();

    /// Jumps within the present clip; 1 is its end.
    void Seek(float normalizedTime);

    /// Answers the names of the events that were passed, in order.
    std::vector<std::string> Advance(float seconds);

    /// Empty when nothing plays.
    std::string ClipName() const { return m_Queue.empty() ? "" : m_Queue.front().ClipName; }

    FlipbookPose Pose(const FlipbookSkin* skin = nullptr) const;

private:
    struct Entry : Playback {
        std::string ClipName;
        const FlipbookClip* Clip = nullptr;
    };

    const FlipbookClip* FindOrReport(const std::string& clipName) const;
    void MoveTo(double time, std::vector<std::string>& events);

    std::shared_ptr<const Flipbook> m_Flipbook;
    std::vector<Entry> m_Queue;
    double m_Time = 0;        ///< Since the first entry of the queue started.
    bool m_HasMoved = false;  ///< Until it has, an event at the very start is still to come.
};

}  // namespace tavro
