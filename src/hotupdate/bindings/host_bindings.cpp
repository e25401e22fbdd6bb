/*
 * Registers the host's own components, from the game configuration and the binary reader to the
 * UI. Scripts name a kind of record by its class, and the small functions here turn that class
 * into the InfoKind that GameConfigComponent works with. BindHost registers the configuration
 * first and the other components after it.
 */
#include "app/screen/ui_background.h"
#include "fight/framework/records/fight_const_data.h"
#include "hotupdate/bindings/fight_bindings.h"
#include "hotupdate/config/authoring_assets.h"
#include "hotupdate/config/config_assets.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/tables/deserialize_easy.h"
#include "hotupdate/ui/fgui_component.h"
#include "hotupdate/ui/go_wrapper_helper.h"
#include "platform/engine/assets/asset.h"
#include "platform/engine/scene/node.h"

// The hot-update host's own components.

namespace tavro {
namespace {

using Config = GameConfigComponent;

// Both callbacks may be nil in the script, so they arrive wrapped and are unwrapped on the way in.
void LoadConfigInfo(Config& config, const ScriptClass& type, int32_t id, OrNil<Config::Callback> success,
                    OrNil<Config::Callback> fail) {
    config.LoadConfigInfo(InfoKindOf(type), id, success.Value, fail.Value);
}

bool HasInfo(const Config& config, const ScriptClass& type, int32_t id) { return config.HasInfo(InfoKindOf(type), id); }

// Sound records come from a typed getter of their own, so the result has two possible types.
// GetInfo(EnemyInfo, 1001) fails the typeid test, goes through InfoKindOf and returns a BaseInfo;
// GetInfo(SoundInfo, 7) takes the first branch. Either way the script shares ownership of a const
// record.
std::variant<std::shared_ptr<const BaseInfo>, std::shared_ptr<const SoundInfo>> GetInfo(const Config& config,
                                                                                        const ScriptClass& type,
                                                                                        int32_t id) {
    if (type.Id == typeid(SoundInfo)) return config.GetInfo<SoundInfo>(id);
    return config.GetInfo(InfoKindOf(type), id);
}

void BindConfig(ScriptDomain& domain) {
    domain.BindRecords<FightOverview, OtherOverview, SoundOverview, BackgroundOverview, EnemyOverview>();
    domain.Bind<SoundInfo>("SoundInfo").Method("TestPlay", &SoundInfo::TestPlay);
    domain.Bind<Curve>("Curve").ByValue().ConvertFrom<AnimationCurve>(
        [](AnimationCurve curve) { return Curve(std::move(curve.Keys)); });
    // The lambda takes a Curve, not an AnimationCurve, so this call works through the ConvertFrom
    // registered just above.
    domain.Bind<AnimationCurve>("AnimationCurve").Method("Evaluate", [](const Curve& curve, float time) {
        return curve.Evaluate(time);
    });

    // LoadConfigInfo, HasInfo and GetInfo go to the functions above, since a script passes a class
    // where the component wants an InfoKind.
    domain.Bind<Config>("GameConfigComponent")
        .Method("LoadAllGameConfig", &Config::LoadAllGameConfig)
        .Method("LoadConfigInfo", &LoadConfigInfo)
        .Method("HasInfo", &HasInfo)
        .Method("GetInfo", &GetInfo)
        .Method("GetOtherOverview", &Config::GetOtherOverview)
        .Method("GetSoundInfoList", &Config::GetSoundInfoList)
        .Method("SaveLocalAudioMode", &Config::SaveLocalAudioMode)
        .Method("SaveLocalSoundInfo",
                [](Config& config, OrNil<const SoundInfo*> info) { config.SaveLocalSoundInfo(info.Value); })
        .Method("ClearLocalSoundInfo", &Config::ClearLocalSoundInfo);
}

/// The file names its own root class; the one that the script passes only has to be a script's.
ScriptValue ReadBinary(std::string_view bytes, const ScriptValue& rootType) {
    // The root type is checked before the bytes are touched and is not passed on. A nil or a
    // handle raises ArgumentError here, even if the bytes could be read.
    if (rootType.Kind() != ScriptKind::Table) throw ArgumentError("the root type must be a class of the script");
    return DeserializeEasy::ReadBinary(bytes);
}

void BindComponents(ScriptDomain& domain) {
    domain.Bind<DeserializeEasy>("DeserializeEasy").Static("ReadBinary", &ReadBinary);

    domain.Bind<GameBridgeComponent>("GameBridgeComponent")
        .Method("GetGameTypes", &GameBridgeComponent::GetGameTypes)
        .Method("StartFightTest", &GameBridgeComponent::StartFightTest)
        .Method("SyncSendLoadingProgress", &GameBridgeComponent::SyncSendLoadingProgress);

    domain.Bind<FGUIComponent>("FGUIComponent")
        .Property("InstanceAutoReleaseInterval", &FGUIComponent::InstanceAutoReleaseInterval)
        .Property("InstanceCapacity", &FGUIComponent::InstanceCapacity)
        .Property("InstanceExpireTime", &FGUIComponent::InstanceExpireTime)
        .Property("InstancePriority", &FGUIComponent::InstancePriority)
        .Property("Background", [](const FGUIComponent& ui) { return ui.Background; });

    // Of adds the helper to a node that has none and otherwise returns the one already there.
    // Without the explicit GoWrapperHelper& the lambda would return a copy, not the node's own
    // component.
    domain.Bind<GoWrapperHelper>("GoWrapperHelper")
        .Base<Behaviour>()
        .Static("Of", [](Node& node) -> GoWrapperHelper& { return node.GetOrAdd<GoWrapperHelper>(); })
        .Property("GoWrapper", &GoWrapperHelper::GoWrapper)
        .Method("Init", [](GoWrapperHelper& helper, std::shared_ptr<Asset> asset, OrNil<SceneWidget*> goWrapper) {
            helper.Init(std::move(asset), goWrapper.Value);
        });
}

}  // namespace

void BindHost(ScriptDomain& domain) {
    BindConfig(domain);
    BindComponents(domain);
}

}  // namespace tavro
