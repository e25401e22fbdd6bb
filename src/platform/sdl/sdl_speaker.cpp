#include "platform/sdl/sdl_speaker.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "core/checked.h"
#include "core/log.h"
#include "platform/engine/audio.h"
#include "platform/sdl/sdl_support.h"

namespace tavro {
namespace {

struct DecodedSound : BackendData {
    SdlOwner<Mix_Chunk, Mix_FreeChunk> Chunk;
};

bool OpenDevice() {
    constexpr int SampleRate = 44100;
    constexpr int Stereo = 2;
    constexpr int BufferSamples = 1024;
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Stereo, BufferSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlSpeaker::SdlSpeaker(bool silent) {
    if (silent || !OpenDevice()) {
        if (!silent) Log::Warning("there will be no sound: {0}", std::string(SDL_GetError()));
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        CheckSdl(OpenDevice(), "start the sound mixer");
    }
    Mix_AllocateChannels(Count(m_Channels));
}

SdlSpeaker::~SdlSpeaker() {
    Mix_HaltChannel(-1);
    m_Channels = {};
    Mix_CloseAudio();
    Mix_Quit();
}

std::unique_ptr<BackendData> SdlSpeaker::Decode(std::string_view bytes) {
    constexpr int LeaveStreamOpen = 0;
    auto sound = std::make_unique<DecodedSound>();
    sound->Chunk.reset(CheckSdl<DataError>(Mix_LoadWAV_RW(StreamOf(bytes).get(), LeaveStreamOpen), "read the sound"));
    return sound;
}

VoiceId SdlSpeaker::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    const auto& sound = dynamic_cast<const DecodedSound&>(*clip->Samples);
    const int channel = ChooseChannel();
    Mix_HaltChannel(channel);
    Mix_Volume(channel, volume > 0 ? static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME) : 0);
    Mix_PlayChannel(channel, sound.Chunk.get(), loop ? -1 : 0);
    m_Channels[channel] = {++m_LastVoice, loop, std::move(clip)};
    return m_LastVoice;
}

void SdlSpeaker::Stop(VoiceId voice) {
    const std::optional<int> channel = ChannelPlaying(voice);
    if (!channel) return;
    Mix_HaltChannel(*channel);
    m_Channels[*channel] = {};
}

int SdlSpeaker::ChooseChannel() const {
    for (int channel = 0; channel < Count(m_Channels); ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    const auto worth = [](const Channel& channel) { return std::pair(channel.Loop, channel.Voice); };
    return static_cast<int>(std::ranges::min_element(m_Channels, {}, worth) - m_Channels.begin());
}

std::optional<int> SdlSpeaker::ChannelPlaying(VoiceId voice) const {
    for (int channel = 0; channel < Count(m_Channels); ++channel) {
        if (m_Channels[channel].Voice == voice && Mix_Playing(channel)) return channel;
    }
    return std::nullopt;
}

}  // namespace tavro
