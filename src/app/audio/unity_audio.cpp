/*
 * Plays by file name by loading the clip from the resource packs and passing it to the overload
 * that takes a clip. Music goes through a single waiting slot, which `StartPendingMusic` empties
 * into the music source; on iOS each start holds back the next for a number of frames. Sounds skip
 * the slot and play at once. `Init` has to come first, since it sets the pointers the other
 * methods use.
 */
#include "app/audio/unity_audio.h"

#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "core/checked.h"
#include "core/log.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/resources/resource_manager.h"

namespace tavro {
namespace {

constexpr int32_t IosMusicHoldFrames = 60;

AudioSource& SourceOf(AudioComponent& component, std::string_view childName) {
    return Require(Require(component.SceneNode.Find(childName), childName).Get<AudioSource>(), "an audio source");
}

void LoadClip(std::string_view folder, const std::string& fileName,
              std::function<void(std::shared_ptr<AudioClip>)> onLoaded) {
    // An empty name is dropped silently, and `onLoaded` is never called.
    if (fileName.empty()) return;
    const std::string assetName = Format("Assets/GameMain/TavroRes/Audio/{0}/{1}.mp3", folder, fileName);
    GameEntry::Resource->LoadAsset<AudioClip>(assetName, std::move(onLoaded), [](const LoadFailure& failure) {
        Log::Error("加载audio '{0}' 失败， error message '{1}'.", failure.AssetName, failure.ErrorMessage);
    });
}

}  // namespace

void UnityAudio::Init(AudioComponent& component) {
    m_Component = &component;
    m_MusicSource = &SourceOf(component, "Music");
    m_SoundSource = &SourceOf(component, "Sound");
}

void UnityAudio::Update() {
    // Acts only on the step from 1 to 0. If nothing waits then, the counter stays at 0 and the
    // next request starts at once.
    if (CurPlayInterval > 0 && --CurPlayInterval == 0) StartPendingMusic();
}

void UnityAudio::PlayMusic(const std::string& fileName, float volume, bool isLoop) {
    LoadClip("Music", fileName, [=, this](std::shared_ptr<AudioClip> clip) {
        // The wanted music may have changed or been stopped while this clip was loading.
        if (fileName == m_Component->PlayingMusicFile) PlayMusic(std::move(clip), volume, isLoop);
    });
}

void UnityAudio::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool isLoop) {
    CurAudioClip = std::move(clip);
    CurVolume = volume;
    CurLoop = isLoop;
    if (CurPlayInterval == 0) StartPendingMusic();
}

void UnityAudio::PlaySound(const std::string& fileName, float volume) {
    LoadClip("Sound", fileName, [=, this](std::shared_ptr<AudioClip> clip) { PlaySound(std::move(clip), volume); });
}

void UnityAudio::PlaySound(std::shared_ptr<const AudioClip> clip, float volume) {
    m_SoundSource->PlayOneShot(std::move(clip), volume);
}

void UnityAudio::StopSound() { m_SoundSource->Stop(); }

void UnityAudio::StopMusic() { m_MusicSource->Stop(); }

void UnityAudio::StartPendingMusic() {
    if (!CurAudioClip) return;
    m_MusicSource->Stop();
    // Taking the clip out empties the slot, so the end of the hold does not start the same music
    // again.
    m_MusicSource->Clip = std::exchange(CurAudioClip, nullptr);
    m_MusicSource->Loop = CurLoop;
    m_MusicSource->Volume = CurVolume;
    m_MusicSource->Play();
    if (GameEntry::Sdk->IsIosPlatform()) CurPlayInterval = IosMusicHoldFrames;
}

}  // namespace tavro
