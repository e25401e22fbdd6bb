/*
 * Hands music, as a loop, and sounds to the application's audio; a sound with an id of 0 or less
 * is dropped.
 */
#include "presentation/services/audio_service.h"

#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "fight/framework/services/simulator_service.h"

namespace tavro {

void UnityAudioService::PlayMusic(int32_t musicId) { GameEntry::Audio->PlayMusic(musicId, /*isLoop=*/true); }

void UnityAudioService::PlaySound(int32_t soundId) {
    if (soundId > 0 && !SimulatorService->IsFastForwarding) GameEntry::Audio->PlaySound(soundId);
}

}  // namespace tavro
