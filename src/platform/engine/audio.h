#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/assets/asset.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

/// A decoded sound or piece of music.
class AudioClip : public Asset {
public:
    explicit AudioClip(std::unique_ptr<BackendData> samples) : Samples(std::move(samples)) {}

    const std::unique_ptr<BackendData> Samples;
};

/// Plays one clip at a time, and any number of one-shots over it. It falls silent when it stops running.
class AudioSource : public Behaviour {
public:
    /// Starts `Clip` from its beginning, with the `Volume` and `Loop` of this moment.
    void Play();

    /// `volumeScale` multiplies `Volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    /// Stops the clip and every one-shot.
    void Stop();

    bool IsPlaying() const;

    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1;
    bool Loop = false;

protected:
    void OnDisable() override { Stop(); }

private:
    int64_t m_ClipVoice = 0;
    std::vector<int64_t> m_OneShotVoices;
};

}  // namespace tavro
