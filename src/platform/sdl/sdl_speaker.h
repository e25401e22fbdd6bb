#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/engine/backend.h"

namespace tavro {

/// Mixes sounds to the sound card, or to nowhere when there is none or silence is asked for.
class SdlSpeaker {
public:
    explicit SdlSpeaker(bool silent);
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;
    ~SdlSpeaker();

    /// Reads WAV, Ogg or MP3, told apart by the bytes themselves.
    static std::unique_ptr<BackendData> Decode(std::string_view bytes);

    /// When every channel is busy, the oldest sound that does not loop makes way.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const { return ChannelPlaying(voice).has_value(); }

private:
    struct Channel {
        VoiceId Voice = 0;
        bool Loop = false;
        std::shared_ptr<const AudioClip> Clip;  ///< Held for as long as the mixer may read it.
    };

    int ChooseChannel() const;
    std::optional<int> ChannelPlaying(VoiceId voice) const;

    std::array<Channel, 32> m_Channels;
    VoiceId m_LastVoice = 0;
};

}  // namespace tavro
