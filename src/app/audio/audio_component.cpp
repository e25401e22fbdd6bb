/*
 * Turns the ids of music and sounds into file names and volumes through the configuration rows,
 * applies the player's switches and the intervals, and hands the result to the `IAudio` backend.
 * With `IsLocalAudio` the files are read and cached here and go to the backend as clips. Music is
 * tracked by a playing id, a held id and the wanted file name; sounds by the time of their last
 * start. Playing by id needs the pointers of `GameEntry` to be bound.
 */
#include "app/audio/audio_component.h"

#include "app/audio/unity_audio.h"
#include "app/constant.h"
#include "app/game_entry.h"
#include "core/error.h"
#include "core/file.h"
#include "core/log.h"
#include "core/relative_path.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/config/sound_info.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_limits.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/resources/version_list.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

using Coin = AudioComponent::SoundCoinParam;

// A switch that was never stored counts as on.
bool IsSwitchedOn(const char* settingKey) { return GameEntry::Setting->GetBool(settingKey, true); }

/// Null, with an error in the log, when there is none.
std::shared_ptr<const SoundInfo> FindRow(int32_t soundId) {
    auto row = GameEntry::GameConfig->GetSoundInfo(soundId);
    if (!row) Log::Error("加载音效配置失败，id: {0}", soundId);
    return row;
}

}  // namespace

AudioComponent::AudioComponent(Engine& engine)
    : SceneNode(engine.Root().AddChild("Audio")),
      m_Engine(engine),
      m_Audio(std::make_unique<UnityAudio>()),
      m_LocalLoads(engine.Scheduler) {
    // Both children must exist before `Init` below, which finds the sources by these names.
    SceneNode.AddChild("Music").Add<AudioSource>();
    SceneNode.AddChild("Sound").Add<AudioSource>();
    m_Audio->Init(*this);
}

void AudioComponent::PlayMusic(int32_t musicId, bool isLoop) {
    // A repeated request ends here, so a different `isLoop` for the same music is not taken over.
    if (musicId == m_PlayingMusicId) return;
    if (!IsSwitchedOn(Constant::Setting::Music)) {
        m_IsMusicLoop = isLoop;
        m_StopMusicId = musicId;
        return;
    }
    const auto row = FindRow(musicId);
    if (!row) return;

    // The state changes only after the row is found: an unknown id leaves the playing and the held
    // music as they were.
    m_PlayingMusicId = musicId;
    m_StopMusicId = 0;
    m_IsMusicLoop = isLoop;
    PlayingMusicFile = row->GetFileName();
    if (!IsLocalAudio) return m_Audio->PlayMusic(PlayingMusicFile, row->MultiVolume, isLoop);

    WithLocalClip("Music", PlayingMusicFile, [=, this, fileName = PlayingMusicFile](auto clip) {
        // The clip may arrive in a later frame. By then another request may have replaced the
        // name, or `StopMusic` cleared it, and the clip must not start.
        if (fileName == PlayingMusicFile) m_Audio->PlayMusic(std::move(clip), row->MultiVolume, isLoop);
    });
}

void AudioComponent::StopMusic() {
    // Without this test a second stop would overwrite the held id with 0. Play 5 and stop: 5 is
    // held. Stop again: 5 is still held.
    if (m_PlayingMusicId != 0) {
        m_StopMusicId = std::exchange(m_PlayingMusicId, 0);
        PlayingMusicFile.clear();
    }
    m_Audio->StopMusic();
}

void AudioComponent::ResumeMusic(int32_t musicId, bool isLoop) {
    // Held music comes back with its own loop flag, and both arguments are ignored. `PlayMusic`
    // clears the held id when it starts the music, or holds it again while the switch is off.
    if (m_StopMusicId != 0) return PlayMusic(m_StopMusicId, m_IsMusicLoop);
    if (musicId != 0) PlayMusic(musicId, isLoop);
}

void AudioComponent::PlaySound(int32_t soundId) {
    if (!IsSwitchedOn(Constant::Setting::Sound)) return;
    if (soundId == Coin::GetCoin1) return PlayCoinSound();

    const auto row = FindRow(soundId);
    if (!row || StartedWithin(row->SoundId, row->IntervalTime)) return;
    // Stamped at the request, so the time a file takes to load counts towards the interval.
    m_SoundLastPlayTime[row->SoundId] = NowMs();
    PlaySoundByFileName(row->GetFileName(), row->MultiVolume);
}

void AudioComponent::PlaySoundByFileName(const std::string& fileName, float volume) {
    if (!IsLocalAudio) return m_Audio->PlaySound(fileName, volume);
    WithLocalClip("Sound", fileName, [=, this](auto clip) { m_Audio->PlaySound(std::move(clip), volume); });
}

/// The interval of the first coin's row throttles all three.
void AudioComponent::PlayCoinSound() {
    const auto firstCoin = FindRow(Coin::GetCoin1);
    if (!firstCoin || StartedWithin(Coin::GetCoin1, firstCoin->IntervalTime)) return;
    const auto combo = FindRow(Coin::CoinCombo);
    if (!combo) return;

    // Chosen before the stamps below are written, or this pickup would count as its own
    // predecessor.
    const int32_t soundId = NextCoinSoundId(combo->IntervalTime);
    m_SoundLastPlayTime[soundId] = NowMs();
    // Renewed whichever coin sound was chosen, because the throttle above reads only this stamp.
    m_SoundLastPlayTime[Coin::GetCoin1] = NowMs();
    if (const auto row = FindRow(soundId)) PlaySoundByFileName(row->GetFileName(), row->MultiVolume);
}

// With a window of 500 ms and a first-coin interval of 100 ms, pickups at 0, 200 and 400 ms play
// 137, 139 and 140. One at 1000 ms finds every stamp at least 600 ms old and begins again with
// 137.
int32_t AudioComponent::NextCoinSoundId(int32_t comboWindow) const {
    if (StartedWithin(Coin::GetCoin3, comboWindow) || StartedWithin(Coin::GetCoin2, comboWindow)) return Coin::GetCoin3;
    return StartedWithin(Coin::GetCoin1, comboWindow) ? Coin::GetCoin2 : Coin::GetCoin1;
}

double AudioComponent::NowMs() const { return m_Engine.Time.Elapsed * 1000; }

bool AudioComponent::StartedWithin(int32_t soundId, int32_t milliseconds) const {
    const auto lastStart = m_SoundLastPlayTime.find(soundId);
    // An id that never started passes, and so does one whose interval is exactly over: with 100
    // ms, 99 is too early and 100 is not.
    return lastStart != m_SoundLastPlayTime.end() && NowMs() - lastStart->second < milliseconds;
}

/// Plays at once what has been read before, and anything else in the next frame.
void AudioComponent::WithLocalClip(const std::string& folder, const std::string& fileName, ClipCallback play) {
    const std::string name = Format("{0}/{1}.mp3", folder, fileName);
    if (const auto cached = m_LocalAudioClips.find(name); cached != m_LocalAudioClips.end())
        return play(cached->second);

    m_LocalLoads.Call([this, name, play = std::move(play)] {
        // A failed read is not cached and `play` is not called, so the next request tries the file
        // again.
        if (const auto clip = ReadLocalClip(name)) play(m_LocalAudioClips[name] = clip);
    });
}

std::shared_ptr<const AudioClip> AudioComponent::ReadLocalClip(const std::string& name) {
    const std::filesystem::path address = m_Engine.StreamingAssetsFolder() / "Audios" / name;
    try {
        if (!IsSafeRelativePath(name)) throw ArgumentError("the name leads out of the audio folder");
        // If the file decodes to something other than audio, the cast gives null, which the caller
        // treats like a failed read.
        return std::dynamic_pointer_cast<AudioClip>(m_Engine.Assets.Decode(name, ReadFile(address, MostResourceBytes)));
    } catch (const Error& error) {
        Log::Error("sound request error: {0}\n{1}", error.what(), address);
        return nullptr;
    }
}

}  // namespace tavro
