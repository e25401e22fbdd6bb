/*
 * A source keeps the ids of the voices it started, one for its clip and a list for one-shots, and
 * stops or queries them through the current engine's backend.
 */
#include "platform/engine/audio.h"

#include "platform/engine/backend.h"
#include "platform/engine/engine.h"

namespace tavro {

void AudioSource::Play() {
    Backend& backend = Engine::Current().Backend;
    backend.StopVoice(m_ClipVoice);
    if (Clip && IsRunning()) m_ClipVoice = backend.PlayVoice(Clip, Volume, Loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !IsRunning()) return;
    Backend& backend = Engine::Current().Backend;
    // Finished voices are dropped at each new one-shot, so the list does not grow with every sound
    // ever played.
    std::erase_if(m_OneShotVoices, [&](VoiceId voice) { return !backend.IsVoicePlaying(voice); });
    m_OneShotVoices.push_back(backend.PlayVoice(std::move(clip), Volume * volumeScale, false));
}

void AudioSource::Stop() {
    Backend& backend = Engine::Current().Backend;
    backend.StopVoice(m_ClipVoice);
    for (const VoiceId voice : std::exchange(m_OneShotVoices, {})) backend.StopVoice(voice);
}

bool AudioSource::IsPlaying() const { return Engine::Current().Backend.IsVoicePlaying(m_ClipVoice); }

}  // namespace tavro
