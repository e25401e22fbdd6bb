#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/audio/audio_backend.h"
#include "platform/framework/app_component.h"
#include "platform/host/later.h"

namespace tavro {

class Engine;
class Node;

/// Plays music and sounds by the ids of their rows, as far as the player's switches allow.
class AudioComponent : public AppComponent {
public:
    /// Coins picked up in quick succession climb through the first three. The last row's interval says how quick.
    struct SoundCoinParam {
        static constexpr int32_t GetCoin1 = 137;
        static constexpr int32_t GetCoin2 = 139;
        static constexpr int32_t GetCoin3 = 140;
        static constexpr int32_t CoinCombo = 141;
    };

    explicit AudioComponent(Engine& engine);

    /// Does nothing for the music that is playing. With music switched off it is kept for `ResumeMusic`.
    void PlayMusic(int32_t musicId, bool isLoop);
    void StopMusic();
    /// Brings back the music that was stopped or held back; without one, plays `musicId` unless that is 0.
    void ResumeMusic(int32_t musicId, bool isLoop);

    /// Does nothing within the row's interval of its last start.
    void PlaySound(int32_t soundId);
    /// With no row, switch or interval.
    void PlaySoundByFileName(const std::string& fileName, float volume);
    void StopSound() { m_Audio->StopSound(); }

    Node& SceneNode;               ///< Its children "Music" and "Sound" are the audio sources.
    std::string PlayingMusicFile;  ///< The music that is wanted now. Any other that finishes loading is dropped.
    bool IsLocalAudio = false;     ///< For tuning: files come from "StreamingAssets/Audios" instead of the packs.

private:
    using ClipCallback = std::function<void(std::shared_ptr<const AudioClip>)>;

    void OnUpdate(const FrameTime& /*time*/) override { m_Audio->Update(); }

    void PlayCoinSound();
    int32_t NextCoinSoundId(int32_t comboWindow) const;
    double NowMs() const;
    bool StartedWithin(int32_t soundId, int32_t milliseconds) const;
    void WithLocalClip(const std::string& folder, const std::string& fileName, ClipCallback play);
    std::shared_ptr<const AudioClip> ReadLocalClip(const std::string& name);

    Engine& m_Engine;
    std::unique_ptr<IAudio> m_Audio;
    int32_t m_PlayingMusicId = 0;
    int32_t m_StopMusicId = 0;
    bool m_IsMusicLoop = false;
    std::map<int32_t, double> m_SoundLastPlayTime;                              ///< Scaled milliseconds.
    std::map<std::string, std::shared_ptr<const AudioClip>> m_LocalAudioClips;  ///< By folder and name.
    Later m_LocalLoads;
};

}  // namespace tavro
