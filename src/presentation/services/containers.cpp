/*
 * Fills the four service containers through one helper, which registers a list of services and
 * then ties the loading service's hooks to the application. Each list has five services, for
 * network, configuration, views, resources and sound, and the containers differ only in which
 * classes take those places. LoadingService is in none of the lists, so the base container must
 * have registered it before a constructor's body runs here.
 */
#include "presentation/services/containers.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/services/loading_service.h"
#include "hotupdate/game_bridge_component.h"
#include "presentation/services/anim_services.h"
#include "presentation/services/audio_service.h"
#include "presentation/services/config_services.h"
#include "presentation/services/network_service.h"
#include "presentation/services/res_service.h"
#include "presentation/services/view_service.h"

namespace tavro {
namespace {

// The fold makes one new instance of each type and registers them in the order of the list.
template <class... Services>
void Complete(ServiceContainer& container) {
    (container.RegisterService(std::make_shared<Services>()), ...);

    // Taken by reference, so that the assignments reach the registered service and not a copy.
    LoadingService::TutorialHooks& hooks = container.GetService<LoadingService>().Hooks;
    hooks.TrackNewGuideEvent = [](const std::string& step) { GameEntry::GameBridge->TrackNewGuideEvent(step); };
    hooks.UpdateStepTime = [](int32_t id, const std::string& stepName) {
        GameEntry::Sdk->UpdateStepTime(id, stepName, GameEntry::TimeLog::GetDuration());
    };
}

}  // namespace

UnityGameServicesContainer::UnityGameServicesContainer() {
    Complete<UnityNetworkService, UnityGameConfigService, UnityViewService, UnityResService, UnityAudioService>(*this);
}

UnityReplayServicesContainer::UnityReplayServicesContainer() {
    Complete<UnityNetworkService, UnityReplayConfigService, UnityViewService, UnityResService, UnityAudioService>(
        *this);
}

UnitySkipServicesContainer::UnitySkipServicesContainer() {
    Complete<PureNetworkService, UnityGameConfigService, PureViewService, AnimResService, PureAudioService>(*this);
}

AnimServicesContainer::AnimServicesContainer() {
    Complete<PureNetworkService, UnityGameConfigService, AnimViewService, AnimResService, PureAudioService>(*this);
}

}  // namespace tavro
