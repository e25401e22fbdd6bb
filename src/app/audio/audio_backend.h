#pragma once

#include <memory>
#include <string>

namespace tavro {

class AudioClip;
class AudioComponent;

/// What does the playing for `AudioComponent`. A file name has neither folder nor ending.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual void Init(AudioComponent& component) = 0;
    /// Once per frame.
    virtual void Update() = 0;
    virtual void PlayMusic(const std::string& fileName, float volume, bool isLoop) = 0;
    virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool isLoop) = 0;
    virtual void PlaySound(const std::string& fileName, float volume) = 0;
    virtual void PlaySound(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    virtual void StopSound() = 0;
    virtual void StopMusic() = 0;
};

}  // namespace tavro
