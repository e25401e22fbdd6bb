#pragma once

#include "fight/framework/service_container.h"

// The sets of services that a fight can have in the application. The hot-update script picks one for each fight.
namespace tavro {

/// A fight that is shown and played.
class UnityGameServicesContainer : public BaseGameServicesContainer {
public:
    UnityGameServicesContainer();
};

/// The playback of `IConstStateService::GameReplay`, with the rows that it brings.
class UnityReplayServicesContainer : public BaseGameServicesContainer {
public:
    UnityReplayServicesContainer();
};

/// A fight with no picture and no sound, for `FightComponent::StartSkipFight`.
class UnitySkipServicesContainer : public BaseGameServicesContainer {
public:
    UnitySkipServicesContainer();
};

/// A small, silent fight drawn into `AnimViewService::RenderTexture`. Start it as a fight that is not real.
class AnimServicesContainer : public BaseGameServicesContainer {
public:
    AnimServicesContainer();
};

}  // namespace tavro
