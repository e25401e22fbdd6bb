#include "hotupdate/config/sound_info.h"

#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "platform/engine/engine.h"

namespace tavro {

std::string SoundInfo::GetFileName() const {
    if (RandomPlayList.empty()) return FileName;

    int32_t total = 0;
    for (const RandomPlayInfo& entry : RandomPlayList) total += entry.Weight;
    const int32_t drawn = Engine::Current().Random.Range(0, total);

    int32_t sum = 0;
    for (const RandomPlayInfo& entry : RandomPlayList) {
        sum += entry.Weight;
        if (sum > drawn) return entry.FileName;
    }
    return FileName;
}

void SoundInfo::TestPlay() const {
    AudioComponent& audio = *GameEntry::Audio;
    audio.StopSound();
    audio.StopMusic();
    if (SoundId >= FirstMusicId) {
        audio.PlayMusic(SoundId, true);
    } else {
        audio.PlaySound(SoundId);
    }
}

}  // namespace tavro
