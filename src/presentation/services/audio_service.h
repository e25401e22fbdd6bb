#pragma once

#include "fight/framework/services/presentation_services.h"

namespace tavro {

/// Plays a fight's music and sounds. A fast-forward has music only.
class UnityAudioService : public BaseService, public IAudioService {
public:
    std::string_view ClassName() const override { return "UnityAudioService"; }

    void PlayMusic(int32_t musicId) override;
    void PlaySound(int32_t soundId) override;
    void PlaySound(FightSoundDefine define) override { PlaySound(static_cast<int32_t>(define)); }
};

}  // namespace tavro
