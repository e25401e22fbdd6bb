// The shown fight: its driver, its view, the sets of services that it can have, and cut-scenes.
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/world_system.h"
#include "hotupdate/bindings/fight_bindings.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/assets/texture.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/widgets/picture_loader.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"
#include "presentation/services/anim_services.h"
#include "presentation/services/containers.h"
#include "presentation/services/network_service.h"
#include "presentation/video_component.h"

namespace tavro {
namespace {

using Callback = OrNil<std::function<void()>>;

// Finds a service of the running fight logic by its script class. It is a free function that takes
// the fight as its first parameter, so BindFightComponent can register it as if it were a method
// of FightComponent.
std::optional<ScriptService> GetLogicService(const FightComponent& fight, const ScriptClass& type) {
    // The next line dereferences GameLogic, so a fight without logic has to leave here. The caller
    // then gets an empty optional and not an error.
    if (!fight.GameLogic) return std::nullopt;
    return GetServiceForScript(*fight.GameLogic->ServiceContainer, type);
}

void BindFightComponent(ScriptDomain& domain) {
    using Fight = FightComponent;
    domain.BindEnums<GuideOp>();
    // Most entries are plain member pointers. SetGuideOp goes through a lambda because its
    // callback arrives wrapped in OrNil and has to be unwrapped before the fight takes it.
    // GameLogic, GameView and PingVal have a getter and no setter, so a script can read them but
    // not replace them.
    domain.Bind<Fight>("FightComponent")
        .Method("StartFight", &Fight::StartFight)
        .Method("StartSkipFight", &Fight::StartSkipFight)
        .Method("ShutdownFight", &Fight::ShutdownFight)
        .Method("ShutdownFightAndReleaseObject", &Fight::ShutdownFightAndReleaseObject)
        .Method("ShutdownSkipFight", &Fight::ShutdownSkipFight)
        .Method("IsInFight", &Fight::IsInFight)
        .Method("IsInRealFight", &Fight::IsInRealFight)
        .Method("IsSimulating", &Fight::IsSimulating)
        .Method("IsGamePause", &Fight::IsGamePause)
        .Method("SetGamePause", &Fight::SetGamePause)
        .Method("SetGameSpeed", &Fight::SetGameSpeed)
        .Method("GetLogicService", &GetLogicService)
        .Method("GetLogicWorld", &Fight::GetLogicWorld)
        .Property("GameLogic", &Fight::GameLogic)
        .Property("GameView", &Fight::GameView)
        .Property("PingVal", &Fight::PingVal)
        .Method("InitEnemyAttribute", &Fight::InitEnemyAttribute)
        .Static("ConvertDifficulty", &Fight::ConvertDifficulty)
        .Method("SetGuideOp",
                [](Fight& fight, int32_t type, Callback callback) { fight.SetGuideOp(type, callback.Value); })
        .Method("MoveCallback", &Fight::MoveCallback)
        .Method("AssistSkillCallback", &Fight::AssistSkillCallback)
        .Method("DragonSkillCallback", &Fight::DragonSkillCallback)
        .Method("AutoFightCallback", &Fight::AutoFightCallback)
        .Method("QuickBtnCallback", &Fight::QuickBtnCallback)
        .Method("FightLogCallback", &Fight::FightLogCallback);
}

// Stands in for the member of the same name so that finishCallback may be nil: the parameter is an
// OrNil, and its Value is what the view receives.
void StartSpeedChange(GameView& view, float duration, const Curve& curve, float quickRatio, Callback finishCallback) {
    view.StartSpeedChange(duration, curve, quickRatio, finishCallback.Value);
}

void BindGameView(ScriptDomain& domain) {
    // The three IsShow flags are bound as fields and ShowWing as a direct member pointer.
    // StartSpeedChange is the free function above, not the member, and binding the member would
    // lose the optional callback.
    domain.Bind<GameView>("GameView")
        .Method("StartSpeedChange", &StartSpeedChange)
        .Method("ShowWing", &GameView::ShowWing)
        .Field("IsShowUltraSkill", &GameView::IsShowUltraSkill)
        .Field("IsShowEmitNumber", &GameView::IsShowEmitNumber)
        .Field("IsShowShake", &GameView::IsShowShake);
}

template <class Container>
void BindContainer(ScriptDomain& domain, std::string_view name) {
    // The extra `template` keywords are required because the type that Bind returns depends on
    // Container; without them the compiler would read the `<` after Base and Constructor as a
    // comparison. Naming ServiceContainer as the base ties every container bound here to that one
    // type, and the empty constructor lets scripts create them.
    domain.Bind<Container>(name).template Base<ServiceContainer>().template Constructor<>();
}

void BindServices(ScriptDomain& domain) {
    // The class and the string are given separately and nothing compares them, so a renamed
    // container needs both changed, as well as the scripts that use the name.
    BindContainer<UnityGameServicesContainer>(domain, "UnityGameServicesContainer");
    BindContainer<UnityReplayServicesContainer>(domain, "UnityReplayServicesContainer");
    BindContainer<UnitySkipServicesContainer>(domain, "UnitySkipServicesContainer");
    BindContainer<AnimServicesContainer>(domain, "AnimServicesContainer");

    domain.Bind<Texture>("Texture").Static("MakeRenderTarget", &Texture::MakeRenderTarget);
    // No constructor is registered here, unlike for the containers above; a script works with an
    // AnimViewService that it is given and reaches its RenderTexture.
    domain.Bind<AnimViewService>("AnimViewService")
        .Base<IService>()
        .Field("RenderTexture", &AnimViewService::RenderTexture);
    // So that a script that tells the sync server that it waits does so as often as a fight pings.
    domain.Bind<UnityNetworkService>("UnityNetworkService")
        .Constant("PingIntervalSeconds", UnityNetworkService::PingIntervalSeconds);
}

// Lets a script leave out the picture holder and either callback. The three flags in the middle
// are plain bools in a fixed order, online, fullScreen, loop, so a swapped pair would still
// compile and run.
void PlayVideo(VideoComponent& video, OrNil<PictureLoader*> holder, const std::string& folder,
               const std::string& videoName, bool online, bool fullScreen, bool loop, Callback loopPointCallback,
               Callback prepareCallback) {
    video.PlayVideo(holder.Value, folder, videoName, online, fullScreen, loop, loopPointCallback.Value,
                    prepareCallback.Value);
}

void BindVideo(ScriptDomain& domain) {
    // PlayVideo is registered through the wrapper above, while the other two methods need no
    // unwrapping and are bound directly.
    domain.Bind<VideoComponent>("VideoComponent")
        .Method("InstantiateTimeline", &VideoComponent::InstantiateTimeline)
        .Method("PlayVideo", &PlayVideo)
        .Method("ForceHideTopVideo", &VideoComponent::ForceHideTopVideo);
}

}  // namespace

// The one function here that is visible outside the file, since the helpers sit in an unnamed
// namespace. A new group of bindings has to be called from here to reach the scripts.
void BindPresentation(ScriptDomain& domain) {
    BindFightComponent(domain);
    BindGameView(domain);
    BindServices(domain);
    BindVideo(domain);
}

}  // namespace tavro
