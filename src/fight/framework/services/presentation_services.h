#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fight/framework/base_service.h"
#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// Loads the rows and assets that a fight needs, and saves its replay.
class IResService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IResService";

    virtual void LoadGameResource() = 0;
    /// Makes the row present, then calls `checkFunction` once: at once or on a later frame.
    virtual void LoadConfig(InfoKind kind, int32_t infoId, std::function<void()> checkFunction) = 0;
    /// The level scan has made its requests; assets may load as soon as none is pending.
    virtual void CheckAllLoadComplete() = 0;
    /// `name` is a path without the ".replay".
    virtual void SaveReplay(const std::string& name) = 0;
    virtual void DoUpdate(float deltaTime) = 0;
};

/// The way to the sync server. Nothing is answered through it.
class INetworkService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "INetworkService";

    virtual void SendLoadingProgress(int32_t progress) = 0;
    virtual void SendInput(const PlayerInput& input) = 0;
    virtual void SendGetMissTick(int32_t startTick) = 0;
    virtual void SendHashCodes(int32_t startTick, const std::vector<int32_t>& hashCodes, int32_t startIdx,
                               int32_t count) = 0;
};

class IAudioService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IAudioService";

    virtual void PlayMusic(int32_t musicId) = 0;
    virtual void PlaySound(int32_t soundId) = 0;
    virtual void PlaySound(FightSoundDefine define) = 0;
};

}  // namespace tavro
