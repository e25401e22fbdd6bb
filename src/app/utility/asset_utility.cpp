/*
 * Builds asset names by putting the arguments into fixed path patterns. The arguments go in as
 * given, so a misspelt name still yields a path and the mistake shows up only where the asset is
 * loaded. The plain patterns depend on nothing else and can be used at any time. The overview,
 * online video, share picture and default package methods also read the running program's
 * components, so those must exist first. A pattern has to change together with the content it
 * points to.
 */
#include "app/utility/asset_utility.h"

#include "app/game_entry.h"
#include "app/server/server_data_component.h"
#include "core/text.h"
#include "hotupdate/config/language_component.h"
#include "platform/framework/base_component.h"
#include "platform/framework/network/uri.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/ui/ui.h"

namespace tavro {

std::string AssetUtility::GetFontAsset(std::string_view assetName, std::string_view ext) {
    // The extension comes without its dot: "Main" and "ttf" give Assets/GameMain/Fonts/Main.ttf.
    return Format("Assets/GameMain/Fonts/{0}.{1}", assetName, ext);
}

std::string AssetUtility::GetBackgroundAsset(std::string_view assetName) {
    return GetEffectAsset("Background", assetName);
}

std::string AssetUtility::GetHeroAsset(std::string_view assetName) { return GetEffectAsset("Hero", assetName); }

std::string AssetUtility::GetEnemyAsset(std::string_view assetName) { return GetEffectAsset("Enemy", assetName); }

std::string AssetUtility::GetBulletAsset(std::string_view assetName) { return GetEffectAsset("Bullet", assetName); }

std::string AssetUtility::GetPropAsset(std::string_view assetName) { return GetEffectAsset("Prop", assetName); }

std::string AssetUtility::GetPlayerAsset(std::string_view assetName) { return GetEffectAsset("Player", assetName); }

std::string AssetUtility::GetDragonAsset(std::string_view assetName) { return GetEffectAsset("Dragon", assetName); }

std::string AssetUtility::GetWingmanAsset(std::string_view assetName) { return GetEffectAsset("Wingman", assetName); }

std::string AssetUtility::GetUIEffectAsset(std::string_view assetName) { return GetEffectAsset("UIEffect", assetName); }

std::string AssetUtility::GetUIEffectPreAsset(std::string_view assetName) {
    return GetEffectAsset("UIEffectPre", assetName);
}

std::string AssetUtility::GetEffectAsset(std::string_view folder, std::string_view assetName) {
    // The prefab methods above differ only in the folder they pass: GetHeroAsset("Knight") ends in
    // Prefabs/Hero/Knight.prefab. A change to this pattern moves them all.
    return Format("Assets/GameMain/TavroRes/Prefabs/{0}/{1}.prefab", folder, assetName);
}

std::string AssetUtility::GetTimelineAsset(std::string_view timelineName) {
    return Format("Assets/GameMain/TavroRes/Timeline/{0}.prefab", timelineName);
}

std::string AssetUtility::GetFGUIDescAsset(std::string_view packageName) {
    // The package name is used twice, as folder and as file prefix: "Login" gives
    // Assets/GameMain/UI/Login/Login_fui.bytes.
    return Format("Assets/GameMain/UI/{0}/{0}_fui.bytes", packageName);
}

std::string AssetUtility::GetFGUIResAsset(std::string_view packageName, std::string_view assetName) {
    // No extension is added, so `assetName` has to bring its own, unlike the names given to the
    // image methods.
    return Format("Assets/GameMain/UI/{0}/{1}", packageName, assetName);
}

std::string AssetUtility::GetDataTableJsonAsset(std::string_view path) {
    // `path` starts below Assets/GameMain, may hold folders and has no extension. The same path
    // given to GetDataTableBytesAsset names the binary form beside this one.
    return Format("Assets/GameMain/{0}.json", path);
}

std::string AssetUtility::GetDataTableBytesAsset(std::string_view path) {
    return Format("Assets/GameMain/{0}.bytes", path);
}

std::string AssetUtility::GetGameConfigAsset(std::string_view folder, std::string_view assetName) {
    return Format("Assets/GameMain/TavroRes/GameConfigs/{0}/{1}.asset", folder, assetName);
}

std::string AssetUtility::GetSpineAsset(std::string_view folder, std::string_view assetName) {
    // The asset name is both a folder and a file prefix: "Hero" and "Knight" give
    // Spine/Hero/Knight/Knight_SkeletonData.asset below TavroRes.
    return Format("Assets/GameMain/TavroRes/Spine/{0}/{1}/{1}_SkeletonData.asset", folder, assetName);
}

std::string AssetUtility::GetImage(std::string_view folder, std::string_view assetName) {
    return Format("Assets/GameMain/TavroRes/Image/{0}/{1}.png", folder, assetName);
}

std::string AssetUtility::GetImage(std::string_view assetName) {
    // For a picture directly below Image. A name with a slash works too: "Icon/Sword" gives the
    // same path as the folder "Icon" with the name "Sword".
    return Format("Assets/GameMain/TavroRes/Image/{0}.png", assetName);
}

std::string AssetUtility::GetSprite(std::string_view folder, std::string_view assetName) {
    return Format("Assets/GameMain/TavroRes/Sprites/{0}/{1}.png", folder, assetName);
}

std::string AssetUtility::GetSprite(std::string_view assetName) {
    return Format("Assets/GameMain/TavroRes/Sprites/{0}.png", assetName);
}

std::string AssetUtility::GetUIImage(std::string_view folder, std::string_view assetName) {
    return Format("Assets/GameMain/UIImage/{0}/{1}.png", folder, assetName);
}

std::string AssetUtility::GetLoginImagePath(std::string_view name) {
    return Format("Assets/GameMain/UIImage/Login/{0}.png", name);
}

std::string AssetUtility::GetVideo(std::string_view folder, std::string_view assetName) {
    return Format("Assets/GameMain/TavroRes/Video/{0}/{1}.mp4", folder, assetName);
}

std::string AssetUtility::GetCriVideo(std::string_view folder, std::string_view assetName) {
    // Lies in the same Video folders as the files of GetVideo and differs in the double extension,
    // which is part of the asset's name.
    return Format("Assets/GameMain/TavroRes/Video/{0}/{1}.usm.bytes", folder, assetName);
}

std::string AssetUtility::GetVolumeProfile(std::string_view fileName) {
    return Format("Assets/GameMain/TavroRes/VolumeProfile/{0}.asset", fileName);
}

std::string AssetUtility::GetGameConfigOverviewAsset(std::string_view assetName, bool isLanguage) {
    const LanguageComponent* language = GameEntry::Language;
    // Without a language component, with it disabled, or with the language "SC", the common
    // overview is used.
    const bool isTranslated = language && language->Enable && language->Language != "SC";
    // DrawingOverview is the one overview looked up by language. With the language "EN" it comes
    // from Language/EN/GameConfigs; other names fall through to the common folder even when
    // `isLanguage` is set.
    if (isLanguage && isTranslated && assetName == "DrawingOverview") {
        return Format("Assets/GameMain/TavroRes/Language/{0}/GameConfigs/{1}.asset", language->Language, assetName);
    }
    return Format("Assets/GameMain/TavroRes/GameConfigs/{0}.asset", assetName);
}

std::string AssetUtility::GetOnlineVideo(std::string_view folder, std::string_view assetName) {
    // The part shared by both results, so a video keeps the same layout under TavroRes and on the
    // server.
    const std::string video = Format("OnlineVideo/{0}/{1}.mp4", folder, assetName);
    // Returns before ServerData is touched, so reading in place needs no server address.
    if (GameEntry::Base->ReadsResourcesInPlace) return "Assets/GameMain/TavroRes/" + video;
    return JoinUri(GameEntry::ServerData->ResUrl, video);
}

std::string AssetUtility::GetSharePath(std::string_view name) {
    // The pattern is only the name within the packs; GetBinaryPath turns it into the path on this
    // machine.
    return GameEntry::Resource->GetBinaryPath(Format("Assets/GameMain/TavroRes/Share/{0}.png", name));
}

std::shared_ptr<WidgetGroup> AssetUtility::GetDefaultPackageGObject(const std::string& packageName,
                                                                    const std::string& objName) {
    UiPackages& packages = Ui::Current().Packages;
    // The package is added before the widget is created, since Create looks it up by name. This
    // happens on each call, so callers need no setup of their own.
    packages.AddBuiltIn(packageName);
    return packages.Create(packageName, objName);
}

std::string AssetUtility::EditorAsset(std::string_view fileName, bool runtime) {
    // Without `runtime` the file name gets a prefix: "Game.dll" becomes
    // Library/ScriptAssemblies/TavroClient.Game.dll, and with it
    // Library/ScriptAssemblies/Game.dll.
    return Format("Library/ScriptAssemblies/{0}{1}", runtime ? "" : "TavroClient.", fileName);
}

}  // namespace tavro
