#pragma once

#include "app/audio/audio_backend.h"

namespace tavro {

class AudioSource;

/// Plays files of the resource packs through two audio sources: one for the music, one for all the sounds.
class UnityAudio : public IAudio {
public:
    void Init(AudioComponent& component) override;
    void Update() override;
    void PlayMusic(const std::string& fileName, float volume, bool isLoop) override;
    void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool isLoop) override;
    void PlaySound(const std::string& fileName, float volume) override;
    void PlaySound(std::shared_ptr<const AudioClip> clip, float volume) override;
    void StopSound() override;
    void StopMusic() override;

    // The music that waits to start.
    std::shared_ptr<const AudioClip> CurAudioClip;
    float CurVolume = 1;
    bool CurLoop = false;
    /// Frames until music may change again. Of the requests made meanwhile, the last one wins.
    int32_t CurPlayInterval = 0;

private:
    void StartPendingMusic();

    AudioComponent* m_Component = nullptr;
    AudioSource* m_MusicSource = nullptr;
    AudioSource* m_SoundSource = nullptr;
};

}  // namespace tavro
