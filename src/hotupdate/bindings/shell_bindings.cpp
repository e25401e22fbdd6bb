/*
 * Gives scripts the application's shell: the global entry point with its components, server data,
 * sound, cameras, the loading background and the names of assets. A script starts at GameEntry,
 * reads a component from a static property and then calls the methods that are bound for that
 * component's class. Most entries forward straight to a member. Assigning a camera is the
 * exception, as it also moves the camera's node into the application's own part of the scene.
 */
#include "app/audio/audio_component.h"
#include "app/constant.h"
#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "app/screen/ui_background.h"
#include "app/sdk/app_lovin_component.h"
#include "app/sdk/sdk_component.h"
#include "app/server/download_handler.h"
#include "app/server/error_report_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/utility/asset_utility.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/base_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"
#include "presentation/fight_component.h"
#include "presentation/video_component.h"

namespace tavro {
namespace {

using Name = std::string_view;

/// Stands for the keys of the settings.
struct SettingKeys {};

void BindGameEntry(ScriptDomain& domain) {
    // Each property is a lambda, so the static pointer is read whenever a script asks for it.
    // Passing the pointer's value here would freeze whatever it held while binding, and a
    // component that is set or replaced later would not be seen.
    domain.Bind<GameEntry>("GameEntry")
        .StaticProperty("AppLovin", [] { return GameEntry::AppLovin; })
        .StaticProperty("Audio", [] { return GameEntry::Audio; })
        .StaticProperty("Base", [] { return GameEntry::Base; })
        .StaticProperty("Camera", [] { return GameEntry::Camera; })
        .StaticProperty("Debugger", [] { return GameEntry::Debugger; })
        .StaticProperty("Download", [] { return GameEntry::Download; })
        .StaticProperty("Entity", [] { return GameEntry::Entity; })
        .StaticProperty("ErrorReport", [] { return GameEntry::ErrorReport; })
        .StaticProperty("Event", [] { return GameEntry::Event; })
        .StaticProperty("FGUI", [] { return GameEntry::FGUI; })
        .StaticProperty("Fight", [] { return GameEntry::Fight; })
        .StaticProperty("GameBridge", [] { return GameEntry::GameBridge; })
        .StaticProperty("GameConfig", [] { return GameEntry::GameConfig; })
        .StaticProperty("Network", [] { return GameEntry::Network; })
        .StaticProperty("ObjectPool", [] { return GameEntry::ObjectPool; })
        .StaticProperty("Resource", [] { return GameEntry::Resource; })
        .StaticProperty("Sdk", [] { return GameEntry::Sdk; })
        .StaticProperty("ServerData", [] { return GameEntry::ServerData; })
        .StaticProperty("Setting", [] { return GameEntry::Setting; })
        .StaticProperty("Video", [] { return GameEntry::Video; })
        .StaticProperty("WebRequest", [] { return GameEntry::WebRequest; });

    // TimeLog is nested in GameEntry in C++ but gets a top-level name in scripts. It has static
    // functions only, so no instance is needed.
    domain.Bind<GameEntry::TimeLog>("TimeLog")
        .Static("StartDuration", &GameEntry::TimeLog::StartDuration)
        .Static("GetDuration", &GameEntry::TimeLog::GetDuration);

    // Bind needs a C++ type to hang the class on, and the empty SettingKeys serves as that.
    // Scripts meet the word Setting twice: this class holds keys, whereas GameEntry.Setting is the
    // component.
    domain.Bind<SettingKeys>("Setting").Static("NewGuideStep", &Constant::Setting::NewGuideStep);
}

void BindServerData(ScriptDomain& domain) {
    using Server = ServerDataComponent;
    domain.BindRecords<ServerConfigInfo, ReplayInfo, ServerTimeZone>();
    // The fields from Account to Wss can be written by scripts. The URLs, Platform, Channel and
    // the two info records have a getter alone. Timestamp is the mixed case: it can be assigned,
    // but the write goes through SetTimestamp and does not touch a member directly.
    domain.Bind<Server>("ServerDataComponent")
        .Field("Account", &Server::Account)
        .Field("Token", &Server::Token)
        .Field("Sign", &Server::Sign)
        .Field("ServerId", &Server::ServerId)
        .Field("Uin", &Server::Uin)
        .Field("ServerIp", &Server::ServerIp)
        .Field("ServerPort", &Server::ServerPort)
        .Field("KcpPort", &Server::KcpPort)
        .Field("Wss", &Server::Wss)
        .Property("Timestamp", &Server::Timestamp, &Server::SetTimestamp)
        .Property("ServerConfigInfo", &Server::ServerConfigInfo)
        .Property("TimeZoneInfo", &Server::TimeZoneInfo)
        .Property("Platform", &Server::Platform)
        .Property("Channel", &Server::Channel)
        .Property("GiftUrl", &Server::GiftUrl)
        .Property("LoginUrl", &Server::LoginUrl)
        .Property("OrderUrl", &Server::OrderUrl)
        .Property("ReplayUrl", &Server::ReplayUrl)
        .Property("ServerUrl", &Server::ServerUrl)
        .Property("StepUrl", &Server::StepUrl)
        .Method("IsInspectEnv", &Server::IsInspectEnv)
        .Method("IsIosInspectEnv", &Server::IsIosInspectEnv)
        .Method("IsIosAppInspectEnv", &Server::IsIosAppInspectEnv);

    // The delegate is bound as a field, so a script installs its handler by assignment, which
    // replaces the value that was there before.
    domain.Bind<ErrorReportComponent>("ErrorReportComponent")
        .Field("ErrorMessageDelegate", &ErrorReportComponent::ErrorMessageDelegate);
}

/// A camera of the script's own joins the application's, where the script can no longer destroy it.
auto SetCamera(Camera* CameraComponent::* role) {
    // Builds the setter for one camera role. `role` is a pointer to member, so the same code
    // serves FightCamera and StageCamera, and `cameras.*role` picks the right one when the setter
    // runs.
    return [role](CameraComponent& cameras, Camera& camera) {
        // The application's cameras live beside LookPoint, so its parent is the place to move the
        // new one to. LookPoint must exist and have a parent before a script assigns a camera.
        Node& home = *cameras.LookPoint->Parent();
        Node& node = camera.Owner();
        // Checked before anything changes: a refused camera leaves both the scene and the current
        // role as they were.
        if (node.HiddenFromCameras) throw ArgumentError("the camera '{0}' belongs to a widget", node.Name);
        // Compares the direct parent, so assigning a camera that already sits under `home` moves
        // nothing, while one deeper below `home` is still lifted to it. Keeping the world
        // placement means that the picture does not jump when the parent changes.
        if (node.Parent() != &home) OwnNode(node).SetParent(home, Keep::WorldPlacement);
        // Stored last, once the node has its new parent. What is kept is a bare pointer, which is
        // why the node must belong to the application by now.
        cameras.*role = &camera;
    };
}

void BindSoundAndScreen(ScriptDomain& domain) {
    // IsLocalAudio is a writable field; music and sounds are controlled through methods alone.
    domain.Bind<AudioComponent>("AudioComponent")
        .Field("IsLocalAudio", &AudioComponent::IsLocalAudio)
        .Method("PlayMusic", &AudioComponent::PlayMusic)
        .Method("StopMusic", &AudioComponent::StopMusic)
        .Method("ResumeMusic", &AudioComponent::ResumeMusic)
        .Method("PlaySound", &AudioComponent::PlaySound)
        .Method("PlaySoundByFileName", &AudioComponent::PlaySoundByFileName)
        .Method("StopSound", &AudioComponent::StopSound);

    // Reading a role returns the member itself, while writing it goes through SetCamera. The
    // setter takes a reference, so it offers no way to empty a role again.
    domain.Bind<CameraComponent>("CameraComponent")
        .Property("FightCamera", &CameraComponent::FightCamera, SetCamera(&CameraComponent::FightCamera))
        .Property("StageCamera", &CameraComponent::StageCamera, SetCamera(&CameraComponent::StageCamera))
        .Method("AddOverlay", &CameraComponent::AddOverlay)
        .Method("RemoveOverlay", &CameraComponent::RemoveOverlay)
        .Method("SetVolumeEnable", &CameraComponent::SetVolumeEnable);

    // Dispose is offered to scripts too, so the script side can decide when the background has
    // served its purpose.
    domain.Bind<UIBackground>("UIBackground")
        .Method("IsBackgroundShow", &UIBackground::IsBackgroundShow)
        .Method("ShowBackground", &UIBackground::ShowBackground)
        .Method("SetLoginHero", &UIBackground::SetLoginHero)
        .Method("SetProgress", &UIBackground::SetProgress)
        .Method("TweenProgress", &UIBackground::TweenProgress)
        .Method("HideProgress", &UIBackground::HideProgress)
        .Method("Dispose", &UIBackground::Dispose);
}

void BindAssetNames(ScriptDomain& domain) {
    // GetImage and GetSprite each exist with one and with two parameters. A bare member pointer
    // would be ambiguous for them, so lambdas select the overload, and both forms are registered
    // under one name: GetImage(name) and GetImage(folder, name). The other functions need no such
    // choice and are bound directly.
    domain.Bind<AssetUtility>("AssetUtility")
        .Static("GetImage", [](Name name) { return AssetUtility::GetImage(name); })
        .Static("GetImage", [](Name folder, Name name) { return AssetUtility::GetImage(folder, name); })
        .Static("GetSprite", [](Name name) { return AssetUtility::GetSprite(name); })
        .Static("GetSprite", [](Name folder, Name name) { return AssetUtility::GetSprite(folder, name); })
        .Static("GetUIImage", &AssetUtility::GetUIImage)
        .Static("GetFGUIDescAsset", &AssetUtility::GetFGUIDescAsset)
        .Static("GetFGUIResAsset", &AssetUtility::GetFGUIResAsset)
        .Static("GetSpineAsset", &AssetUtility::GetSpineAsset)
        .Static("GetTimelineAsset", &AssetUtility::GetTimelineAsset)
        .Static("GetDataTableJsonAsset", &AssetUtility::GetDataTableJsonAsset)
        .Static("GetDataTableBytesAsset", &AssetUtility::GetDataTableBytesAsset)
        .Static("GetGameConfigOverviewAsset", &AssetUtility::GetGameConfigOverviewAsset)
        .Static("GetSharePath", &AssetUtility::GetSharePath);
}

}  // namespace

// Calls the four groups in turn; a component that gets bindings of its own also needs its property
// in BindGameEntry if scripts are to reach it from there.
void BindShell(ScriptDomain& domain) {
    BindGameEntry(domain);
    BindServerData(domain);
    BindSoundAndScreen(domain);
    BindAssetNames(domain);
}

}  // namespace tavro
