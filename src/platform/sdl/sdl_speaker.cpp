#include "platform/sdl/sdl_speaker.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "core/log.h"
#include "platform/engine/assets/texture.h"
#include "platform/engine/audio.h"
#include "platform/sdl/sdl_support.h"

namespace tavro {
namespace {

struct DecodedSound : BackendData {
    SdlOwner<Mix_Chunk, Mix_FreeChunk> Chunk;
};

/// What a sound may take once converted to the mixer's format, which happens to the whole of it at once, before it
/// plays: as much as a picture may take once decoded. At the mixer's 44,100 stereo 16-bit samples a second, that is
/// some six minutes.
constexpr double MostConvertedBytes = static_cast<double>(Bitmap::MostDecodedPixels * Bitmap::BytesPerPixel);

/// Refuses a sound that would take more than that, before it is converted: a few bytes can state a rate of one sample
/// a second, which the mixer makes 44,100 of; and a compressed file can hold hours of silence.
void RequireConvertibleSize(std::string_view bytes) {
    const SdlStream stream = StreamOf(bytes);
    const SdlOwner<Mix_Music, Mix_FreeMusic> music(Mix_LoadMUS_RW(stream.get(), 0));
    const double seconds = music ? Mix_MusicDuration(music.get()) : -1;
    if (seconds < 0) throw DataError("the sound is damaged, or does not say how long it lasts");
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const double converted = seconds * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (converted > MostConvertedBytes) {
        throw LimitError("a sound cannot last {0:.0f} seconds: converted, it would take {1:.0f} MiB, and {2} at most",
                         seconds, converted / (1 << 20), MostConvertedBytes / (1 << 20));
    }
}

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
    RequireConvertibleSize(bytes);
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
